// The shader program standing in for Direct3D 8's fixed-function pipeline, and its uniforms.
#include "platform/d3d8/gl/gl_fixed_function.h"

#include "platform/d3d8/gl/gl_dialect.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kLights = 8;

// Matrices arrive as Direct3D lays them out (row vectors); read as GLSL column-major matrices they are the
// transposes, so `M * v` in the shader is Direct3D's `v * M`.
const char *const vertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec4 aSpecular;
layout(location = 4) in vec2 aTexCoord;

uniform mat4 uWorldView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uPixelShift;
uniform bool uLighting;
uniform bool uNormalize;
uniform bool uLocalViewer;
uniform bool uSpecularEnable;
uniform ivec4 uColorSource; // diffuse, specular, ambient, emissive: 0 material, 1 vertex diffuse, 2 vertex specular
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialSpecular;
uniform vec4 uMaterialEmissive;
uniform float uMaterialPower;
uniform vec4 uGlobalAmbient;
uniform int uLightCount;
uniform vec3 uLightToward[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightAmbient[8];

out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTexCoord;

vec4 Source(int source, vec4 material, vec4 diffuse, vec4 specular)
{
    if (source == 1)
        return diffuse;
    if (source == 2)
        return specular;
    return material;
}

void main()
{
    // Vertex colours are stored B, G, R, A in memory.
    vec4 diffuse = aDiffuse.zyxw;
    vec4 specular = aSpecular.zyxw;
    vec4 viewPosition = uWorldView * vec4(aPosition, 1.0);
    vec4 clip = uProjection * viewPosition;
    // Direct3D's depth runs 0..w, GL's -w..w; and Direct3D samples pixels at their integer corners.
    clip.z = 2.0 * clip.z - clip.w;
    clip.xy += vec2(uPixelShift.x, -uPixelShift.y) * clip.w;
    gl_Position = clip;
    vTexCoord = aTexCoord;

    if (!uLighting) {
        vDiffuse = diffuse;
        vSpecular = specular;
        return;
    }
    vec4 md = Source(uColorSource.x, uMaterialDiffuse, diffuse, specular);
    vec4 ms = Source(uColorSource.y, uMaterialSpecular, diffuse, specular);
    vec4 ma = Source(uColorSource.z, uMaterialAmbient, diffuse, specular);
    vec4 me = Source(uColorSource.w, uMaterialEmissive, diffuse, specular);
    vec3 n = uNormalMatrix * aNormal;
    if (uNormalize)
        n = normalize(n);
    vec3 toEye = uLocalViewer ? normalize(-viewPosition.xyz) : vec3(0.0, 0.0, -1.0);
    vec3 ambient = uGlobalAmbient.rgb;
    vec3 lit = vec3(0.0);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        ambient += uLightAmbient[i].rgb;
        float nDotL = dot(n, uLightToward[i]);
        if (nDotL > 0.0) {
            lit += uLightDiffuse[i].rgb * nDotL;
            if (uSpecularEnable) {
                float nDotH = max(dot(n, normalize(toEye + uLightToward[i])), 0.0);
                float highlight = uMaterialPower > 0.0 ? pow(nDotH, uMaterialPower) : 1.0;
                shine += uLightSpecular[i].rgb * highlight;
            }
        }
    }
    vDiffuse = vec4(clamp(me.rgb + ma.rgb * ambient + md.rgb * lit, 0.0, 1.0), clamp(md.a, 0.0, 1.0));
    vSpecular = vec4(clamp(ms.rgb * shine, 0.0, 1.0), 0.0);
}
)";

const char *const fragmentSource = R"(
precision highp float;
precision highp int;

in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTexCoord;

uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform ivec3 uColorStage; // operation, argument 1, argument 2
uniform ivec3 uAlphaStage;
uniform vec4 uTextureFactor;
uniform bool uSpecularEnable;
uniform int uAlphaFunc; // 0 when the alpha test is off, else a D3DCMPFUNC
uniform float uAlphaRef;

