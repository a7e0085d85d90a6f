// The OpenGL device's life: adapters from SDL, HAL only, loss and Reset with the default-pool rule, managed
// resources surviving a reset.
#include "support/gl_test_device.h"

#include "platform/d3d8/device_base.h"

namespace {

using testsupport::GLDeviceTest;
using testsupport::Near;

TEST_F(GLDeviceTest, AdaptersAndModesComeFromTheDisplays)
{
    ASSERT_GE(d3d->GetAdapterCount(), 1u);
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    EXPECT_GT(desktop.Width, 0u);
    EXPECT_TRUE(desktop.Format == D3DFMT_X8R8G8B8 || desktop.Format == D3DFMT_R5G6B5);
    ASSERT_GE(d3d->GetAdapterModeCount(0), 1u);
    D3DDISPLAYMODE mode{};
    EXPECT_EQ(d3d->EnumAdapterModes(0, 0, &mode), D3D_OK);
    // Valid mode indices run from 0 to the count minus 1, so the count itself is the first index
    // that must be refused.
    EXPECT_EQ(d3d->EnumAdapterModes(0, d3d->GetAdapterModeCount(0), &mode), D3DERR_INVALIDCALL);
    D3DADAPTER_IDENTIFIER8 id{};
    EXPECT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_NE(std::strstr(id.Driver, "OpenGL"), nullptr);
}

TEST_F(GLDeviceTest, OnlyTheHardwareDeviceTypeExists)
{
    D3DCAPS8 caps{};
    EXPECT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_GE(caps.MaxTextureWidth, 512u);
    // The reference device is refused with D3DERR_NOTAVAILABLE at all three places this test asks
    // for it: the caps, the type check and CreateDevice.
    EXPECT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE), D3D_OK);
    EXPECT_EQ(d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D16), D3D_OK);
    EXPECT_EQ(d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_NONE), D3D_OK);
    // The sample counts on offer are those up to GL's maximum: once one is refused, every larger one is too.
    bool refused = false;
    for (DWORD samples = 2; samples <= 16; ++samples) {
        const bool offered = d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                             static_cast<D3DMULTISAMPLE_TYPE>(samples)) == D3D_OK;
        EXPECT_FALSE(offered && refused) << samples << " samples";
        // The flag is updated after the check, so the first refused count does not fail itself.
        // With 2 offered, 3 refused and 4 offered, the loop fails at 4.
        refused = refused || !offered;
    }
    IDirect3DDevice8 *reference = nullptr;
    D3DPRESENT_PARAMETERS p = params;
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_REF, nullptr, 0, &p, &reference), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(reference, nullptr);
}

