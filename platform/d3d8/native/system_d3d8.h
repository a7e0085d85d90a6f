// The system's own Direct3D 8 (Windows' d3d8.dll), reached through calls in plain types. Only the file behind
// these calls sees the toolchain's d3d8.h, whose names are the same as the program's own declarations; the two
// never meet in one translation unit. Records pass as bytes, each side checking its own declaration's size
// against the sizes here; enumerations and flags pass as the numbers both declarations give them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Window;

namespace SystemD3D8 {

// An HRESULT.
using Result = int32_t;

// The system's objects, never defined on this side.
struct Object;
struct Device;
struct Texture;
struct VertexBuffer;
struct IndexBuffer;

constexpr size_t kDisplayModeBytes = 16;
constexpr size_t kIdentifierBytes = 1072;
constexpr size_t kCapsBytes = 212;
constexpr size_t kMatrixBytes = 64;
constexpr size_t kMaterialBytes = 68;
constexpr size_t kLightBytes = 104;
constexpr size_t kViewportBytes = 24;
constexpr size_t kRectBytes = 16;

// The presentation parameters, with the window as SDL knows it.
struct PresentParameters {
    uint32_t width, height, format, backBufferCount, multiSampleType, swapEffect;
    SDL_Window *window;
    bool windowed, autoDepthStencil;
    uint32_t autoDepthStencilFormat, flags, refreshRate, presentationInterval;
};

// Loads d3d8.dll and makes its Direct3D object; null with the reason in words in `why`.
Object *Load(std::string &why);
void Release(Object *d3d);

uint32_t AdapterCount(Object *d3d);
Result AdapterIdentifier(Object *d3d, uint32_t adapter, uint32_t flags, void *identifier);
uint32_t AdapterModeCount(Object *d3d, uint32_t adapter);
Result AdapterMode(Object *d3d, uint32_t adapter, uint32_t mode, void *displayMode);
Result AdapterDisplayMode(Object *d3d, uint32_t adapter, void *displayMode);
Result CheckDeviceType(Object *d3d, uint32_t adapter, uint32_t type, uint32_t displayFormat, uint32_t backBufferFormat,
                       bool windowed);
Result CheckDeviceFormat(Object *d3d, uint32_t adapter, uint32_t type, uint32_t adapterFormat, uint32_t usage,
                         uint32_t resourceType, uint32_t format);
Result CheckMultiSampleType(Object *d3d, uint32_t adapter, uint32_t type, uint32_t format, bool windowed,
                            uint32_t multiSampleType);
Result CheckDepthStencilMatch(Object *d3d, uint32_t adapter, uint32_t type, uint32_t adapterFormat,
                              uint32_t renderTargetFormat, uint32_t depthStencilFormat);
Result DeviceCaps(Object *d3d, uint32_t adapter, uint32_t type, void *caps);
// The back buffer's size and format come back in `params` as the system resolved them.
Result CreateDevice(Object *d3d, uint32_t adapter, uint32_t type, SDL_Window *focus, uint32_t behaviour,
                    PresentParameters &params, Device **device);

void Release(Device *device);
Result TestCooperativeLevel(Device *device);
Result Reset(Device *device, PresentParameters &params);
// Rectangles are null or a RECT's bytes.
Result Present(Device *device, const void *sourceRect, const void *destRect);
// The whole back buffer in the largest rectangle of its shape centred in the window's client area, the rest of
// which is painted black.
Result PresentBetweenBars(Device *device, SDL_Window *window, uint32_t width, uint32_t height);
Result Clear(Device *device, uint32_t count, const void *rects, uint32_t flags, uint32_t colour, float z,
             uint32_t stencil);
Result BeginScene(Device *device);
Result EndScene(Device *device);
Result SetViewport(Device *device, const void *viewport);
Result SetTransform(Device *device, uint32_t which, const void *matrix);
Result SetMaterial(Device *device, const void *material);
Result SetLight(Device *device, uint32_t index, const void *light);
Result LightEnable(Device *device, uint32_t index, bool enable);
Result SetRenderState(Device *device, uint32_t state, uint32_t value);
Result SetTextureStageState(Device *device, uint32_t stage, uint32_t type, uint32_t value);
Result SetTexture(Device *device, uint32_t stage, Texture *texture);
Result SetVertexShader(Device *device, uint32_t fvf);
Result SetStreamSource(Device *device, VertexBuffer *buffer, uint32_t stride);
Result SetIndices(Device *device, IndexBuffer *buffer, uint32_t baseVertexIndex);
Result DrawPrimitive(Device *device, uint32_t type, uint32_t startVertex, uint32_t count);
Result DrawIndexedPrimitive(Device *device, uint32_t type, uint32_t minIndex, uint32_t vertices, uint32_t startIndex,
                            uint32_t count);
// The finished picture as 32-bit X8R8G8B8 rows: from the back buffer where it can be locked, from the window's
// place on the screen otherwise (a multisampled back buffer cannot be).
Result ReadPicture(Device *device, uint32_t width, uint32_t height, uint8_t *pixels, uint32_t pitch);

// Resources in the managed pool, which survive a Reset; each is filled by whole rows or byte ranges.
Result CreateTexture(Device *device, uint32_t width, uint32_t height, uint32_t levels, uint32_t format,
                     Texture **texture);
void Release(Texture *texture);
Result WriteTexture(Texture *texture, uint32_t level, const void *rect, const uint8_t *bits, uint32_t pitch,
                    uint32_t bytesPerPixel);
Result CreateVertexBuffer(Device *device, uint32_t length, uint32_t fvf, VertexBuffer **buffer);
void Release(VertexBuffer *buffer);
Result WriteVertices(VertexBuffer *buffer, uint32_t offset, uint32_t size, const uint8_t *bytes);
Result CreateIndexBuffer(Device *device, uint32_t length, uint32_t format, IndexBuffer **buffer);
void Release(IndexBuffer *buffer);
Result WriteIndices(IndexBuffer *buffer, uint32_t offset, uint32_t size, const uint8_t *bytes);

} // namespace SystemD3D8
