// The LCD composition of one tick at its most expensive: the blank background, all 47 sprites lit or fading,
// and three score digits, copied between 512 x 512 memory sheets.
#include "display/lcd_compositor.h"
#include "game/lcd_panel.h"
#include "platform/d3d8/null/null_device.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

IDirect3DSurface8 *MakeSheet(IDirect3DDevice8 *device)
{
    IDirect3DTexture8 *texture = nullptr;
    device->CreateTexture(512, 512, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture);
    IDirect3DSurface8 *surface = nullptr;
    texture->GetSurfaceLevel(0, &surface);
    texture->Release();
    return surface;
}

void BM_LcdComposition(benchmark::State &state)
{
    // The panel reads and writes x04.dat; keep it out of the source tree.
    const std::filesystem::path previous = std::filesystem::current_path();
    char pattern[] = "/tmp/eggcatch-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    std::filesystem::current_path(folder);

    IDirect3D8 *d3d = Direct3DCreate8Null();
    D3DPRESENT_PARAMETERS params = {};
    params.Windowed = TRUE;
    IDirect3DDevice8 *device = nullptr;
    d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device);
    IDirect3DSurface8 *sheets[3] = {MakeSheet(device), MakeSheet(device), MakeSheet(device)};
    IDirect3DSurface8 *lcd = MakeSheet(device);
    {
        CLcdPanel panel;
        CLcdCompositor compositor(sheets[0], sheets[1], sheets[2], lcd);
        int tick = 0;
        for (auto _ : state) {
            // Every sprite lit on even ticks and fading on odd ones, so both paths are timed.
            for (int slot = 0; slot < LcdSlot::Count; ++slot) {
                if (tick % 2 == 0)
                    panel.SwitchOn(slot);
                else
                    panel.SwitchOff(slot);
            }
            panel.TakePicture();
            panel.ShowNumber(123);
            compositor.Compose(device, panel);
            ++tick;
        }
    }
    for (IDirect3DSurface8 *s : sheets)
        s->Release();
    lcd->Release();
    device->Release();
    d3d->Release();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LcdComposition);

} // namespace
