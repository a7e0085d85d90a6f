// The shader programs standing in for Direct3D 8's fixed-function pipeline: the cache of variants and the
// uniforms each draw loads.
#include "platform/d3d8/gl/gl_fixed_function.h"

#include "platform/d3d8/gl/gl_dialect.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Sizes the light arrays in Apply, which are uploaded whole, with zeroes past the lights in use.
// The arrays in the shader source and MaxActiveLights in the device capabilities have to go with
// it.
constexpr int kLights = 8;

// In the order of CFixedFunctionProgram::Uniform.
// clang-format off
const char *const uniformNames[] = {
    "uAlphaRef",
    "uGlobalAmbient",
    "uLightAmbient",
    "uLightDiffuse",
    "uLightSpecular",
    "uLightToward",
    "uMaterialAmbient",
    "uMaterialDiffuse",
    "uMaterialEmissive",
    "uMaterialPower",
    "uMaterialSpecular",
    "uNormalMatrix",
    "uPixelShift",
    "uProjection",
    "uTexture",
    "uTextureFactor",
    "uWorldView",
};
// clang-format on

GLuint Compile(GLenum kind, const std::string &body)
{
    // GLSL accepts nothing but blanks and comments before #version, so the target's line goes in
    // front of the body.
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

// Vectors are rows here, so the product applies a first and then b. out must be neither a nor b,
// as it is written while both are still being read.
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
    // A matrix that flattens space has no inverse; a factor of zero then gives zero normals
    // instead of infinities. For a uniform scale of 2, det is 8 and each diagonal cofactor 4, so
    // the result has 0.5 on its diagonal.
    const float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Cofactor matrix over the determinant: the transpose of the inverse.
    const float cof[9] = {(e * i - f * h) * s,  -(d * i - f * g) * s, (d * h - e * g) * s,
                          -(b * i - c * h) * s, (a * i - c * g) * s,  -(a * h - b * g) * s,
                          (b * f - c * e) * s,  -(a * f - c * d) * s, (a * e - b * d) * s};
    std::memcpy(out, cof, sizeof(cof));
}

