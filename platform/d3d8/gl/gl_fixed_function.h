// Direct3D 8's fixed-function vertex and pixel pipeline as one shader program: transforms, directional lights
// with material colours, texture stage 0 and alpha test. The shading language is the common part of GLSL 3.30
// and GLSL ES 3.00, so the same program serves a WebGL 2 build.
#pragma once

#include "platform/d3d8/device_state.h"
#include "platform/d3d8/fvf_layout.h"

#include "platform/d3d8/gl/gl_api.h"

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
    // False when the program does not compile or link (the log goes to standard error).
    bool Build();
    void Release();
    // Uses the program and loads every uniform from the device state for a draw of this vertex layout.
    // The viewport size gives the half-pixel shift onto Direct3D's pixel centres.
    void Apply(const CDeviceState &state, const FvfLayout &layout, bool hasTexture, UINT viewportWidth,
               UINT viewportHeight);

private:
    // The program's uniforms; their locations are looked up once when it is linked.
    enum Uniform {
        AlphaFunc,
        AlphaRef,
        AlphaStage,
        ColorSource,
        ColorStage,
        GlobalAmbient,
        HasTexture,
        LightAmbient,
        LightCount,
        LightDiffuse,
        LightSpecular,
        LightToward,
        Lighting,
        LocalViewer,
        MaterialAmbient,
        MaterialDiffuse,
        MaterialEmissive,
        MaterialPower,
        MaterialSpecular,
        NormalMatrix,
        Normalize,
        PixelShift,
        Projection,
        SpecularEnable,
        Texture,
        TextureFactor,
        WorldView,
        UniformCount
    };
    GLint Location(Uniform uniform) const { return locations[uniform]; }

    GLuint program = 0;
    GLint locations[UniformCount] = {};
};