layout(location = 0) out vec4 fragColor;

vec4 Argument(int arg, vec4 texel)
{
    int which = arg % 16;
    vec4 value = vDiffuse;
    if (which == 2)
        value = texel;
    else if (which == 3)
        value = uTextureFactor;
    else if (which == 4)
        value = vSpecular;
    if ((arg / 16) % 2 == 1)
        value = vec4(1.0) - value;
    if ((arg / 32) % 2 == 1)
        value = vec4(value.a);
    return value;
}

vec4 Operate(int op, vec4 a, vec4 b, vec4 current)
{
    if (op == 2) return a;
    if (op == 3) return b;
    if (op == 4) return a * b;
    if (op == 5) return 2.0 * a * b;
    if (op == 6) return 4.0 * a * b;
    if (op == 7) return a + b;
    if (op == 8) return a + b - 0.5;
    if (op == 9) return 2.0 * (a + b - 0.5);
    if (op == 10) return a - b;
    if (op == 11) return a + b - a * b;
    return current;
}

bool Passes(float alpha)
{
    float a = floor(alpha * 255.0 + 0.5);
    if (uAlphaFunc == 1) return false;
    if (uAlphaFunc == 2) return a < uAlphaRef;
    if (uAlphaFunc == 3) return a == uAlphaRef;
    if (uAlphaFunc == 4) return a <= uAlphaRef;
    if (uAlphaFunc == 5) return a > uAlphaRef;
    if (uAlphaFunc == 6) return a != uAlphaRef;
    if (uAlphaFunc == 7) return a >= uAlphaRef;
    return true;
}

void main()
{
    // A stage without a texture reads its texture argument as opaque white, so untextured subsets keep their
    // lit material colour.
    vec4 texel = uHasTexture ? texture(uTexture, vTexCoord) : vec4(1.0);
    vec4 color = clamp(Operate(uColorStage.x, Argument(uColorStage.y, texel), Argument(uColorStage.z, texel),
                               vDiffuse), 0.0, 1.0);
    vec4 alpha = clamp(Operate(uAlphaStage.x, Argument(uAlphaStage.y, texel), Argument(uAlphaStage.z, texel),
                               vDiffuse), 0.0, 1.0);
    vec4 result = vec4(color.rgb, alpha.a);
    if (uSpecularEnable)
        result.rgb = min(result.rgb + vSpecular.rgb, vec3(1.0));
    if (uAlphaFunc != 0 && !Passes(result.a))
        discard;
    fragColor = result;
}
)";

// In the order of CFixedFunctionProgram::Uniform.
const char *const uniformNames[] = {
    "uAlphaFunc",
    "uAlphaRef",
    "uAlphaStage",
    "uColorSource",
    "uColorStage",
    "uGlobalAmbient",
    "uHasTexture",
    "uLightAmbient",
    "uLightCount",
    "uLightDiffuse",
    "uLightSpecular",
    "uLightToward",
    "uLighting",
    "uLocalViewer",
    "uMaterialAmbient",
    "uMaterialDiffuse",
    "uMaterialEmissive",
    "uMaterialPower",
    "uMaterialSpecular",
    "uNormalMatrix",
    "uNormalize",
    "uPixelShift",
    "uProjection",
    "uSpecularEnable",
    "uTexture",
    "uTextureFactor",
    "uWorldView",
};

GLuint Compile(GLenum kind, const char *body)
{
    const std::string source = std::string(ShaderVersionLine) + body;
    const char *text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "Direct3D over OpenGL: shader does not compile: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void Multiply(const D3DMATRIX &a, const D3DMATRIX &b, D3DMATRIX &out)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            out.m[i][j] = sum;
        }
}

