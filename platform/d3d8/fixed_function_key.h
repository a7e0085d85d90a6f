// What decides the code of a fixed-function shader variant: everything that picks a different computation per
// vertex or per fragment (texture present, stage-0 operations and arguments, alpha test, a specular colour not
// known to be black, lighting and its light count, colour sources). Values that only feed that computation
// (matrices, colours, the alpha reference) stay uniforms, so a handful of variants serves every draw.
#pragma once

#include "platform/d3d8/device_state.h"
#include "platform/d3d8/fvf_layout.h"

#include <cstdint>

// Where a lit colour comes from: the material, or the vertex's diffuse or specular colour.
enum ColourSourceKind : uint8_t { SourceMaterial = 0, SourceVertexDiffuse = 1, SourceVertexSpecular = 2 };

struct FixedFunctionKey {
    bool textured = false;
    // Stage 0: operation (0 for "the diffuse colour as it is", else a D3DTOP from SELECTARG1 to ADDSMOOTH) and
    // its two arguments (D3DTA selector with its modifier bits; 0 where the operation does not read one).
    uint8_t colorOp = 0, colorArg1 = 0, colorArg2 = 0;
    uint8_t alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    // 0 when the alpha test is off or always passes, else a D3DCMPFUNC.
    uint8_t alphaFunc = 0;
    bool specular = false;
    bool lighting = false;
    // Only with lighting: enabled directional lights, colour sources (diffuse, specular, ambient, emissive),
    // normalising and the local viewer.
    uint8_t lightCount = 0;
    uint8_t colourSource[4] = {};
    bool normalize = false;
    bool localViewer = false;

    // All fields in one number, for the cache.
    uint64_t Packed() const;
};

// Whether a stage-0 operation of the key reads its first or its second argument.
bool ReadsArgument1(uint8_t op);
bool ReadsArgument2(uint8_t op);

// lightCount is the number of enabled directional lights the draw is lit by; lightsShine whether any of them
// has a specular colour.
FixedFunctionKey KeyOf(const CDeviceState &state, const FvfLayout &layout, bool hasTexture, int lightCount,
                       bool lightsShine);
