// Screenshots of the scene from the device's back buffer.
#include "shell/screenshot.h"

#include "display/frame_plan.h"
#include "platform/image/png_writer.h"

// Draws a fresh frame before reading the back buffer, since presenting may leave its contents
// undefined; GetBackBuffer adds a reference, so Release follows whether or not the PNG was
// written.
bool SaveScreenshot(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene, const char *path)
{
    DrawGameFrame(device, game, scene);
    IDirect3DSurface8 *backBuffer = nullptr;
    if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)))
        return false;
    const bool written = WriteSurfacePng(backBuffer, nullptr, path);
    backBuffer->Release();
    return written;
}
