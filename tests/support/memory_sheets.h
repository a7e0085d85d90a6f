// Test support: a null Direct3D device and small synthetic surfaces whose pixels name their own origin, so a
// test can tell exactly which sheet rectangle landed where.
#pragma once

#include "platform/d3d8/null/null_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace testsupport {

// The pixel value of sheet `sheet` (1..3) at (x, y): every pixel of every sheet differs.
inline uint32_t SheetPixel(int sheet, int x, int y)
{
    return (static_cast<uint32_t>(sheet) << 18) | (static_cast<uint32_t>(y) << 9) | static_cast<uint32_t>(x);
}
// A value no sheet pixel has.
constexpr uint32_t kUntouched = 0xFFFFFF;

class CNullDeviceHolder {
public:
    CNullDeviceHolder()
    {
        d3d = Direct3DCreate8Null();
        D3DPRESENT_PARAMETERS params = {};
        params.Windowed = TRUE;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device);
    }
    ~CNullDeviceHolder()
    {
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
    }
    CNullDeviceHolder(const CNullDeviceHolder &) = delete;
    CNullDeviceHolder &operator=(const CNullDeviceHolder &) = delete;

    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
};

// A 32-bit surface filled by a function of the pixel position.
template <typename Fill>
IDirect3DSurface8 *MakeSurface(IDirect3DDevice8 *device, int width, int height, Fill fill)
{
    IDirect3DSurface8 *surface = nullptr;
    EXPECT_EQ(device->CreateImageSurface(width, height, D3DFMT_X8R8G8B8, &surface), D3D_OK);
    D3DLOCKED_RECT locked = {};
    EXPECT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < height; ++y) {
        uint32_t *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(locked.pBits) + y * locked.Pitch);
        for (int x = 0; x < width; ++x)
            row[x] = fill(x, y);
    }
    surface->UnlockRect();
    return surface;
}

inline IDirect3DSurface8 *MakeSheet(IDirect3DDevice8 *device, int sheet)
{
    return MakeSurface(device, 512, 512, [sheet](int x, int y) { return SheetPixel(sheet, x, y); });
}

inline IDirect3DSurface8 *MakeBlank(IDirect3DDevice8 *device, int width, int height)
{
    return MakeSurface(device, width, height, [](int, int) { return kUntouched; });
}

// All pixels of a 24- or 32-bit surface, row by row, as 0xRRGGBB.
inline std::vector<uint32_t> ReadPixels(IDirect3DSurface8 *surface)
{
    D3DSURFACE_DESC desc = {};
    surface->GetDesc(&desc);
    const UINT bytes = D3DFormatBytesPerPixel(desc.Format);
    std::vector<uint32_t> pixels(desc.Width * desc.Height);
    D3DLOCKED_RECT locked = {};
    if ((bytes != 3 && bytes != 4) || surface->LockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return pixels;
    for (UINT y = 0; y < desc.Height; ++y) {
        const uint8_t *row = static_cast<const uint8_t *>(locked.pBits) + y * locked.Pitch;
        for (UINT x = 0; x < desc.Width; ++x) {
            const uint8_t *p = row + x * bytes;
            pixels[y * desc.Width + x] = p[0] | (p[1] << 8) | (p[2] << 16);
        }
    }
    surface->UnlockRect();
    return pixels;
}

inline uint32_t PixelAt(IDirect3DSurface8 *surface, int x, int y)
{
    D3DSURFACE_DESC desc = {};
    surface->GetDesc(&desc);
    return ReadPixels(surface)[y * desc.Width + x];
}

// A 24-bit bottom-up BMP file whose pixel (x, y) is fill(x, y) as 0xRRGGBB.
template <typename Fill>
std::vector<uint8_t> MakeBmp(int width, int height, Fill fill)
{
    const int pitch = (width * 3 + 3) & ~3;
    const uint32_t imageSize = static_cast<uint32_t>(pitch * height);
    std::vector<uint8_t> bmp(54 + imageSize, 0);
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, imageSize);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = fill(x, y);
            uint8_t *p = &bmp[54 + (height - 1 - y) * pitch + x * 3];
            p[0] = static_cast<uint8_t>(v);
            p[1] = static_cast<uint8_t>(v >> 8);
            p[2] = static_cast<uint8_t>(v >> 16);
        }
    return bmp;
}

} // namespace testsupport
