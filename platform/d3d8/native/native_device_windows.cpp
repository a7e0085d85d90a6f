// The device over the system's Direct3D 8: state handed on as it changes, resources copied into the managed pool
// as they change, and the system's Present.
#include "platform/d3d8/native/native_device.h"
#include "platform/d3d8/native/scissor_viewport.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// These records cross into SystemD3D8 as untyped pointers, so the compiler cannot compare the two
// declarations of each. Tying this side's sizes to the shared constants stops a call from reading
// or writing past the end of a record.
static_assert(sizeof(D3DDISPLAYMODE) == SystemD3D8::kDisplayModeBytes, "display mode record");
static_assert(sizeof(D3DMATRIX) == SystemD3D8::kMatrixBytes, "matrix record");
static_assert(sizeof(D3DMATERIAL8) == SystemD3D8::kMaterialBytes, "material record");
static_assert(sizeof(D3DLIGHT8) == SystemD3D8::kLightBytes, "light record");
static_assert(sizeof(D3DVIEWPORT8) == SystemD3D8::kViewportBytes, "viewport record");
static_assert(sizeof(RECT) == SystemD3D8::kRectBytes, "rectangle record");

// A system resource that copies one of ours; it goes with our resource.
template <typename Resource>
class CSystemCopy : public CBackendData {
public:
    // Takes over the reference that the create call handed out, without adding one; the destructor
    // gives it back. The pointer must not be null, because Release calls through it.
    explicit CSystemCopy(Resource *resource) : m_resource(resource) {}
    ~CSystemCopy() override { SystemD3D8::Release(m_resource); }
    Resource *Get() const { return m_resource; }

private:
    Resource *m_resource;
};

template <typename Resource>
Resource *CopyOf(const CMemoryResource &resource)
{
    // Null both when the resource has no backend data yet and when that data is of another type;
    // the Prepare functions then make a new copy.
    const auto *copy = dynamic_cast<const CSystemCopy<Resource> *>(resource.BackendData());
    return copy ? copy->Get() : nullptr;
}

SystemD3D8::Texture *PrepareTexture(SystemD3D8::Device *device, CMemoryTexture &texture)
{
    SystemD3D8::Texture *copy = CopyOf<SystemD3D8::Texture>(texture);
    // Noted before the copy is made, as `copy` is no longer null afterwards. A new copy is empty
    // and gets every level whole; an existing one gets only the dirty rectangle of each changed
    // level.
    const bool created = copy == nullptr;
    if (created) {
        // On failure nothing is attached and the dirty marks stay, so the next draw with this
        // texture tries again.
        if (FAILED(SystemD3D8::CreateTexture(device, texture.Level(0)->Width(), texture.Level(0)->Height(),
                                             texture.GetLevelCount(), texture.Format(), &copy)))
            return nullptr;
        texture.SetBackendData(std::make_unique<CSystemCopy<SystemD3D8::Texture>>(copy));
    }
    for (UINT level = 0; level < texture.GetLevelCount(); ++level) {
        CMemorySurface &surface = *texture.Level(level);
        const RECT whole = {0, 0, static_cast<LONG>(surface.Width()), static_cast<LONG>(surface.Height())};
        if (created || surface.IsDirty())
            SystemD3D8::WriteTexture(copy, level, created ? &whole : &surface.DirtyRect(), surface.Bits(),
                                     surface.Pitch(), surface.BytesPerPixel());
        surface.ClearDirty();
    }
    return copy;
}

// Vertex and index buffers alike: made at the buffer's length, then the bytes reported as changed written.
template <typename Resource, typename Buffer, typename Create, typename Write>
Resource *PrepareBuffer(Buffer &buffer, Create create, Write write)
{
    Resource *copy = CopyOf<Resource>(buffer);
    const bool created = copy == nullptr;
    if (created) {
        if (FAILED(create(&copy)))
            return nullptr;
        buffer.SetBackendData(std::make_unique<CSystemCopy<Resource>>(copy));
    }
    // `write` takes the start of the whole data and adds the offset itself. With bytes 96 to 160
    // dirty it gets offset 96 and size 64; a new copy gets offset 0 and the full length.
    if (created)
        write(copy, 0, buffer.Length(), buffer.Data());
    else if (buffer.IsDirty())
        write(copy, buffer.DirtyBegin(), buffer.DirtyEnd() - buffer.DirtyBegin(), buffer.Data());
    buffer.ClearDirty();
    return copy;
}

template <typename T>
bool Differs(const T &a, const T &b)
{
    // Compares bytes, not values: a matrix holding NaN equals its own copy and is not sent again
    // at each draw, while 0.0 and -0.0 count as different and cost an extra call.
    return std::memcmp(&a, &b, sizeof(T)) != 0;
}

} // namespace