// The inverse transpose of the upper 3 x 3 of m, which carries normals as m carries points.
void InverseTranspose3x3(const D3DMATRIX &m, float out[9])
{
    const float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32, i = m._33;
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Cofactor matrix over the determinant: the transpose of the inverse.
    const float cof[9] = {(e * i - f * h) * s, -(d * i - f * g) * s, (d * h - e * g) * s,
                          -(b * i - c * h) * s, (a * i - c * g) * s,  -(a * h - b * g) * s,
                          (b * f - c * e) * s,  -(a * f - c * d) * s, (a * e - b * d) * s};
    std::memcpy(out, cof, sizeof(cof));
}

void SetColour(GLint location, const D3DCOLORVALUE &c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

int ColourSource(const CDeviceState &state, D3DRENDERSTATETYPE which, const FvfLayout &layout)
{
    if (!state.RenderState(D3DRS_COLORVERTEX))
        return 0;
    const DWORD source = state.RenderState(which);
    if (source == D3DMCS_COLOR1 && layout.diffuse >= 0)
        return 1;
    if (source == D3DMCS_COLOR2 && layout.specular >= 0)
        return 2;
    return 0;
}

} // namespace

bool CFixedFunctionProgram::Build()
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        std::fprintf(stderr, "Direct3D over OpenGL: shader program does not link: %s\n", log);
        Release();
        return false;
    }
    static_assert(sizeof(uniformNames) / sizeof(uniformNames[0]) == UniformCount, "one name per uniform");
    for (int i = 0; i < UniformCount; ++i)
        locations[i] = glGetUniformLocation(program, uniformNames[i]);
    glUseProgram(program);
    glUniform1i(Location(Texture), 0);
    return true;
}

void CFixedFunctionProgram::Release()
{
    if (program)
        glDeleteProgram(program);
    program = 0;
}

