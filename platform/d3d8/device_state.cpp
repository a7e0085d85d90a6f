// The device state with Direct3D 8's defaults, validated setters and reference-holding bindings.
#include "platform/d3d8/device_state.h"

#include <cstring>

namespace {

// Stores everything a draw depends on and guards it: setters refuse bad indexes and null pointers
// with D3DERR_INVALIDCALL before touching anything, then store the value and add a flag for its
// group to the changed mask. Getters copy values out and leave the mask alone. Textures, streams
// and indices are held by reference, taken when bound and given up when replaced, when SetDefaults
// runs or when the state is destroyed. SetDefaults serves both the constructor and a device reset,
// so a new device and a reset one start alike.
const D3DMATRIX kIdentity = {{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};

// One table row: the state is used directly as the index into renderStates.
struct StateDefault {
    D3DRENDERSTATETYPE state;
    DWORD value;
};

// Direct3D 8's values for a new device; states not listed start at 0. D3DRS_ZENABLE depends on the depth buffer.
const StateDefault kRenderStateDefaults[] = {
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, TRUE},
    {D3DRS_ALPHATESTENABLE, FALSE},
    {D3DRS_LASTPIXEL, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_DITHERENABLE, FALSE},
    {D3DRS_ALPHABLENDENABLE, FALSE},
    {D3DRS_FOGENABLE, FALSE},
    {D3DRS_SPECULARENABLE, FALSE},
    {D3DRS_STENCILENABLE, FALSE},
    {D3DRS_TEXTUREFACTOR, 0xffffffff},
    {D3DRS_LIGHTING, TRUE},
    {D3DRS_AMBIENT, 0},
    {D3DRS_COLORVERTEX, TRUE},
    {D3DRS_LOCALVIEWER, TRUE},
    {D3DRS_NORMALIZENORMALS, FALSE},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_MULTISAMPLEANTIALIAS, TRUE},
    {D3DRS_BLENDOP, 1}, // D3DBLENDOP_ADD
};

// A row that applies to all stages alike; the settings that differ by stage are set in
// SetDefaults.
struct StageDefault {
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
};

// Stage 0 modulates the texture with the diffuse colour and takes the texture's alpha; later stages are off.
// D3DTSS_TEXCOORDINDEX is the stage's own number.
// clang-format off
const StageDefault kStageDefaults[] = {
    {D3DTSS_COLORARG1, D3DTA_TEXTURE},       {D3DTSS_COLORARG2, D3DTA_CURRENT},
    {D3DTSS_ALPHAARG1, D3DTA_TEXTURE},       {D3DTSS_ALPHAARG2, D3DTA_CURRENT},
    {D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},     {D3DTSS_ADDRESSV, D3DTADDRESS_WRAP},
    {D3DTSS_MAGFILTER, D3DTEXF_POINT},       {D3DTSS_MINFILTER, D3DTEXF_POINT},
    {D3DTSS_MIPFILTER, D3DTEXF_NONE},        {D3DTSS_TEXTURETRANSFORMFLAGS, 0},
};
// clang-format on

const D3DLIGHT8 kDefaultLight = {
    D3DLIGHT_DIRECTIONAL, {1, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0, 0, 0, 0, 0, 0, 0};

} // namespace

// The bindings must be null before SetDefaults runs, as it begins by releasing whatever they point
// to.
CDeviceState::CDeviceState(bool autoDepth, UINT backBufferWidth, UINT backBufferHeight)
    : textures(), streams(), indices(nullptr)
{
    SetDefaults(autoDepth, backBufferWidth, backBufferHeight);
}

CDeviceState::~CDeviceState() { ReleaseBindings(); }

// Leaves each pointer null and each stride 0, so calling it again does nothing and a draw before
// the next SetStreamSource is refused.
void CDeviceState::ReleaseBindings()
{
    // By reference, so that SAFE_RELEASE nulls the array's own pointer and not a copy.
    for (IDirect3DBaseTexture8 *&texture : textures)
        SAFE_RELEASE(texture);
    for (DeviceStream &stream : streams) {
        SAFE_RELEASE(stream.buffer);
        stream.stride = 0;
    }
    SAFE_RELEASE(indices);
}