// Owns `device` from here on and releases it in the destructor; the window is only borrowed.
CNativeDevice::CNativeDevice(IDirect3D8 *d3d, SystemD3D8::Device *device, SDL_Window *window,
                             const D3DPRESENT_PARAMETERS &params)
    : CDeviceBase(d3d, params), m_device(device), m_window(window), m_params(params)
{
    TakeDefaults();
}

CNativeDevice::~CNativeDevice() { SystemD3D8::Release(m_device); }

SystemD3D8::PresentParameters CNativeDevice::SystemParameters(const D3DPRESENT_PARAMETERS &params, SDL_Window *window)
{
    SystemD3D8::PresentParameters system = {};
    system.width = params.BackBufferWidth;
    system.height = params.BackBufferHeight;
    system.format = params.BackBufferFormat;
    system.backBufferCount = params.BackBufferCount;
    system.multiSampleType = params.MultiSampleType;
    system.swapEffect = params.SwapEffect;
    system.window = window;
    system.windowed = params.Windowed != FALSE;
    system.autoDepthStencil = params.EnableAutoDepthStencil != FALSE;
    system.autoDepthStencilFormat = params.AutoDepthStencilFormat;
    // The picture is read back for screenshots; a multisampled back buffer cannot be locked, and is read off the
    // screen instead.
    system.flags = params.Flags |
                   (params.MultiSampleType == D3DMULTISAMPLE_NONE ? D3DPRESENTFLAG_LOCKABLE_BACKBUFFER : 0);
    system.refreshRate = params.FullScreen_RefreshRateInHz;
    system.presentationInterval = params.FullScreen_PresentationInterval;
    return system;
}

// Fills the m_ fields, the record of what the system's device currently holds, without calling the
// system. State() must hold Direct3D's defaults at this point, because a device just made or reset
// holds them too; a value recorded wrongly here would look unchanged later and not be sent. The
// bindings become null, so the first draw binds its resources again.
void CNativeDevice::TakeDefaults()
{
    const CDeviceState &state = State();
    std::memcpy(m_renderStates, state.renderStates, sizeof(m_renderStates));
    std::memcpy(m_stageStates, state.stageStates, sizeof(m_stageStates));
    m_world = state.world;
    m_view = state.view;
    m_projection = state.projection;
    m_viewport = state.viewport;
    m_material = state.material;
    m_lights.clear();
    m_texture = m_vertices = m_indices = nullptr;
    m_stride = m_baseVertexIndex = 0;
    m_fvf = 0;
}

HRESULT CNativeDevice::TestCooperativeLevel()
{
    // Our own device state is asked first; the system's answer counts only when the base reports
    // no failure.
    const HRESULT own = CDeviceBase::TestCooperativeLevel();
    return FAILED(own) ? own : SystemD3D8::TestCooperativeLevel(m_device);
}

HRESULT CNativeDevice::OnReset(const D3DPRESENT_PARAMETERS &params)
{
    SystemD3D8::PresentParameters system = SystemParameters(params, m_window);
    const HRESULT hr = SystemD3D8::Reset(m_device, system);
    // The record is replaced only after a successful reset, as only then has the system dropped
    // its states and bindings. The copies attached to resources stay in use, since the managed
    // pool outlives a reset.
    if (SUCCEEDED(hr)) {
        m_params = params;
        TakeDefaults();
    }
    return hr;
}

