// The one file that sees the system's Direct3D 8 declarations (the toolchain's d3d8.h): d3d8.dll is loaded when
// the game starts, as the toolchain's import libraries have none for it, and every call is handed on to it.
#include "platform/d3d8/native/system_d3d8.h"
#include "platform/d3d8/window_pixels.h"

#include <windows.h>

#include <d3d8.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstring>

// The other half of the size checks: here the toolchain's declarations are measured against the
// same constants, so both sides agree without seeing each other.
static_assert(sizeof(D3DDISPLAYMODE) == SystemD3D8::kDisplayModeBytes, "display mode record");
static_assert(sizeof(D3DADAPTER_IDENTIFIER8) == SystemD3D8::kIdentifierBytes, "adapter identifier record");
static_assert(sizeof(D3DCAPS8) == SystemD3D8::kCapsBytes, "capability record");
static_assert(sizeof(D3DMATRIX) == SystemD3D8::kMatrixBytes, "matrix record");
static_assert(sizeof(D3DMATERIAL8) == SystemD3D8::kMaterialBytes, "material record");
static_assert(sizeof(D3DLIGHT8) == SystemD3D8::kLightBytes, "light record");
static_assert(sizeof(D3DVIEWPORT8) == SystemD3D8::kViewportBytes, "viewport record");
static_assert(sizeof(RECT) == SystemD3D8::kRectBytes, "rectangle record");

