// Presenting into a window of SDL's offscreen driver: the picture fills a window of its own shape and keeps its
// shape, between black bars, in a window of another.
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/gl/gl_api.h"
#include "platform/win32/win32_ui.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Probe {
    int x, y;
    bool picture; // the picture's red, else a black bar
};

class GLPresent : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In the frame's order: Direct3D and its adapters first, which settles the GL context's kind before
        // the window that will show it is made.
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DADAPTER_IDENTIFIER8 adapter = {};
        ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &adapter), D3D_OK);
        WNDCLASSA windowClass = {0, DefWindowProcA, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Present"};
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window = CreateWindowExA(0, "Present", "test", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
        if (window && IsWindow(window))
            DestroyWindow(window);
    }
    // Presents a red picture of the given size and reads the window's pixels where the probes lie (rows from the
    // top).
    void PresentAndProbe(UINT width, UINT height, const std::vector<Probe> &probes)
    {
        D3DPRESENT_PARAMETERS params = {};
        params.Windowed = TRUE;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.BackBufferWidth = width;
        params.BackBufferHeight = height;
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
        params.hDeviceWindow = window;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, 0, &params, &device), D3D_OK);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(255, 0, 0), 1.0f, 0), D3D_OK);
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        for (const Probe &probe : probes) {
            GLubyte rgba[4] = {};
            glReadPixels(probe.x, 300 - 1 - probe.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            EXPECT_EQ(rgba[0], probe.picture ? 255 : 0) << probe.x << "," << probe.y;
            EXPECT_EQ(rgba[1], 0) << probe.x << "," << probe.y;
        }
    }

    HWND window = nullptr;
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
};

TEST_F(GLPresent, PictureOfTheWindowsShapeFillsIt)
{
    PresentAndProbe(200, 150, {{0, 0, true}, {399, 299, true}, {200, 150, true}});
}

TEST_F(GLPresent, SquarePictureStandsBetweenBarsAtTheSides)
{
    // 300 x 300 in the middle of 400 x 300: bars 50 pixels wide.
    PresentAndProbe(
        200, 200,
        {{10, 150, false}, {48, 150, false}, {52, 10, true}, {347, 290, true}, {351, 150, false}, {390, 150, false}});
}

TEST_F(GLPresent, WidePictureStandsBetweenBarsAtTopAndBottom)
{
    // 400 x 200 in the middle of 400 x 300: bars 50 pixels high.
    PresentAndProbe(
        400, 200,
        {{200, 10, false}, {200, 48, false}, {10, 52, true}, {390, 247, true}, {200, 251, false}, {200, 290, false}});
}

} // namespace
