// The GLSL of a fixed-function shader variant, in which every choice its key makes is already taken, so no
// vertex or fragment runs a branch its state does not use.
#include "platform/d3d8/gl/gl_shader_source.h"

namespace {

// Builds GLSL text from a FixedFunctionKey: the key's fields are read here in C++, and what they
// select is appended to a string. The vertex source turns position, colours and optional lighting
// into vDiffuse, vSpecular and vTexCoord, which the fragment source declares as inputs under the
// same names. There an argument becomes an operand, an operation joins two operands, and the
// result may gain specular and pass an alpha test. Operands are a bare name, a call or a
// parenthesised difference, so they can be joined without further brackets.
std::string ArgumentExpression(uint8_t arg)
{
    std::string value = "vDiffuse";
    switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE:
        value = "texel";
        break;
    case D3DTA_TFACTOR:
        value = "uTextureFactor";
        break;
    case D3DTA_SPECULAR:
        value = "vSpecular";
        break;
    default:
        break;
    }
    if (arg & D3DTA_COMPLEMENT)
        value = "(vec4(1.0) - " + value + ")";
    if (arg & D3DTA_ALPHAREPLICATE)
        value = "vec4(" + value + ".a)";
    return value;
}

// The expression is not clamped here; FragmentSourceOf does that around the whole of it. ADDSIGNED
// of 0.75 and 0.5 gives 0.75, and ADDSMOOTH of 0.5 and 0.5 gives 0.75.
std::string OperationExpression(uint8_t op, uint8_t arg1, uint8_t arg2)
{
    // ReadsArgument1 and ReadsArgument2 must agree with the cases below: an argument used there
    // but reported as unread would leave its operator without an operand.
    std::string a = ReadsArgument1(op) ? ArgumentExpression(arg1) : "";
    std::string b = ReadsArgument2(op) ? ArgumentExpression(arg2) : "";
    switch (op) {
    case D3DTOP_SELECTARG1:
        return a;
    case D3DTOP_SELECTARG2:
        return b;
    case D3DTOP_MODULATE:
        return a + " * " + b;
    case D3DTOP_MODULATE2X:
        return "2.0 * " + a + " * " + b;
    case D3DTOP_MODULATE4X:
        return "4.0 * " + a + " * " + b;
    case D3DTOP_ADD:
        return a + " + " + b;
    case D3DTOP_ADDSIGNED:
        return a + " + " + b + " - 0.5";
    case D3DTOP_ADDSIGNED2X:
        return "2.0 * (" + a + " + " + b + " - 0.5)";
    case D3DTOP_SUBTRACT:
        return a + " - " + b;
    case D3DTOP_ADDSMOOTH:
        return a + " + " + b + " - " + a + " * " + b;
    default:
        return "vDiffuse";
    }
}

// The names diffuse and specular are locals of the generated main, already reordered to RGBA, so
// the result is only usable after their declarations.
const char *SourceExpression(uint8_t source, const char *material)
{
    if (source == SourceVertexDiffuse)
        return "diffuse";
    if (source == SourceVertexSpecular)
        return "specular";
    return material;
}

// The test compares a whole number from 0 to 255, so uAlphaRef must be on that scale too.
// D3DCMP_ALWAYS would also end in the default and reject everything; a key without a test must
// hold 0.
const char *AlphaComparison(uint8_t func)
{
    switch (func) {
    case D3DCMP_LESS:
        return "a < uAlphaRef";
    case D3DCMP_EQUAL:
        return "a == uAlphaRef";
    case D3DCMP_LESSEQUAL:
        return "a <= uAlphaRef";
    case D3DCMP_GREATER:
        return "a > uAlphaRef";
    case D3DCMP_NOTEQUAL:
        return "a != uAlphaRef";
    case D3DCMP_GREATEREQUAL:
        return "a >= uAlphaRef";
    default:
        return "false"; // NEVER
    }
}

} // namespace

// Matrices arrive as Direct3D lays them out (row vectors); read as GLSL column-major matrices they are the
// transposes, so `M * v` in the shader is Direct3D's `v * M`.
std::string VertexSourceOf(const FixedFunctionKey &key)
{
    std::string s = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
layout(location = 3) in vec4 aSpecular;
layout(location = 4) in vec2 aTexCoord;

uniform mat4 uWorldView;
uniform mat4 uProjection;
uniform vec2 uPixelShift;

out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTexCoord;
)";
    // The light arrays have eight elements, so key.lightCount must not exceed 8.
    if (key.lighting)
        s += R"(