namespace SystemD3D8 {

namespace {

// The handle types are never defined; each handle is simply the system's interface pointer under
// another name. The overloads choose the interface from the handle's type, so a texture cannot be
// passed on as a buffer by mistake. No reference is added or dropped.
IDirect3D8 *Of(Object *d3d) { return reinterpret_cast<IDirect3D8 *>(d3d); }
IDirect3DDevice8 *Of(Device *device) { return reinterpret_cast<IDirect3DDevice8 *>(device); }
IDirect3DTexture8 *Of(Texture *texture) { return reinterpret_cast<IDirect3DTexture8 *>(texture); }
IDirect3DVertexBuffer8 *Of(VertexBuffer *buffer) { return reinterpret_cast<IDirect3DVertexBuffer8 *>(buffer); }
IDirect3DIndexBuffer8 *Of(IndexBuffer *buffer) { return reinterpret_cast<IDirect3DIndexBuffer8 *>(buffer); }

HWND WindowOf(SDL_Window *window)
{
    // SDL reads the version from the record to know which layout the caller was built with, so it
    // must be set before the query. A null window or a failed query gives a null handle.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) ? info.info.win.window : nullptr;
}

// Rebuilds the system's record from the plain one. The numbers are cast back to the enumerations
// they came from, and the SDL window becomes the window handle that Direct3D presents to.
D3DPRESENT_PARAMETERS SystemParameters(const PresentParameters &params)
{
    D3DPRESENT_PARAMETERS system = {};
    system.BackBufferWidth = params.width;
    system.BackBufferHeight = params.height;
    system.BackBufferFormat = static_cast<D3DFORMAT>(params.format);
    system.BackBufferCount = params.backBufferCount;
    system.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(params.multiSampleType);
    system.SwapEffect = static_cast<D3DSWAPEFFECT>(params.swapEffect);
    system.hDeviceWindow = WindowOf(params.window);
    system.Windowed = params.windowed;
    system.EnableAutoDepthStencil = params.autoDepthStencil;
    system.AutoDepthStencilFormat = static_cast<D3DFORMAT>(params.autoDepthStencilFormat);
    system.Flags = params.flags;
    system.FullScreen_RefreshRateInHz = params.refreshRate;
    system.FullScreen_PresentationInterval = params.presentationInterval;
    return system;
}

// What the system resolved (a windowed back buffer of size 0 takes the client area's).
void TakeResolved(const D3DPRESENT_PARAMETERS &system, PresentParameters &params)
{
    params.width = system.BackBufferWidth;
    params.height = system.BackBufferHeight;
    params.format = static_cast<uint32_t>(system.BackBufferFormat);
}

// Copies rows of `bytes` bytes between two pitches.
void CopyRows(uint8_t *to, size_t toPitch, const uint8_t *from, size_t fromPitch, size_t bytes, uint32_t rows)
{
    // Goes row by row because the two pitches may differ. A row of 100 pixels at 4 bytes is 400
    // bytes; with a pitch of 512 the 112 bytes of padding are neither read nor written.
    for (uint32_t y = 0; y < rows; ++y)
        std::memcpy(to + y * toPitch, from + y * fromPitch, bytes);
}

// The window's client area read off the screen's front buffer, for a back buffer that cannot be locked.
Result ReadFrontBuffer(IDirect3DDevice8 *device, uint32_t width, uint32_t height, uint8_t *pixels, uint32_t pitch)
{
    // Runs as a chain in which each step is tried only if the one before it succeeded, so that the
    // clean-up at the end is reached with whatever was made.
    D3DDEVICE_CREATION_PARAMETERS creation = {};
    D3DDISPLAYMODE mode = {};
    IDirect3D8 *d3d = nullptr;
    HRESULT hr = device->GetCreationParameters(&creation);
    if (SUCCEEDED(hr))
        hr = device->GetDirect3D(&d3d);
    if (FAILED(hr))
        return hr;
    hr = d3d->GetAdapterDisplayMode(creation.AdapterOrdinal, &mode);
    // GetDirect3D added a reference, which is given back as soon as the display mode is known,
    // whether or not that query succeeded.
    d3d->Release();
    IDirect3DSurface8 *screen = nullptr;
    // GetFrontBuffer delivers the entire screen, always as A8R8G8B8, so the surface takes the
    // display mode's size and not the window's.
    if (SUCCEEDED(hr))
        hr = device->CreateImageSurface(mode.Width, mode.Height, D3DFMT_A8R8G8B8, &screen);
    if (SUCCEEDED(hr))
        hr = device->GetFrontBuffer(screen);
    // The front buffer is addressed in screen coordinates, so the client area's top left corner is
    // needed to find the picture in it.
    POINT corner = {0, 0};
    ClientToScreen(creation.hFocusWindow, &corner);
    D3DLOCKED_RECT locked = {};
    if (SUCCEEDED(hr))
        hr = screen->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    if (SUCCEEDED(hr)) {
        // Whatever part of the client area lies off the screen has no pixels to copy and stays
        // zero.
        std::memset(pixels, 0, static_cast<size_t>(pitch) * height);
        // Clips the client area to the screen. With the corner at x = -50, a width of 800 and a
        // screen 1024 wide, left is 0 and right is 750: 750 pixels are copied, starting 50 pixels
        // (200 bytes) into each output row.
        const LONG left = std::max<LONG>(corner.x, 0), top = std::max<LONG>(corner.y, 0);
        const LONG right = std::min<LONG>(corner.x + static_cast<LONG>(width), static_cast<LONG>(mode.Width));
        const LONG bottom = std::min<LONG>(corner.y + static_cast<LONG>(height), static_cast<LONG>(mode.Height));
        // A window wholly off the screen leaves nothing to copy, and the picture stays blank.
        if (right > left && bottom > top)
            CopyRows(pixels + (top - corner.y) * pitch + (left - corner.x) * 4, pitch,
                     static_cast<const uint8_t *>(locked.pBits) + top * locked.Pitch + left * 4,
                     static_cast<size_t>(locked.Pitch), static_cast<size_t>(right - left) * 4,
                     static_cast<uint32_t>(bottom - top));
        screen->UnlockRect();
    }
    // The surface may exist even though a later step failed, so it is released on its own
    // condition.
    if (screen)
        screen->Release();
    return hr;
}

// Bytes [offset, offset + size) of `bytes` into the same range of a vertex or index buffer.
template <typename Buffer>
HRESULT WriteBytes(Buffer *buffer, uint32_t offset, uint32_t size, const uint8_t *bytes)
{
    // Lock returns the address of the byte at `offset`, while `bytes` is the start of the whole
    // data; the offset is therefore added to the source alone.
    BYTE *to = nullptr;
    const HRESULT hr = buffer->Lock(offset, size, &to, 0);
    if (FAILED(hr))
        return hr;
    std::memcpy(to, bytes + offset, size);
    return buffer->Unlock();
}

} // namespace

Object *Load(std::string &why)
{
    // Loaded once and kept for the run, as the objects it makes live as long as the program.
    static HMODULE library = LoadLibraryA("d3d8.dll");
    if (!library) {
        why = "the system's d3d8.dll could not be loaded (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    using Create = IDirect3D8 *(WINAPI *)(UINT);
    // Passing through a plain void function pointer keeps compilers from warning about a cast
    // between unrelated function types.
    const auto create = reinterpret_cast<Create>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "Direct3DCreate8")));
    if (!create) {
        why = "the system's d3d8.dll has no Direct3DCreate8";
        return nullptr;
    }
    // Direct3DCreate8 compares this version with its own and returns null when they do not match.
    IDirect3D8 *d3d = create(D3D_SDK_VERSION);
    if (!d3d)
        why = "the system's Direct3DCreate8 made no Direct3D object";
    return reinterpret_cast<Object *>(d3d);
}

