// Test support: a Direct3D device over OpenGL (SDL's offscreen driver in ctest) and pixel reads of its back buffer.
#pragma once

#include "platform/d3d8/d3d8.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testsupport {

// Gives each test a fresh Direct3D device and reads single pixels of its back buffer, to be
// compared within a tolerance. SetUp obtains the interface and then the device from it, and
// TearDown releases both; in between, tests and derived fixtures share the two pointers. A fixture
// that needs a size other than 64 x 64 overrides SetUp and calls CreateDevice itself.
struct Rgb {
    int r, g, b;
};

class GLDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { CreateDevice(64, 64); }
    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, so either pointer may still be null
        // here.
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
    }

    // A failed ASSERT leaves only this function, so a caller that goes on to use `device` has to
    // check it for null first.
    void CreateDevice(UINT width, UINT height)
    {
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr) << "no OpenGL context through SDL (is SDL_VIDEODRIVER=offscreen and Mesa's EGL there?)";
        params = {};
        params.Windowed = TRUE;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.BackBufferWidth = width;
        params.BackBufferHeight = height;
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
        params.EnableAutoDepthStencil = TRUE;
        params.AutoDepthStencilFormat = D3DFMT_D16;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device), D3D_OK);
    }

    // The back buffer's pixel at column x, row y (rows counted from the top).
    Rgb Pixel(int x, int y)
    {
        IDirect3DSurface8 *back = nullptr;
        EXPECT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        D3DLOCKED_RECT locked{};
        // Stays at -1, which no real channel can hold, when the back buffer cannot be locked.
        Rgb rgb{-1, -1, -1};
        if (back && SUCCEEDED(back->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            DWORD value = 0;
            std::memcpy(&value, static_cast<BYTE *>(locked.pBits) + y * locked.Pitch + x * 4, 4);
            // X8R8G8B8 keeps red in bits 16 to 23: 0x00FF8000 gives (255, 128, 0).
            rgb = {static_cast<int>((value >> 16) & 255), static_cast<int>((value >> 8) & 255),
                   static_cast<int>(value & 255)};
            back->UnlockRect();
        }
        // GetBackBuffer added a reference, which is given back even when the lock failed.
        SAFE_RELEASE(back);
        return rgb;
    }

    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    D3DPRESENT_PARAMETERS params = {};
};

// Each channel is judged separately and the limit is inclusive: with tolerance 2, an expected 100
// accepts 98 to 102.
inline ::testing::AssertionResult Near(const Rgb &actual, const Rgb &expected, int tolerance)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not within " << tolerance << " of (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ")";
}

} // namespace testsupport