HRESULT CNativeDevice::Clear(DWORD count, const RECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    const HRESULT hr = CDeviceBase::Clear(count, rects, flags, color, z, stencil);
    if (FAILED(hr))
        return hr;
    // A clear covers the viewport the state names, whatever a cut draw left on the system's device.
    if (Differs(m_viewport, State().viewport)) {
        // After a scissored draw the system may still hold, say, a 200 by 50 viewport, and
        // Direct3D clips a clear to the viewport. Recording the change here also makes the next
        // scissored draw see a difference and set its cut viewport again.
        m_viewport = State().viewport;
        SystemD3D8::SetViewport(m_device, &m_viewport);
    }
    // Direct3D refuses a depth or stencil clear on a device without such a buffer, and would then
    // not clear the colour either. If those were the only flags, nothing is left to do and the
    // call succeeds.
    if (!m_params.EnableAutoDepthStencil)
        flags &= ~static_cast<DWORD>(D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
    return flags ? SystemD3D8::Clear(m_device, count, rects, flags, color, z, stencil) : D3D_OK;
}

HRESULT CNativeDevice::BeginScene()
{
    const HRESULT hr = CDeviceBase::BeginScene();
    return FAILED(hr) ? hr : SystemD3D8::BeginScene(m_device);
}

HRESULT CNativeDevice::EndScene()
{
    const HRESULT hr = CDeviceBase::EndScene();
    return FAILED(hr) ? hr : SystemD3D8::EndScene(m_device);
}

HRESULT CNativeDevice::Present(const RECT *sourceRect, const RECT *destRect, HWND destWindowOverride,
                               const void *dirtyRegion)
{
    const HRESULT hr = CDeviceBase::Present(sourceRect, destRect, destWindowOverride, dirtyRegion);
    if (FAILED(hr))
        return hr;
    // A rectangle shown alone goes where it is in the back buffer; a whole frame keeps its shape between bars
    // in a window of another shape.
    if (sourceRect && destRect && std::memcmp(sourceRect, destRect, sizeof(RECT)) == 0)
        return SystemD3D8::Present(m_device, sourceRect, destRect);
    // Reached for a whole frame and also when the two rectangles are missing or differ; either way
    // the entire back buffer is shown. Full screen needs no bars, as the display mode fits the
    // buffer.
    if (!m_params.Windowed)
        return SystemD3D8::Present(m_device, nullptr, nullptr);
    return SystemD3D8::PresentBetweenBars(m_device, m_window, m_params.BackBufferWidth, m_params.BackBufferHeight);
}

HRESULT CNativeDevice::GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface8 **backBufferSurface)
{
    HRESULT hr = CDeviceBase::GetBackBuffer(backBuffer, type, backBufferSurface);
    if (FAILED(hr))
        return hr;
    auto *surface = dynamic_cast<CMemorySurface *>(*backBufferSurface);
    // Drawing happens on the system's device, so the memory surface gets its pixels only here.
    // ReadPicture writes four bytes per pixel and would overrun a surface with smaller pixels;
    // such a surface is returned as the base class gave it.
    if (surface && surface->BytesPerPixel() == 4) {
        SystemD3D8::ReadPicture(m_device, surface->Width(), surface->Height(), surface->Bits(), surface->Pitch());
        const RECT whole = {0, 0, static_cast<LONG>(surface->Width()), static_cast<LONG>(surface->Height())};
        surface->MarkDirty(whole);
    }
    return D3D_OK;
}

// Sends only values that differ from the record of what was last sent, and updates that record in
// the same step. The projection is left to ApplyViewportAndProjection, because it depends on the
// scissor rectangle.
void CNativeDevice::ApplyStates()
{
    const CDeviceState &state = State();
    for (DWORD i = 0; i < D3DRS_MAX_STATE; ++i) {
        // The scissor test is ours alone (the cut viewport stands for it).
        if (i == D3DRS_SCISSORTESTENABLE || m_renderStates[i] == state.renderStates[i])
            continue;
        m_renderStates[i] = state.renderStates[i];
        SystemD3D8::SetRenderState(m_device, i, m_renderStates[i]);
    }
    for (DWORD stage = 0; stage < D3DTSS_MAX_STAGES; ++stage)
        for (DWORD type = 0; type < D3DTSS_MAX_STATE; ++type)
            if (m_stageStates[stage][type] != state.stageStates[stage][type]) {
                m_stageStates[stage][type] = state.stageStates[stage][type];
                SystemD3D8::SetTextureStageState(m_device, stage, type, m_stageStates[stage][type]);
            }
    if (Differs(m_world, state.world)) {
        m_world = state.world;
        SystemD3D8::SetTransform(m_device, D3DTS_WORLD, &m_world);
    }
    if (Differs(m_view, state.view)) {
        m_view = state.view;
        SystemD3D8::SetTransform(m_device, D3DTS_VIEW, &m_view);
    }
    if (Differs(m_material, state.material)) {
        m_material = state.material;
        SystemD3D8::SetMaterial(m_device, &m_material);
    }
    // New entries start as a zeroed, disabled light, matching a system light that has not been
    // switched on.
    if (m_lights.size() < state.lights.size())
        m_lights.resize(state.lights.size(), DeviceLight{D3DLIGHT8{}, false});
    for (size_t i = 0; i < state.lights.size(); ++i) {
        // The record goes before the switch, so a light is enabled with its own values in place.
        if (Differs(m_lights[i].light, state.lights[i].light)) {
            m_lights[i].light = state.lights[i].light;
            SystemD3D8::SetLight(m_device, static_cast<uint32_t>(i), &m_lights[i].light);
        }
        if (m_lights[i].enabled != state.lights[i].enabled) {
            m_lights[i].enabled = state.lights[i].enabled;
            SystemD3D8::LightEnable(m_device, static_cast<uint32_t>(i), m_lights[i].enabled);
        }
    }
}