// Gives back one reference, like the other Release overloads here; the handle must not be null.
void Release(Object *d3d) { Of(d3d)->Release(); }

uint32_t AdapterCount(Object *d3d) { return Of(d3d)->GetAdapterCount(); }

Result AdapterIdentifier(Object *d3d, uint32_t adapter, uint32_t flags, void *identifier)
{
    return Of(d3d)->GetAdapterIdentifier(adapter, flags, static_cast<D3DADAPTER_IDENTIFIER8 *>(identifier));
}

uint32_t AdapterModeCount(Object *d3d, uint32_t adapter) { return Of(d3d)->GetAdapterModeCount(adapter); }

Result AdapterMode(Object *d3d, uint32_t adapter, uint32_t mode, void *displayMode)
{
    return Of(d3d)->EnumAdapterModes(adapter, mode, static_cast<D3DDISPLAYMODE *>(displayMode));
}

Result AdapterDisplayMode(Object *d3d, uint32_t adapter, void *displayMode)
{
    return Of(d3d)->GetAdapterDisplayMode(adapter, static_cast<D3DDISPLAYMODE *>(displayMode));
}

Result CheckDeviceType(Object *d3d, uint32_t adapter, uint32_t type, uint32_t displayFormat, uint32_t backBufferFormat,
                       bool windowed)
{
    return Of(d3d)->CheckDeviceType(adapter, static_cast<D3DDEVTYPE>(type), static_cast<D3DFORMAT>(displayFormat),
                                    static_cast<D3DFORMAT>(backBufferFormat), windowed);
}

Result CheckDeviceFormat(Object *d3d, uint32_t adapter, uint32_t type, uint32_t adapterFormat, uint32_t usage,
                         uint32_t resourceType, uint32_t format)
{
    return Of(d3d)->CheckDeviceFormat(adapter, static_cast<D3DDEVTYPE>(type), static_cast<D3DFORMAT>(adapterFormat),
                                      usage, static_cast<D3DRESOURCETYPE>(resourceType),
                                      static_cast<D3DFORMAT>(format));
}

Result CheckMultiSampleType(Object *d3d, uint32_t adapter, uint32_t type, uint32_t format, bool windowed,
                            uint32_t multiSampleType)
{
    return Of(d3d)->CheckDeviceMultiSampleType(adapter, static_cast<D3DDEVTYPE>(type), static_cast<D3DFORMAT>(format),
                                               windowed, static_cast<D3DMULTISAMPLE_TYPE>(multiSampleType));
}

Result CheckDepthStencilMatch(Object *d3d, uint32_t adapter, uint32_t type, uint32_t adapterFormat,
                              uint32_t renderTargetFormat, uint32_t depthStencilFormat)
{
    return Of(d3d)->CheckDepthStencilMatch(
        adapter, static_cast<D3DDEVTYPE>(type), static_cast<D3DFORMAT>(adapterFormat),
        static_cast<D3DFORMAT>(renderTargetFormat), static_cast<D3DFORMAT>(depthStencilFormat));
}