void CFixedFunctionProgram::Apply(const CDeviceState &state, const FvfLayout &layout, bool hasTexture,
                                  UINT viewportWidth, UINT viewportHeight)
{
    glUseProgram(program);
    D3DMATRIX worldView;
    Multiply(state.World(), state.View(), worldView);
    glUniformMatrix4fv(Location(WorldView), 1, GL_FALSE, &worldView.m[0][0]);
    glUniformMatrix4fv(Location(Projection), 1, GL_FALSE, &state.Projection().m[0][0]);
    float normalMatrix[9];
    InverseTranspose3x3(worldView, normalMatrix);
    // normalMatrix is the row-vector form; loaded column-major it becomes its transpose, as the shader wants.
    glUniformMatrix3fv(Location(NormalMatrix), 1, GL_FALSE, normalMatrix);
    // Half a pixel each way moves Direct3D's pixel centres onto GL's. GL, counting rows from the bottom, gives a
    // pixel centre lying exactly on an edge to the face below it where Direct3D gives it to the face above;
    // stopping 1/128 pixel short of the half keeps such centres with the upper face.
    const float kRowTieBreak = 1.0f - 1.0f / 64.0f;
    glUniform2f(Location(PixelShift), viewportWidth ? 1.0f / static_cast<float>(viewportWidth) : 0.0f,
                viewportHeight ? kRowTieBreak / static_cast<float>(viewportHeight) : 0.0f);

    // Lighting needs normals; without them Direct3D lights nothing but the ambient and emissive terms.
    const bool lighting = state.RenderState(D3DRS_LIGHTING) != 0;
    const bool specular = state.RenderState(D3DRS_SPECULARENABLE) != 0;
    glUniform1i(Location(Lighting), lighting);
    glUniform1i(Location(Normalize), state.RenderState(D3DRS_NORMALIZENORMALS) != 0);
    glUniform1i(Location(LocalViewer), state.RenderState(D3DRS_LOCALVIEWER) != 0);
    glUniform1i(Location(SpecularEnable), specular);
    glUniform4i(Location(ColorSource), ColourSource(state, D3DRS_DIFFUSEMATERIALSOURCE, layout),
                ColourSource(state, D3DRS_SPECULARMATERIALSOURCE, layout),
                ColourSource(state, D3DRS_AMBIENTMATERIALSOURCE, layout),
                ColourSource(state, D3DRS_EMISSIVEMATERIALSOURCE, layout));
    SetColour(Location(MaterialDiffuse), state.material.Diffuse);
    SetColour(Location(MaterialAmbient), state.material.Ambient);
    SetColour(Location(MaterialSpecular), state.material.Specular);
    SetColour(Location(MaterialEmissive), state.material.Emissive);
    glUniform1f(Location(MaterialPower), state.material.Power);
    const DWORD ambient = state.RenderState(D3DRS_AMBIENT);
    glUniform4f(Location(GlobalAmbient), ((ambient >> 16) & 255) / 255.0f, ((ambient >> 8) & 255) / 255.0f,
                (ambient & 255) / 255.0f, ((ambient >> 24) & 255) / 255.0f);

    // Directional lights, turned into view space; a light's direction is where its light travels.
    float toward[kLights * 3] = {};
    float diffuse[kLights * 4] = {}, specularColours[kLights * 4] = {}, amb[kLights * 4] = {};
    int count = 0;
    const D3DMATRIX &view = state.View();
    for (const DeviceLight &entry : state.lights) {
        if (!entry.enabled || count == kLights || entry.light.Type != D3DLIGHT_DIRECTIONAL)
            continue;
        const D3DVECTOR &d = entry.light.Direction;
        float v[3];
        for (int j = 0; j < 3; ++j)
            v[j] = -(d.x * view.m[0][j] + d.y * view.m[1][j] + d.z * view.m[2][j]);
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int j = 0; j < 3; ++j)
            toward[count * 3 + j] = length > 0.0f ? v[j] / length : 0.0f;
        const D3DCOLORVALUE *colours[3] = {&entry.light.Diffuse, &entry.light.Specular, &entry.light.Ambient};
        float *targets[3] = {diffuse, specularColours, amb};
        for (int k = 0; k < 3; ++k) {
            targets[k][count * 4 + 0] = colours[k]->r;
            targets[k][count * 4 + 1] = colours[k]->g;
            targets[k][count * 4 + 2] = colours[k]->b;
            targets[k][count * 4 + 3] = colours[k]->a;
        }
        ++count;
    }
    glUniform1i(Location(LightCount), count);
    glUniform3fv(Location(LightToward), kLights, toward);
    glUniform4fv(Location(LightDiffuse), kLights, diffuse);
    glUniform4fv(Location(LightSpecular), kLights, specularColours);
    glUniform4fv(Location(LightAmbient), kLights, amb);

    const DWORD colorOp = state.StageState(0, D3DTSS_COLOROP);
    const DWORD alphaOp = state.StageState(0, D3DTSS_ALPHAOP);
    glUniform1i(Location(HasTexture), hasTexture);
    glUniform3i(Location(ColorStage), static_cast<GLint>(colorOp),
                static_cast<GLint>(state.StageState(0, D3DTSS_COLORARG1)),
                static_cast<GLint>(state.StageState(0, D3DTSS_COLORARG2)));
    glUniform3i(Location(AlphaStage), static_cast<GLint>(alphaOp),
                static_cast<GLint>(state.StageState(0, D3DTSS_ALPHAARG1)),
                static_cast<GLint>(state.StageState(0, D3DTSS_ALPHAARG2)));
    const DWORD factor = state.RenderState(D3DRS_TEXTUREFACTOR);
    glUniform4f(Location(TextureFactor), ((factor >> 16) & 255) / 255.0f, ((factor >> 8) & 255) / 255.0f,
                (factor & 255) / 255.0f, ((factor >> 24) & 255) / 255.0f);
    const bool alphaTest = state.RenderState(D3DRS_ALPHATESTENABLE) != 0;
    glUniform1i(Location(AlphaFunc), alphaTest ? static_cast<GLint>(state.RenderState(D3DRS_ALPHAFUNC)) : 0);
    glUniform1f(Location(AlphaRef), static_cast<float>(state.RenderState(D3DRS_ALPHAREF) & 255));
}