TEST_F(GLDeviceTest, LostDeviceResetsOnlyWithoutDefaultPoolResources)
{
    IDirect3DVertexBuffer8 *defaultPool = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(112, 0, 0x52, D3DPOOL_DEFAULT, &defaultPool), D3D_OK);
    // SimulateDeviceLoss is reached through CDeviceBase rather than the interface. Casting to a
    // reference throws std::bad_cast for a device of another class, where a pointer cast would
    // give null.
    dynamic_cast<CDeviceBase &>(*device).SimulateDeviceLoss();
    // Two codes for one state: TestCooperativeLevel says the device is ready for a Reset, while
    // Present just says it is lost.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS p = params;
    // The live default-pool buffer makes Reset fail, and the failed call must leave the device
    // still waiting for a reset. Releasing the buffer is the only thing that changes before the
    // same call succeeds.
    EXPECT_EQ(device->Reset(&p), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    defaultPool->Release();
    EXPECT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(GLDeviceTest, ManagedTextureDrawsAfterResetToANewSize)
{
    IDirect3DTexture8 *texture = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Rows are stepped in bytes by Pitch, which may exceed the 8 bytes that two texels take.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            reinterpret_cast<DWORD *>(static_cast<BYTE *>(locked.pBits) + i * locked.Pitch)[j] = 0xff4080c0;
    texture->UnlockRect(0);
    IDirect3DVertexBuffer8 *quad = nullptr;
    const float v[4][8] = {{-1, -1, 0.5f, 0, 0, -1, 0, 1},
                           {-1, 1, 0.5f, 0, 0, -1, 0, 0},
                           {1, -1, 0.5f, 0, 0, -1, 1, 1},
                           {1, 1, 0.5f, 0, 0, -1, 1, 0}};
    ASSERT_EQ(device->CreateVertexBuffer(sizeof(v), 0, 0x112, D3DPOOL_MANAGED, &quad), D3D_OK);
    BYTE *bits = nullptr;
    quad->Lock(0, 0, &bits, 0);
    std::memcpy(bits, v, sizeof(v));
    quad->Unlock();
    // Sets the state it depends on at each call, because a Direct3D Reset puts render states and
    // bindings back to their defaults. The texture and vertex buffer are not refilled, so the
    // second draw shows that their contents survived.
    auto draw = [&] {
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
        device->BeginScene();
        device->SetTexture(0, texture);
        device->SetStreamSource(0, quad, 32);
        device->SetVertexShader(0x112);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        device->EndScene();
    };
    draw();
    ASSERT_TRUE(Near(Pixel(10, 10), {0x40, 0x80, 0xc0}, 0));
    D3DPRESENT_PARAMETERS p = params;
    p.BackBufferWidth = 32;
    p.BackBufferHeight = 16;
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    draw();
    // (31, 15) is the last pixel of the 32 x 16 back buffer, so the quad must reach the far corner
    // of the new size.
    EXPECT_TRUE(Near(Pixel(31, 15), {0x40, 0x80, 0xc0}, 0));
    IDirect3DSurface8 *back = nullptr;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 32u);
    EXPECT_EQ(desc.Height, 16u);
    back->Release();
    quad->Release();
    texture->Release();
}

} // namespace

namespace {

TEST_F(GLDeviceTest, MultisampledDeviceSmoothsEdges)
{
    if (d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_4_SAMPLES) != D3D_OK)
        GTEST_SKIP() << "no 4-sample multisampling";
    // The new device goes into the same member, so the old one is released first; overwriting the
    // pointer would lose its reference.
    SAFE_RELEASE(device);
    D3DPRESENT_PARAMETERS p = params;
    p.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &p, &device), D3D_OK);
    // A white triangle over the lower-left half of the view: its diagonal crosses pixel centres' neighbours.
    const float v[3][8] = {
        {-1, -1, 0.5f, 0, 0, -1, 0, 0}, {-1, 1, 0.5f, 0, 0, -1, 0, 0}, {1, -1, 0.5f, 0, 0, -1, 0, 0}};
    IDirect3DVertexBuffer8 *triangle = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof(v), 0, 0x112, D3DPOOL_MANAGED, &triangle), D3D_OK);
    BYTE *bits = nullptr;
    triangle->Lock(0, 0, &bits, 0);
    std::memcpy(bits, v, sizeof(v));
    triangle->Unlock();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
    device->BeginScene();
    device->SetStreamSource(0, triangle, 32);
    device->SetVertexShader(0x112);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    device->EndScene();
    // y counts downwards: (10, 50) lies inside the triangle and (50, 10) beyond the diagonal, both
    // well away from the edge, so they must be exact.
    EXPECT_TRUE(Near(Pixel(10, 50), {255, 255, 255}, 0));
    EXPECT_TRUE(Near(Pixel(50, 10), {0, 0, 0}, 0));
    // Along the diagonal some pixels are partly covered: neither black nor white.
    int between = 0;
    // The edge runs from the top left corner to the bottom right, so the pixels with x equal to y
    // follow it.
    for (int x = 0; x < 64; ++x) {
        const int r = Pixel(x, x).r;
        between += r > 0 && r < 255;
    }
    // With one sample per pixel each would be wholly white or black and the count would be 0. More
    // than a quarter of the 64 must be mixed.
    EXPECT_GT(between, 16);
    triangle->Release();
}

} // namespace