Result DeviceCaps(Object *d3d, uint32_t adapter, uint32_t type, void *caps)
{
    return Of(d3d)->GetDeviceCaps(adapter, static_cast<D3DDEVTYPE>(type), static_cast<D3DCAPS8 *>(caps));
}

Result CreateDevice(Object *d3d, uint32_t adapter, uint32_t type, SDL_Window *focus, uint32_t behaviour,
                    PresentParameters &params, Device **device)
{
    // Direct3D writes the sizes and format it settled on into this local record. They go back to
    // the caller only on success, so a failed call leaves `params` as it was.
    D3DPRESENT_PARAMETERS system = SystemParameters(params);
    // Starts as null so that the caller's handle is null after a failure.
    IDirect3DDevice8 *made = nullptr;
    const HRESULT hr = Of(d3d)->CreateDevice(adapter, static_cast<D3DDEVTYPE>(type), WindowOf(focus), behaviour,
                                             &system, &made);
    if (SUCCEEDED(hr))
        TakeResolved(system, params);
    *device = reinterpret_cast<Device *>(made);
    return hr;
}

void Release(Device *device) { Of(device)->Release(); }

Result TestCooperativeLevel(Device *device) { return Of(device)->TestCooperativeLevel(); }

Result Reset(Device *device, PresentParameters &params)
{
    // Follows the pattern of CreateDevice. Direct3D refuses a reset while resources in the default
    // pool are alive; the textures and buffers made through this file are in the managed pool and
    // can stay.
    D3DPRESENT_PARAMETERS system = SystemParameters(params);
    const HRESULT hr = Of(device)->Reset(&system);
    if (SUCCEEDED(hr))
        TakeResolved(system, params);
    return hr;
}

Result Present(Device *device, const void *sourceRect, const void *destRect)
{
    return Of(device)->Present(static_cast<const RECT *>(sourceRect), static_cast<const RECT *>(destRect), nullptr,
                               nullptr);
}

Result PresentBetweenBars(Device *device, SDL_Window *window, uint32_t width, uint32_t height)
{
    const HWND handle = WindowOf(window);
    RECT client = {};
    // A plain Present is enough when there is no window handle, when its size cannot be read, or
    // when the client area already has the back buffer's size.
    if (!handle || !GetClientRect(handle, &client) ||
        (client.right == static_cast<LONG>(width) && client.bottom == static_cast<LONG>(height)))
        return Of(device)->Present(nullptr, nullptr, nullptr, nullptr);
    // For an 800 by 600 picture in a client area of 1000 by 600 the picture sits at x = 100. The
    // left bar is then (0, 0, 100, 600) and the right one (900, 0, 1000, 600), while the top and
    // bottom bars have no height.
    const PictureRect at = FitPicture(static_cast<int>(width), static_cast<int>(height), client.right, client.bottom);
    const RECT picture = {at.x, at.y, at.x + at.width, at.y + at.height};
    const RECT bars[4] = {{0, 0, client.right, picture.top},
                          {0, picture.bottom, client.right, client.bottom},
                          {0, picture.top, picture.left, picture.bottom},
                          {picture.right, picture.top, client.right, picture.bottom}};
    // The bars are painted straight onto the window, since Present fills only the picture's
    // rectangle. Without a device context they are skipped and the picture is still shown.
    if (HDC context = GetDC(handle)) {
        // Empty bars are passed over; at least one pair is empty when the picture touches two
        // opposite edges.
        for (const RECT &bar : bars)
            if (bar.right > bar.left && bar.bottom > bar.top)
                FillRect(context, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(handle, context);
    }
    return Of(device)->Present(nullptr, &picture, nullptr, nullptr);
}

Result Clear(Device *device, uint32_t count, const void *rects, uint32_t flags, uint32_t colour, float z,
             uint32_t stencil)
{
    // The caller's rectangles are RECTs. D3DRECT also consists of four LONGs in the order left,
    // top, right, bottom, so the array can be read as it is.
    return Of(device)->Clear(count, static_cast<const D3DRECT *>(rects), flags, colour, z, stencil);
}

Result BeginScene(Device *device) { return Of(device)->BeginScene(); }
Result EndScene(Device *device) { return Of(device)->EndScene(); }

Result SetViewport(Device *device, const void *viewport)
{
    return Of(device)->SetViewport(static_cast<const D3DVIEWPORT8 *>(viewport));
}

Result SetTransform(Device *device, uint32_t which, const void *matrix)
{
    // The caller's D3DTS_ numbers are the same in both declarations, so a cast is all the
    // translation needed.
    return Of(device)->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(which), static_cast<const D3DMATRIX *>(matrix));
}