uniform mat3 uNormalMatrix;
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialSpecular;
uniform vec4 uMaterialEmissive;
uniform float uMaterialPower;
uniform vec4 uGlobalAmbient;
uniform vec3 uLightToward[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightAmbient[8];
)";
    // With w = 2, a Direct3D depth of 0 becomes -2, 1 becomes 0 and 2 stays 2. The pixel shift is
    // multiplied by w so that the later division by w leaves the same shift at every depth.
    s += R"(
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
)";
    // This path closes main itself; everything appended after it belongs to the lit variant.
    if (!key.lighting) {
        s += "    vDiffuse = diffuse;\n    vSpecular = specular;\n}\n";
        return s;
    }
    s += std::string("    vec4 md = ") + SourceExpression(key.colourSource[0], "uMaterialDiffuse") + ";\n";
    s += std::string("    vec4 ms = ") + SourceExpression(key.colourSource[1], "uMaterialSpecular") + ";\n";
    s += std::string("    vec4 ma = ") + SourceExpression(key.colourSource[2], "uMaterialAmbient") + ";\n";
    s += std::string("    vec4 me = ") + SourceExpression(key.colourSource[3], "uMaterialEmissive") + ";\n";
    s += "    vec3 n = uNormalMatrix * aNormal;\n";
    if (key.normalize)
        s += "    n = normalize(n);\n";
    // Without a local viewer one direction serves all vertices; otherwise it runs from the vertex
    // to the eye at the view-space origin.
    s += key.localViewer ? "    vec3 toEye = normalize(-viewPosition.xyz);\n"
                         : "    vec3 toEye = vec3(0.0, 0.0, -1.0);\n";
    s += "    vec3 ambient = uGlobalAmbient.rgb;\n    vec3 lit = vec3(0.0);\n    vec3 shine = vec3(0.0);\n";
    // The count is written into the text as a literal, so the lights in use must fill the arrays
    // from index 0 without gaps.
    s += "    for (int i = 0; i < " + std::to_string(key.lightCount) + "; ++i) {\n";
    s += R"(        ambient += uLightAmbient[i].rgb;
        float nDotL = dot(n, uLightToward[i]);
        if (nDotL > 0.0) {
            lit += uLightDiffuse[i].rgb * nDotL;
)";
    // This lands inside the still open nDotL block, so a light behind the surface adds no
    // highlight. A power of 0 is handled apart because GLSL leaves pow(0, 0) undefined.
    if (key.specular)
        s += R"(            float nDotH = max(dot(n, normalize(toEye + uLightToward[i])), 0.0);
            float highlight = uMaterialPower > 0.0 ? pow(nDotH, uMaterialPower) : 1.0;
            shine += uLightSpecular[i].rgb * highlight;
)";
    // Lights never change alpha, which comes from the diffuse source alone.
    s += R"(        }
    }
    vDiffuse = vec4(clamp(me.rgb + ma.rgb * ambient + md.rgb * lit, 0.0, 1.0), clamp(md.a, 0.0, 1.0));
    vSpecular = vec4(clamp(ms.rgb * shine, 0.0, 1.0), 0.0);
}
)";
    return s;
}

std::string FragmentSourceOf(const FixedFunctionKey &key)
{
    std::string s = R"(
precision highp float;
precision highp int;

in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTexCoord;

uniform sampler2D uTexture;
uniform vec4 uTextureFactor;
uniform float uAlphaRef;

layout(location = 0) out vec4 fragColor;

void main()
{
)";
    // A stage without a texture reads its texture argument as opaque white, so untextured subsets keep their
    // lit material colour.
    s += key.textured ? "    vec4 texel = texture(uTexture, vTexCoord);\n" : "    vec4 texel = vec4(1.0);\n";
    // Both operations are evaluated as full vectors, then rgb is taken from the first and alpha
    // from the second.
    s += "    vec4 color = clamp(" + OperationExpression(key.colorOp, key.colorArg1, key.colorArg2) + ", 0.0, 1.0);\n";
    s += "    vec4 alpha = clamp(" + OperationExpression(key.alphaOp, key.alphaArg1, key.alphaArg2) + ", 0.0, 1.0);\n";
    s += "    vec4 result = vec4(color.rgb, alpha.a);\n";
    if (key.specular)
        s += "    result.rgb = min(result.rgb + vSpecular.rgb, vec3(1.0));\n";
    if (key.alphaFunc != 0) {
        // Rounding to whole steps makes the equality tests exact: an alpha of 0.5 gives 127.5 +
        // 0.5, hence 128.
        s += "    float a = floor(result.a * 255.0 + 0.5);\n";
        s += std::string("    if (!(") + AlphaComparison(key.alphaFunc) + "))\n        discard;\n";
    }
    s += "    fragColor = result;\n}\n";
    return s;
}