// Bindings are released first; then each group is cleared or filled anew, so nothing from before
// the call survives. The sizes are needed for the viewport and the scissor rectangle.
void CDeviceState::SetDefaults(bool autoDepth, UINT backBufferWidth, UINT backBufferHeight)
{
    ReleaseBindings();
    // Clearing comes before the table, since states without a row must read 0.
    std::memset(renderStates, 0, sizeof(renderStates));
    for (const StateDefault &d : kRenderStateDefaults)
        renderStates[d.state] = d.value;
    // Depth testing starts on only if the device was asked to make a depth buffer by itself.
    renderStates[D3DRS_ZENABLE] = autoDepth ? D3DZB_TRUE : D3DZB_FALSE;

    std::memset(stageStates, 0, sizeof(stageStates));
    for (DWORD stage = 0; stage < D3DTSS_MAX_STAGES; ++stage) {
        for (const StageDefault &d : kStageDefaults)
            stageStates[stage][d.type] = d.value;
        // Only stage 0 starts active; D3DTOP_DISABLE on stage 1 ends the chain there until a
        // caller sets an operation.
        stageStates[stage][D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        stageStates[stage][D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        // Stage 2, for example, reads coordinate set 2 unless told otherwise.
        stageStates[stage][D3DTSS_TEXCOORDINDEX] = stage;
    }

    world = view = projection = kIdentity;
    for (D3DMATRIX &m : textureTransforms)
        m = kIdentity;
    material = D3DMATERIAL8{};
    // With the list empty, GetLight and GetLightEnable fail for each index until SetLight or
    // LightEnable makes an entry.
    lights.clear();
    baseVertexIndex = 0;
    vertexShader = 0;
    // The whole back buffer, with the full depth range from 0 to 1.
    viewport = {0, 0, backBufferWidth, backBufferHeight, 0.0f, 1.0f};
    // RECT has signed fields, and braces do not allow the narrowing from UINT without a cast.
    scissorRect = {0, 0, static_cast<LONG>(backBufferWidth), static_cast<LONG>(backBufferHeight)};
    // Each group was rewritten above, so all of them are reported as changed.
    changed = ChangedAll;
}

HRESULT CDeviceState::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    // The state becomes an array index, so this bound keeps the write inside renderStates. The
    // value itself is not judged.
    if (state >= D3DRS_MAX_STATE)
        return D3DERR_INVALIDCALL;
    renderStates[state] = value;
    changed |= ChangedRenderStates;
    return D3D_OK;
}

HRESULT CDeviceState::GetRenderState(D3DRENDERSTATETYPE state, DWORD *value) const
{
    if (state >= D3DRS_MAX_STATE || !value)
        return D3DERR_INVALIDCALL;
    *value = renderStates[state];
    return D3D_OK;
}

HRESULT CDeviceState::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    // Stage and type are both array indexes, so both are bounded.
    if (stage >= D3DTSS_MAX_STAGES || type >= D3DTSS_MAX_STATE)
        return D3DERR_INVALIDCALL;
    stageStates[stage][type] = value;
    changed |= ChangedStageStates;
    return D3D_OK;
}

HRESULT CDeviceState::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD *value) const
{
    if (stage >= D3DTSS_MAX_STAGES || type >= D3DTSS_MAX_STATE || !value)
        return D3DERR_INVALIDCALL;
    *value = stageStates[stage][type];
    return D3D_OK;
}

// The one place that maps a transform's number to its matrix, for setter and getter alike. Texture
// transforms are numbered in a row: D3DTS_TEXTURE0 + 2 gives textureTransforms[2]. Null means the
// number is not supported, which both callers report as an invalid call.
const D3DMATRIX *CDeviceState::TransformSlot(D3DTRANSFORMSTATETYPE state) const
{
    if (state == D3DTS_WORLD)
        return &world;
    if (state == D3DTS_VIEW)
        return &view;
    if (state == D3DTS_PROJECTION)
        return &projection;
    if (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + kTextureTransforms)
        return &textureTransforms[state - D3DTS_TEXTURE0];
    return nullptr;
}

HRESULT CDeviceState::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix)
{
    // The lookup is const so that GetTransform can use it too. Casting that away below is allowed
    // because this method is not const and the matrix is a plain member.
    const D3DMATRIX *slot = TransformSlot(state);
    if (!slot || !matrix)
        return D3DERR_INVALIDCALL;
    *const_cast<D3DMATRIX *>(slot) = *matrix;
    changed |= ChangedTransforms;
    return D3D_OK;
}

HRESULT CDeviceState::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX *matrix) const
{
    const D3DMATRIX *slot = TransformSlot(state);
    if (!slot || !matrix)
        return D3DERR_INVALIDCALL;
    *matrix = *slot;
    return D3D_OK;
}

HRESULT CDeviceState::SetMaterial(const D3DMATERIAL8 *newMaterial)
{
    if (!newMaterial)
        return D3DERR_INVALIDCALL;
    material = *newMaterial;
    changed |= ChangedMaterial;
    return D3D_OK;
}

HRESULT CDeviceState::GetMaterial(D3DMATERIAL8 *out) const
{
    if (!out)
        return D3DERR_INVALIDCALL;
    *out = material;
    return D3D_OK;
}

HRESULT CDeviceState::SetLight(DWORD index, const D3DLIGHT8 *light)
{
    // Types outside the range from point to directional are refused, and kMaxLights limits how far
    // one call can make the list grow.
    if (!light || index >= kMaxLights || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL)
        return D3DERR_INVALIDCALL;
    // Gaps are filled with switched-off default lights: setting light 3 on an empty list makes
    // entries 0 to 3. An entry that already exists keeps its on or off setting.
    if (index >= lights.size())
        lights.resize(index + 1, DeviceLight{kDefaultLight, false});
    lights[index].light = *light;
    changed |= ChangedLights;
    return D3D_OK;
}