Result SetMaterial(Device *device, const void *material)
{
    return Of(device)->SetMaterial(static_cast<const D3DMATERIAL8 *>(material));
}

Result SetLight(Device *device, uint32_t index, const void *light)
{
    return Of(device)->SetLight(index, static_cast<const D3DLIGHT8 *>(light));
}

Result LightEnable(Device *device, uint32_t index, bool enable) { return Of(device)->LightEnable(index, enable); }

Result SetRenderState(Device *device, uint32_t state, uint32_t value)
{
    return Of(device)->SetRenderState(static_cast<D3DRENDERSTATETYPE>(state), value);
}

Result SetTextureStageState(Device *device, uint32_t stage, uint32_t type, uint32_t value)
{
    return Of(device)->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(type), value);
}

Result SetTexture(Device *device, uint32_t stage, Texture *texture)
{
    return Of(device)->SetTexture(stage, Of(texture));
}
// A vertex format code stands where Direct3D 8 otherwise expects a shader handle, which selects
// the fixed vertex pipeline.
Result SetVertexShader(Device *device, uint32_t fvf) { return Of(device)->SetVertexShader(fvf); }

Result SetStreamSource(Device *device, VertexBuffer *buffer, uint32_t stride)
{
    // The stream number is fixed at 0, the one stream the device draws from.
    return Of(device)->SetStreamSource(0, Of(buffer), stride);
}

Result SetIndices(Device *device, IndexBuffer *buffer, uint32_t baseVertexIndex)
{
    // The base is added to each index by Direct3D: with a base of 100, index 3 reads vertex 103.
    return Of(device)->SetIndices(Of(buffer), baseVertexIndex);
}

Result DrawPrimitive(Device *device, uint32_t type, uint32_t startVertex, uint32_t count)
{
    return Of(device)->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(type), startVertex, count);
}

Result DrawIndexedPrimitive(Device *device, uint32_t type, uint32_t minIndex, uint32_t vertices, uint32_t startIndex,
                            uint32_t count)
{
    return Of(device)->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(type), minIndex, vertices, startIndex, count);
}

// Tries the back buffer first and turns to the screen if it cannot be locked or has another pixel
// layout. `pixels` must have room for `height` rows of `pitch` bytes.
Result ReadPicture(Device *device, uint32_t width, uint32_t height, uint8_t *pixels, uint32_t pitch)
{
    IDirect3DSurface8 *backBuffer = nullptr;
    HRESULT hr = Of(device)->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    if (FAILED(hr))
        return hr;
    D3DSURFACE_DESC desc = {};
    backBuffer->GetDesc(&desc);
    D3DLOCKED_RECT locked = {};
    // Both formats keep colour in the same bytes and differ only in the meaning of the fourth, so
    // rows can be copied without conversion.
    const bool fourBytes = desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8;
    // The error value is never returned from here; it only steers the last line to
    // ReadFrontBuffer.
    hr = fourBytes && desc.MultiSampleType == D3DMULTISAMPLE_NONE
             ? backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY)
             : D3DERR_INVALIDCALL;
    if (SUCCEEDED(hr)) {
        // Copies no more than both sides hold. Asking for 800 by 600 from a 640 by 480 buffer
        // copies 480 rows of 2560 bytes and leaves the rest of `pixels` as it was.
        CopyRows(pixels, pitch, static_cast<const uint8_t *>(locked.pBits), static_cast<size_t>(locked.Pitch),
                 static_cast<size_t>(std::min(width, desc.Width)) * 4, std::min(height, desc.Height));
        backBuffer->UnlockRect();
    }
    // GetBackBuffer added a reference, and a back buffer still held would make a later Reset fail.
    backBuffer->Release();
    return SUCCEEDED(hr) ? hr : ReadFrontBuffer(Of(device), width, height, pixels, pitch);
}