// Works out both values afresh from the state at each draw and compares them with what was last
// sent. Once the scissor test is turned off, the whole viewport and the plain projection therefore
// return by themselves. With the test on, the cut must not be empty, since StretchedProjection
// divides by its size; Render returns before this call in that case.
void CNativeDevice::ApplyViewportAndProjection()
{
    const CDeviceState &state = State();
    D3DVIEWPORT8 viewport = state.viewport;
    D3DMATRIX projection = state.projection;
    if (state.RenderState(D3DRS_SCISSORTESTENABLE)) {
        viewport = CutViewport(state.viewport, state.scissorRect);
        projection = StretchedProjection(state.projection, state.viewport, viewport);
    }
    if (Differs(m_viewport, viewport)) {
        m_viewport = viewport;
        SystemD3D8::SetViewport(m_device, &m_viewport);
    }
    if (Differs(m_projection, projection)) {
        m_projection = projection;
        SystemD3D8::SetTransform(m_device, D3DTS_PROJECTION, &m_projection);
    }
}

// Brings the copies of the bound resources up to date and binds those that changed; false means a
// buffer copy could not be made. A texture that could not be copied does not fail the draw: null
// is bound and drawing goes on untextured. Stream 0 must hold a buffer, and an indexed call needs
// an index buffer too.
bool CNativeDevice::ApplyResources(const D3DDrawCall &call)
{
    CDeviceState &state = State();
    auto *texture = dynamic_cast<CMemoryTexture *>(state.textures[0]);
    SystemD3D8::Texture *systemTexture = texture ? PrepareTexture(m_device, *texture) : nullptr;
    if (m_texture != systemTexture) {
        m_texture = systemTexture;
        SystemD3D8::SetTexture(m_device, 0, systemTexture);
    }
    const DeviceStream &stream = state.streams[0];
    auto &vertices = *static_cast<CMemoryVertexBuffer *>(stream.buffer);
    SystemD3D8::VertexBuffer *systemVertices = PrepareBuffer<SystemD3D8::VertexBuffer>(
        vertices,
        [&](SystemD3D8::VertexBuffer **made) {
            return SystemD3D8::CreateVertexBuffer(m_device, vertices.Length(), vertices.FVF(), made);
        },
        SystemD3D8::WriteVertices);
    if (!systemVertices)
        return false;
    // The stride is part of the binding, so the same buffer with another stride has to be set
    // again.
    if (m_vertices != systemVertices || m_stride != stream.stride) {
        m_vertices = systemVertices;
        m_stride = stream.stride;
        SystemD3D8::SetStreamSource(m_device, systemVertices, stream.stride);
    }
    // Direct3D 8 takes a vertex format code in place of a shader handle, so one call covers the
    // fixed vertex formats.
    if (m_fvf != state.vertexShader) {
        m_fvf = state.vertexShader;
        SystemD3D8::SetVertexShader(m_device, m_fvf);
    }
    if (!call.indexed)
        return true;
    auto &indices = *static_cast<CMemoryIndexBuffer *>(state.indices);
    SystemD3D8::IndexBuffer *systemIndices = PrepareBuffer<SystemD3D8::IndexBuffer>(
        indices,
        [&](SystemD3D8::IndexBuffer **made) {
            return SystemD3D8::CreateIndexBuffer(m_device, indices.Length(), indices.Format(), made);
        },
        SystemD3D8::WriteIndices);
    if (!systemIndices)
        return false;
    // Direct3D 8 takes the base vertex with the index buffer rather than with the draw, so a new
    // base alone also needs this call.
    if (m_indices != systemIndices || m_baseVertexIndex != state.baseVertexIndex) {
        m_indices = systemIndices;
        m_baseVertexIndex = state.baseVertexIndex;
        SystemD3D8::SetIndices(m_device, systemIndices, state.baseVertexIndex);
    }
    return true;
}

HRESULT CNativeDevice::Render(const D3DDrawCall &call)
{
    CDeviceState &state = State();
    // A draw whose scissor rectangle leaves nothing succeeds without touching the system; state
    // changes and dirty resources wait for the next visible draw.
    if (state.RenderState(D3DRS_SCISSORTESTENABLE)) {
        const D3DVIEWPORT8 cut = CutViewport(state.viewport, state.scissorRect);
        if (cut.Width == 0 || cut.Height == 0)
            return D3D_OK;
    }
    ApplyStates();
    ApplyViewportAndProjection();
    if (!ApplyResources(call))
        return D3DERR_OUTOFVIDEOMEMORY;
    // Reached only once everything has been handed on; after a failed buffer copy the change marks
    // stay set.
    state.ClearChanged();
    if (!call.indexed)
        return SystemD3D8::DrawPrimitive(m_device, call.type, call.startVertex, call.primitiveCount);
    return SystemD3D8::DrawIndexedPrimitive(m_device, call.type, call.minIndex, call.numVertices, call.startIndex,
                                            call.primitiveCount);
}