void SetColour(GLint location, const D3DCOLORVALUE &c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

GLuint Link(const FixedFunctionKey &key)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSourceOf(key));
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentSourceOf(key));
    if (!vertex || !fragment) {
        // Either may be 0 here; glDeleteShader ignores that, so the one that did compile is freed
        // without a further test.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: it lives on with the program and goes when the
    // program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        std::fprintf(stderr, "Direct3D over OpenGL: shader program does not link: %s\n", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

bool CFixedFunctionProgram::Build()
{
    const CDeviceState fresh(false, 1, 1);
    const FvfLayout layout = DescribeFvf(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    // The variant stays in the cache, so a later draw with the same key finds it made. The key is
    // for a textured vertex, no lights and no highlight.
    return VariantOf(KeyOf(fresh, layout, true, 0, false)).program != 0;
}

void CFixedFunctionProgram::Release()
{
    // Needs the context the programs were made in to be current. Clearing the map also forgets the
    // failed variants, which may then be tried again.
    for (auto &entry : variants)
        if (entry.second.program)
            glDeleteProgram(entry.second.program);
    variants.clear();
}

const CFixedFunctionProgram::Variant &CFixedFunctionProgram::VariantOf(const FixedFunctionKey &key)
{
    const auto found = variants.find(key.Packed());
    if (found != variants.end())
        return found->second;
    // The entry goes in before linking, so a failure stays recorded as program 0. References into
    // an unordered_map survive later insertions, so what is returned here holds until Release.
    Variant &variant = variants[key.Packed()];
    variant.program = Link(key);
    if (variant.program) {
        // Checks the number of names but not their order; a new uniform must take the same place
        // in the enumeration and in the list.
        static_assert(sizeof(uniformNames) / sizeof(uniformNames[0]) == UniformCount, "one name per uniform");
        for (int i = 0; i < UniformCount; ++i)
            variant.locations[i] = glGetUniformLocation(variant.program, uniformNames[i]);
        // glUniform1i writes to the program in use, hence the switch. The sampler stays on texture
        // unit 0 from then on, so draws need not set it again.
        glUseProgram(variant.program);
        glUniform1i(variant.locations[Texture], 0);
    }
    return variant;
}

bool CFixedFunctionProgram::Apply(const CDeviceState &state, const FvfLayout &layout, bool hasTexture,
                                  UINT viewportWidth, UINT viewportHeight)
{
    // Directional lights, turned into view space; a light's direction is where its light travels.
    float toward[kLights * 3] = {};
    float diffuse[kLights * 4] = {}, specularColours[kLights * 4] = {}, amb[kLights * 4] = {};
    int count = 0;
    bool shine = false;
    const bool lighting = state.RenderState(D3DRS_LIGHTING) != 0;
    const D3DMATRIX &view = state.View();
    for (const DeviceLight &entry : state.lights) {
        // Lights are packed without gaps into slots 0 to count - 1. With lighting off none is
        // taken, so lights left enabled do not call for further variants; after eight the rest are
        // passed over.
        if (!lighting || !entry.enabled || count == kLights || entry.light.Type != D3DLIGHT_DIRECTIONAL)
            continue;
        const D3DVECTOR &d = entry.light.Direction;
        float v[3];
        // Negated to point towards the light, and without the view's translation, since it is a
        // direction: with an identity view, a light travelling along (0, 0, 1) gives (0, 0, -1).
        for (int j = 0; j < 3; ++j)
            v[j] = -(d.x * view.m[0][j] + d.y * view.m[1][j] + d.z * view.m[2][j]);
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // A light without a direction keeps a zero vector, which avoids dividing by zero.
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
        const D3DCOLORVALUE &highlight = entry.light.Specular;
        shine = shine || highlight.r != 0 || highlight.g != 0 || highlight.b != 0;
        ++count;
    }

    // Has to follow the loop, because the number of lights and whether any has a highlight colour
    // are part of the key.
    const Variant &variant = VariantOf(KeyOf(state, layout, hasTexture, count, shine));
    if (!variant.program)
        return false;
    const GLint *location = variant.locations;
    glUseProgram(variant.program);
    D3DMATRIX worldView;
    Multiply(state.World(), state.View(), worldView);
    // Direct3D's row-major memory is loaded untransposed, and GL reads it by columns. The shader
    // thus sees the transpose, which suits multiplying a column vector from the right.
    glUniformMatrix4fv(location[WorldView], 1, GL_FALSE, &worldView.m[0][0]);
    glUniformMatrix4fv(location[Projection], 1, GL_FALSE, &state.Projection().m[0][0]);
    // Half a pixel each way moves Direct3D's pixel centres onto GL's. GL, counting rows from the bottom, gives a
    // pixel centre lying exactly on an edge to the face below it where Direct3D gives it to the face above;
    // stopping 1/128 pixel short of the half keeps such centres with the upper face.
    const float kRowTieBreak = 1.0f - 1.0f / 64.0f;
    // Clip space is 2 wide, so at 800 pixels one pixel is 2/800 and the 1/800 loaded here is half
    // of one. An empty viewport gets no shift instead of a division by zero.
    glUniform2f(location[PixelShift], viewportWidth ? 1.0f / static_cast<float>(viewportWidth) : 0.0f,
                viewportHeight ? kRowTieBreak / static_cast<float>(viewportHeight) : 0.0f);

    if (lighting) {
        float normalMatrix[9];
        InverseTranspose3x3(worldView, normalMatrix);
        // normalMatrix is the row-vector form; loaded column-major it becomes its transpose, as the shader wants.
        glUniformMatrix3fv(location[NormalMatrix], 1, GL_FALSE, normalMatrix);
        SetColour(location[MaterialDiffuse], state.material.Diffuse);
        SetColour(location[MaterialAmbient], state.material.Ambient);
        SetColour(location[MaterialSpecular], state.material.Specular);
        SetColour(location[MaterialEmissive], state.material.Emissive);
        glUniform1f(location[MaterialPower], state.material.Power);
        const DWORD ambient = state.RenderState(D3DRS_AMBIENT);
        // The colour is packed as ARGB while the uniform takes RGBA: 0xFF804020 becomes about
        // 0.502, 0.251, 0.125 and 1.
        glUniform4f(location[GlobalAmbient], ((ambient >> 16) & 255) / 255.0f, ((ambient >> 8) & 255) / 255.0f,
                    (ambient & 255) / 255.0f, ((ambient >> 24) & 255) / 255.0f);
        glUniform3fv(location[LightToward], kLights, toward);
        glUniform4fv(location[LightDiffuse], kLights, diffuse);
        glUniform4fv(location[LightSpecular], kLights, specularColours);
        glUniform4fv(location[LightAmbient], kLights, amb);
    }

    const DWORD factor = state.RenderState(D3DRS_TEXTUREFACTOR);
    glUniform4f(location[TextureFactor], ((factor >> 16) & 255) / 255.0f, ((factor >> 8) & 255) / 255.0f,
                (factor & 255) / 255.0f, ((factor >> 24) & 255) / 255.0f);
    // Left on the scale of 0 to 255, unlike the colours above. Only the low byte counts, so 0x180
    // is loaded as 128.
    glUniform1f(location[AlphaRef], static_cast<float>(state.RenderState(D3DRS_ALPHAREF) & 255));
    return true;
}