Result CreateTexture(Device *device, uint32_t width, uint32_t height, uint32_t levels, uint32_t format,
                     Texture **texture)
{
    // With the managed pool Direct3D keeps its own copy in system memory and restores the video
    // memory from it, so a lost device does not force the textures to be written again.
    IDirect3DTexture8 *made = nullptr;
    const HRESULT hr = Of(device)->CreateTexture(width, height, levels, 0, static_cast<D3DFORMAT>(format),
                                                 D3DPOOL_MANAGED, &made);
    *texture = reinterpret_cast<Texture *>(made);
    return hr;
}

void Release(Texture *texture) { Of(texture)->Release(); }

Result WriteTexture(Texture *texture, uint32_t level, const void *rect, const uint8_t *bits, uint32_t pitch,
                    uint32_t bytesPerPixel)
{
    // The rectangle is required here, unlike in Present, because the source address is worked out
    // from it.
    const RECT &r = *static_cast<const RECT *>(rect);
    D3DLOCKED_RECT locked = {};
    const HRESULT hr = Of(texture)->LockRect(level, &locked, &r, 0);
    if (FAILED(hr))
        return hr;
    // The locked pointer already stands at the rectangle's corner, while `bits` is the start of
    // the level, so only the source is moved. For (8, 4, 24, 12) at 4 bytes per pixel and a pitch
    // of 256 it starts at byte 1056, and 8 rows of 64 bytes follow.
    CopyRows(static_cast<uint8_t *>(locked.pBits), static_cast<size_t>(locked.Pitch),
             bits + static_cast<size_t>(r.top) * pitch + static_cast<size_t>(r.left) * bytesPerPixel, pitch,
             static_cast<size_t>(r.right - r.left) * bytesPerPixel, static_cast<uint32_t>(r.bottom - r.top));
    return Of(texture)->UnlockRect(level);
}

Result CreateVertexBuffer(Device *device, uint32_t length, uint32_t fvf, VertexBuffer **buffer)
{
    IDirect3DVertexBuffer8 *made = nullptr;
    // Write-only fits the way these buffers are used: bytes go in through WriteBytes and are not
    // read back, as the program's own buffer keeps the contents.
    const HRESULT hr = Of(device)->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, fvf, D3DPOOL_MANAGED, &made);
    *buffer = reinterpret_cast<VertexBuffer *>(made);
    return hr;
}

void Release(VertexBuffer *buffer) { Of(buffer)->Release(); }

Result WriteVertices(VertexBuffer *buffer, uint32_t offset, uint32_t size, const uint8_t *bytes)
{
    return WriteBytes(Of(buffer), offset, size, bytes);
}

Result CreateIndexBuffer(Device *device, uint32_t length, uint32_t format, IndexBuffer **buffer)
{
    IDirect3DIndexBuffer8 *made = nullptr;
    // The format tells Direct3D whether an index takes 16 or 32 bits; the length is in bytes
    // either way.
    const HRESULT hr = Of(device)->CreateIndexBuffer(length, D3DUSAGE_WRITEONLY, static_cast<D3DFORMAT>(format),
                                                     D3DPOOL_MANAGED, &made);
    *buffer = reinterpret_cast<IndexBuffer *>(made);
    return hr;
}

void Release(IndexBuffer *buffer) { Of(buffer)->Release(); }

Result WriteIndices(IndexBuffer *buffer, uint32_t offset, uint32_t size, const uint8_t *bytes)
{
    // Offset and size are bytes, not indices: ten 16-bit indices from the fifth one on are offset
    // 8 and size 20.
    return WriteBytes(Of(buffer), offset, size, bytes);
}

} // namespace SystemD3D8
