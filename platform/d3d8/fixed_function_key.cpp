// The key of a fixed-function shader variant, read from the device state.
#include "platform/d3d8/fixed_function_key.h"

bool ReadsArgument1(uint8_t op) { return op != 0 && op != D3DTOP_SELECTARG2; }
bool ReadsArgument2(uint8_t op) { return op != 0 && op != D3DTOP_SELECTARG1; }

namespace {

uint8_t StageOperation(DWORD op)
{
    // DISABLE and the operations we do not emulate leave the diffuse colour as it is.
    return op >= D3DTOP_SELECTARG1 && op <= D3DTOP_ADDSMOOTH ? static_cast<uint8_t>(op) : 0;
}

uint8_t Argument(DWORD arg)
{
    // The selector (diffuse, current, texture, factor, specular) and the complement and alpha-replicate bits;
    // at stage 0 the current colour is the diffuse one, as is any selector we do not emulate.
    DWORD which = arg & D3DTA_SELECTMASK;
    if (which != D3DTA_TEXTURE && which != D3DTA_TFACTOR && which != D3DTA_SPECULAR)
        which = D3DTA_DIFFUSE;
    return static_cast<uint8_t>(which | (arg & (D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)));
}

uint8_t ColourSource(const CDeviceState &state, D3DRENDERSTATETYPE which, const FvfLayout &layout)
{
    if (!state.RenderState(D3DRS_COLORVERTEX))
        return SourceMaterial;
    const DWORD source = state.RenderState(which);
    if (source == D3DMCS_COLOR1 && layout.diffuse >= 0)
        return SourceVertexDiffuse;
    if (source == D3DMCS_COLOR2 && layout.specular >= 0)
        return SourceVertexSpecular;
    return SourceMaterial;
}

// A black specular colour adds nothing, so its variant leaves the term out. Lit, it is black where no light
// drawn with has a specular colour or the material's own specular colour is black; unlit, where the vertices
// carry none (Direct3D's black). The overlays are lit by a light without highlights and their material has none.
bool SpecularIsBlack(const FixedFunctionKey &key, const CDeviceState &state, const FvfLayout &layout, bool lightsShine)
{
    if (!key.lighting)
        return layout.specular < 0;
    const D3DCOLORVALUE &own = state.material.Specular;
    return !lightsShine || (key.colourSource[1] == SourceMaterial && own.r == 0 && own.g == 0 && own.b == 0);
}

} // namespace

uint64_t FixedFunctionKey::Packed() const
{
    uint64_t v = textured;
    for (uint8_t field : {colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2, alphaFunc})
        v = (v << 6) | field;
    v = (v << 1) | specular;
    v = (v << 1) | lighting;
    v = (v << 4) | lightCount;
    for (uint8_t source : colourSource)
        v = (v << 2) | source;
    v = (v << 1) | normalize;
    v = (v << 1) | localViewer;
    return v;
}

FixedFunctionKey KeyOf(const CDeviceState &state, const FvfLayout &layout, bool hasTexture, int lightCount,
                       bool lightsShine)
{
    FixedFunctionKey key;
    key.textured = hasTexture;
    key.colorOp = StageOperation(state.StageState(0, D3DTSS_COLOROP));
    key.alphaOp = StageOperation(state.StageState(0, D3DTSS_ALPHAOP));
    key.colorArg1 = ReadsArgument1(key.colorOp) ? Argument(state.StageState(0, D3DTSS_COLORARG1)) : 0;
    key.colorArg2 = ReadsArgument2(key.colorOp) ? Argument(state.StageState(0, D3DTSS_COLORARG2)) : 0;
    key.alphaArg1 = ReadsArgument1(key.alphaOp) ? Argument(state.StageState(0, D3DTSS_ALPHAARG1)) : 0;
    key.alphaArg2 = ReadsArgument2(key.alphaOp) ? Argument(state.StageState(0, D3DTSS_ALPHAARG2)) : 0;
    const DWORD func = state.RenderState(D3DRS_ALPHAFUNC);
    if (state.RenderState(D3DRS_ALPHATESTENABLE) && func >= D3DCMP_NEVER && func < D3DCMP_ALWAYS)
        key.alphaFunc = static_cast<uint8_t>(func);
    key.lighting = state.RenderState(D3DRS_LIGHTING) != 0;
    if (key.lighting) {
        key.lightCount = static_cast<uint8_t>(lightCount);
        const D3DRENDERSTATETYPE sources[4] = {D3DRS_DIFFUSEMATERIALSOURCE, D3DRS_SPECULARMATERIALSOURCE,
                                               D3DRS_AMBIENTMATERIALSOURCE, D3DRS_EMISSIVEMATERIALSOURCE};
        for (int i = 0; i < 4; ++i)
            key.colourSource[i] = ColourSource(state, sources[i], layout);
        key.normalize = state.RenderState(D3DRS_NORMALIZENORMALS) != 0;
        key.localViewer = state.RenderState(D3DRS_LOCALVIEWER) != 0;
    }
    key.specular = state.RenderState(D3DRS_SPECULARENABLE) != 0 && !SpecularIsBlack(key, state, layout, lightsShine);
    return key;
}