HRESULT CDeviceState::GetLight(DWORD index, D3DLIGHT8 *light) const
{
    // Only entries already made can be read; one that was merely filled in as a gap gives the
    // default light.
    if (!light || index >= lights.size())
        return D3DERR_INVALIDCALL;
    *light = lights[index].light;
    return D3D_OK;
}

HRESULT CDeviceState::LightEnable(DWORD index, BOOL enable)
{
    if (index >= kMaxLights)
        return D3DERR_INVALIDCALL;
    // Enabling a light never described is allowed and switches on the default one, a white
    // directional light along positive z.
    if (index >= lights.size())
        lights.resize(index + 1, DeviceLight{kDefaultLight, false});
    // Any nonzero BOOL counts as on.
    lights[index].enabled = enable != FALSE;
    changed |= ChangedLights;
    return D3D_OK;
}

HRESULT CDeviceState::GetLightEnable(DWORD index, BOOL *enable) const
{
    if (!enable || index >= lights.size())
        return D3DERR_INVALIDCALL;
    *enable = lights[index].enabled ? TRUE : FALSE;
    return D3D_OK;
}

HRESULT CDeviceState::SetTexture(DWORD stage, IDirect3DBaseTexture8 *texture)
{
    if (stage >= D3DTSS_MAX_STAGES)
        return D3DERR_INVALIDCALL;
    // The new reference is taken before the old one is dropped. If the same texture is bound again
    // and the stage holds its last reference, the other order would destroy it.
    if (texture)
        texture->AddRef();
    SAFE_RELEASE(textures[stage]);
    textures[stage] = texture;
    changed |= ChangedTextures;
    return D3D_OK;
}

HRESULT CDeviceState::GetTexture(DWORD stage, IDirect3DBaseTexture8 **texture) const
{
    if (stage >= D3DTSS_MAX_STAGES || !texture)
        return D3DERR_INVALIDCALL;
    *texture = textures[stage];
    if (*texture)
        (*texture)->AddRef();
    return D3D_OK;
}

HRESULT CDeviceState::SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer8 *streamData, UINT stride)
{
    if (streamNumber >= kMaxStreams)
        return D3DERR_INVALIDCALL;
    // Taken before the release below for the same reason as in SetTexture. A null buffer just
    // empties the stream.
    if (streamData)
        streamData->AddRef();
    SAFE_RELEASE(streams[streamNumber].buffer);
    // The stride is kept unchecked; the draw methods refuse 0.
    streams[streamNumber] = {streamData, stride};
    changed |= ChangedStreams;
    return D3D_OK;
}

HRESULT CDeviceState::SetIndices(IDirect3DIndexBuffer8 *indexData, UINT newBaseVertexIndex)
{
    // Again reference first, release second, in case the same buffer is set again, perhaps only to
    // change the base.
    if (indexData)
        indexData->AddRef();
    SAFE_RELEASE(indices);
    indices = indexData;
    // The base belongs to this binding: each call replaces it, and DrawIndexedPrimitive adds it to
    // the highest index when it checks the range.
    baseVertexIndex = newBaseVertexIndex;
    changed |= ChangedIndices;
    return D3D_OK;
}

HRESULT CDeviceState::SetVertexShader(DWORD handle)
{
    // Stored as given, so a handle of any value is accepted here.
    vertexShader = handle;
    changed |= ChangedVertexShader;
    return D3D_OK;
}

HRESULT CDeviceState::GetVertexShader(DWORD *handle) const
{
    if (!handle)
        return D3DERR_INVALIDCALL;
    *handle = vertexShader;
    return D3D_OK;
}

HRESULT CDeviceState::SetViewport(const D3DVIEWPORT8 *newViewport)
{
    if (!newViewport)
        return D3DERR_INVALIDCALL;
    // Copied, so the caller's structure need not outlive the call. It stays in force until set
    // again or until SetDefaults restores the full back buffer.
    viewport = *newViewport;
    changed |= ChangedViewport;
    return D3D_OK;
}

HRESULT CDeviceState::GetViewport(D3DVIEWPORT8 *out) const
{
    if (!out)
        return D3DERR_INVALIDCALL;
    *out = viewport;
    return D3D_OK;
}

HRESULT CDeviceState::SetScissorRect(const RECT *rect)
{
    // Turned-round rectangles are refused, but an empty one, such as left and right both 10, is
    // accepted.
    if (!rect || rect->right < rect->left || rect->bottom < rect->top)
        return D3DERR_INVALIDCALL;
    scissorRect = *rect;
    // Shares the flag of the render states, among which is the switch for the scissor test.
    changed |= ChangedRenderStates;
    return D3D_OK;
}

HRESULT CDeviceState::GetScissorRect(RECT *out) const
{
    if (!out)
        return D3DERR_INVALIDCALL;
    *out = scissorRect;
    return D3D_OK;
}
