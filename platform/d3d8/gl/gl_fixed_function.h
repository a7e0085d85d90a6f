// Direct3D 8's fixed-function vertex and pixel pipeline as shader programs: transforms, directional lights
// with material colours, texture stage 0 and alpha test. One program per variant of the state that decides the
// computation, made when first drawn with and kept, so a software rasteriser runs only the code a draw needs.
// The shading language is the common part of GLSL 3.30 and GLSL ES 3.00, so the same programs serve WebGL 2.
#pragma once

#include "platform/d3d8/device_state.h"
#include "platform/d3d8/fvf_layout.h"
#include "platform/d3d8/gl/gl_shader_source.h"

#include "platform/d3d8/gl/gl_api.h"

#include <unordered_map>

// Vertex attribute slots of the program.
enum FixedFunctionAttribute : GLuint {
    AttributePosition = 0,
    AttributeNormal = 1,
    AttributeDiffuse = 2,
    AttributeSpecular = 3,
    AttributeTexCoord = 4
};

class CFixedFunctionProgram {
public:
    // Makes the variant of a new device's state; false when it does not compile or link (the log goes to
    // standard error), which tells of a GL that cannot run any of them.
    bool Build();
    void Release();
    // Uses the variant for the device state and loads its uniforms for a draw of this vertex layout; false when
    // that variant cannot be made. The viewport size gives the half-pixel shift onto Direct3D's pixel centres.
    bool Apply(const CDeviceState &state, const FvfLayout &layout, bool hasTexture, UINT viewportWidth,
               UINT viewportHeight);

private:
    // A variant's uniforms; their locations are looked up once when it is linked (-1 for those it does not use,
    // which GL then ignores).
    enum Uniform {
        AlphaRef,
        GlobalAmbient,
        LightAmbient,
        LightDiffuse,
        LightSpecular,
        LightToward,
        MaterialAmbient,
        MaterialDiffuse,
        MaterialEmissive,
        MaterialPower,
        MaterialSpecular,
        NormalMatrix,
        PixelShift,
        Projection,
        Texture,
        TextureFactor,
        WorldView,
        UniformCount
    };
    struct Variant {
        GLuint program = 0; // 0 when it failed to build; not tried again
        GLint locations[UniformCount] = {};
    };
    // The variant of the key, made on first use.
    const Variant &VariantOf(const FixedFunctionKey &key);

    std::unordered_map<uint64_t, Variant> variants;
};
