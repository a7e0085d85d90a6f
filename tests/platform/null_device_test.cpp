// The null Direct3D backend: adapter and modes, device creation, Direct3D 8 state defaults, bindings,
// draw checks, device loss and Reset with the default-pool rule.
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testsupport::CNullDeviceHolder;

// Exercises the null Direct3D backend from adapter queries through device creation, state, binding
// and drawing to device loss and reset. Tests work through the Direct3D 8 interfaces and use this
// cast for what those lack, such as the draw count, the last draw and a simulated loss. The cast
// is unchecked, so it may be given nothing but a null backend device. Reference counts matter
// throughout, since bindings hold resources and default-pool resources block a reset.
CNullDevice *Null(IDirect3DDevice8 *device) { return static_cast<CNullDevice *>(device); }

TEST(NullDirect3DTest, OneAdapterWhoseModesCanAllMakeADevice)
{
    IDirect3D8 *d3d = Direct3DCreate8Null();
    ASSERT_NE(d3d, nullptr);
    EXPECT_EQ(d3d->GetAdapterCount(), 1u);
    ASSERT_GT(d3d->GetAdapterModeCount(0), 0u);
    D3DDISPLAYMODE mode = {};
    // Mode indices start at 0, so the count itself is the first index past the end.
    EXPECT_EQ(d3d->EnumAdapterModes(0, d3d->GetAdapterModeCount(0), &mode), D3DERR_INVALIDCALL);
    // An adapter that does not exist has no modes, which is reported as a count of zero because
    // this call has no error result.
    EXPECT_EQ(d3d->GetAdapterModeCount(1), 0u);
    for (UINT i = 0; i < d3d->GetAdapterModeCount(0); ++i) {
        ASSERT_EQ(d3d->EnumAdapterModes(0, i, &mode), D3D_OK);
        EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, mode.Format, mode.Format, FALSE), D3D_OK);
        // Windowed stays zero, so this asks for a full-screen device, which needs its size and
        // format given. Each listed mode has to produce a device whose back buffer matches it
        // exactly.
        D3DPRESENT_PARAMETERS params = {};
        params.BackBufferWidth = mode.Width;
        params.BackBufferHeight = mode.Height;
        params.BackBufferFormat = mode.Format;
        params.EnableAutoDepthStencil = TRUE;
        params.AutoDepthStencilFormat = D3DFMT_D16;
        IDirect3DDevice8 *device = nullptr;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device), D3D_OK);
        IDirect3DSurface8 *back = nullptr;
        ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        D3DSURFACE_DESC desc = {};
        back->GetDesc(&desc);
        EXPECT_EQ(desc.Width, mode.Width);
        EXPECT_EQ(desc.Height, mode.Height);
        EXPECT_EQ(desc.Format, mode.Format);
        // GetBackBuffer handed out a reference, which has to go back before the device is
        // released.
        back->Release();
        device->Release();
    }
    d3d->Release();
}

TEST(NullDirect3DTest, WindowedDeviceWithoutSizeGetsTheClientAreaAndDesktopFormat)
{
    CNullDeviceHolder holder;
    ASSERT_NE(holder.device, nullptr);
    IDirect3DSurface8 *back = nullptr;
    ASSERT_EQ(holder.device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    D3DSURFACE_DESC desc = {};
    back->GetDesc(&desc);
    // The size is that of the window's client area, and the format below is that of the desktop,
    // because a windowed device without a size takes both from its surroundings.
    EXPECT_EQ(desc.Width, 800u);
    EXPECT_EQ(desc.Height, 580u);
    D3DDISPLAYMODE desktop = {};
    holder.d3d->GetAdapterDisplayMode(0, &desktop);
    EXPECT_EQ(desc.Format, desktop.Format);
    back->Release();
    EXPECT_EQ(holder.device->TestCooperativeLevel(), D3D_OK);
}

TEST(NullDirect3DTest, BadCreationRequestsAreRefused)
{
    IDirect3D8 *d3d = Direct3DCreate8Null();
    // All zeros means full screen with a width and height of 0. There is no client area to fall
    // back on in that mode, so the request is refused.
    D3DPRESENT_PARAMETERS fullScreenWithoutSize = {};
    D3DPRESENT_PARAMETERS badDepth = {};
    badDepth.Windowed = TRUE;
    badDepth.EnableAutoDepthStencil = TRUE;
    // This is a colour format, which cannot serve as a depth buffer, although the rest of the
    // request is a valid windowed one.
    badDepth.AutoDepthStencilFormat = D3DFMT_X8R8G8B8;
    IDirect3DDevice8 *device = nullptr;
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &fullScreenWithoutSize, &device), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &badDepth, &device), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->CreateDevice(1, D3DDEVTYPE_HAL, nullptr, 0, &badDepth, &device), D3DERR_INVALIDCALL);
    // The pointer started as null and must still be null after the refusals, so a caller cannot
    // mistake a failed creation for a device.
    EXPECT_EQ(device, nullptr);
    d3d->Release();
}

// Pairs a render state with the value a new device must report for it.
struct RenderStateCase {
    D3DRENDERSTATETYPE state;
    DWORD value;
};

TEST(NullDeviceTest, NewDeviceHasDirect3D8Defaults)
{
    CNullDeviceHolder holder;
    IDirect3DDevice8 *device = holder.device;
    const RenderStateCase cases[] = {
        {D3DRS_ZENABLE, D3DZB_FALSE},
        {D3DRS_FILLMODE, D3DFILL_SOLID},
        {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRS_ZWRITEENABLE, TRUE},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
        {D3DRS_ALPHABLENDENABLE, FALSE},
        {D3DRS_LIGHTING, TRUE},
        {D3DRS_AMBIENT, 0},
        {D3DRS_TEXTUREFACTOR, 0xffffffff},
        {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRS_SPECULARENABLE, FALSE},
        {D3DRS_COLORVERTEX, TRUE},
    };
    for (const RenderStateCase &c : cases) {
        // The filler matches none of the expected values, so a getter that reports success without
        // writing is caught even where the default is 0.
        DWORD value = 0xdeadbeef;
        EXPECT_EQ(device->GetRenderState(c.state, &value), D3D_OK);
        EXPECT_EQ(value, c.value) << "render state " << c.state;
    }

    struct StageCase {
        DWORD stage;
        D3DTEXTURESTAGESTATETYPE type;
        DWORD value;
    };
    // Stage 0 modulates and stage 1 is off, so a new device uses one texture stage. The texture
    // coordinate index defaults to the stage's own number, which is why stage 3 expects 3.
    const StageCase stages[] = {
        {0, D3DTSS_COLOROP, D3DTOP_MODULATE},   {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
        {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}, {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
        {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},   {0, D3DTSS_COLORARG2, D3DTA_CURRENT},
        {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},   {0, D3DTSS_MINFILTER, D3DTEXF_POINT},
        {0, D3DTSS_MAGFILTER, D3DTEXF_POINT},   {0, D3DTSS_MIPFILTER, D3DTEXF_NONE},
        {3, D3DTSS_TEXCOORDINDEX, 3},           {0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
    };
    for (const StageCase &c : stages) {
        DWORD value = 0xdeadbeef;
        EXPECT_EQ(device->GetTextureStageState(c.stage, c.type, &value), D3D_OK);
        EXPECT_EQ(value, c.value) << "stage " << c.stage << " state " << c.type;
    }

    // The matrix starts as all zeros, so the ones on the diagonal can only come from the device.
    D3DMATRIX world = {};
    EXPECT_EQ(device->GetTransform(D3DTS_WORLD, &world), D3D_OK);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(world.m[r][c], r == c ? 1.0f : 0.0f);
    D3DVIEWPORT8 viewport = {};
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 800u);
    EXPECT_EQ(viewport.Height, 580u);
    EXPECT_EQ(viewport.MaxZ, 1.0f);
}

TEST(NullDeviceTest, StatesRoundTripAndOutOfRangeOnesAreRefused)
{
    CNullDeviceHolder holder;
    IDirect3DDevice8 *device = holder.device;
    DWORD value = 0;
    EXPECT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    device->GetRenderState(D3DRS_LIGHTING, &value);
    EXPECT_EQ(value, static_cast<DWORD>(FALSE));
    // The limit constants here and in the next call are one past the last valid state and stage,
    // so these are the smallest values that must be refused.
    EXPECT_EQ(device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(D3DRS_MAX_STATE), 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTextureStageState(D3DTSS_MAX_STAGES, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);
    const D3DMATRIX any = {};
    // The number 1 names no Direct3D 8 transform; the view transform is the first, at 2.
    EXPECT_EQ(device->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(1), &any), D3DERR_INVALIDCALL);

    D3DLIGHT8 light = {};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {0.5f, 0.25f, 1, 0};
    light.Direction = {2, -2, 5};
    // A light that was never set cannot be read. The refused call must also leave the structure
    // alone, because the next line sets the light from it and the green value of 0.25 is checked
    // afterwards.
    EXPECT_EQ(device->GetLight(0, &light), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->SetLight(0, &light), D3D_OK);
    D3DLIGHT8 back = {};
    ASSERT_EQ(device->GetLight(0, &back), D3D_OK);
    EXPECT_EQ(back.Diffuse.g, 0.25f);
    // Starts as TRUE so that the FALSE below must have been written. Setting a light does not
    // switch it on.
    BOOL enabled = TRUE;
    device->GetLightEnable(0, &enabled);
    EXPECT_EQ(enabled, FALSE);
    // A light enabled before it was set gets the default white light along +z.
    EXPECT_EQ(device->LightEnable(2, TRUE), D3D_OK);
    ASSERT_EQ(device->GetLight(2, &back), D3D_OK);
    EXPECT_EQ(back.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(back.Diffuse.r, 1.0f);
    EXPECT_EQ(back.Direction.z, 1.0f);
    // Zero is not a light type, so the otherwise valid light is refused.
    light.Type = static_cast<D3DLIGHTTYPE>(0);
    EXPECT_EQ(device->SetLight(1, &light), D3DERR_INVALIDCALL);
}

TEST(NullDeviceTest, BoundResourcesStayAliveWhileBound)
{
    CNullDeviceHolder holder;
    IDirect3DDevice8 *device = holder.device;
    IDirect3DTexture8 *texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    device->SetTexture(0, texture);
    // Three references: one from creation, one held by the texture stage and the one just added.
    // The two releases that follow give up the test's own, leaving the binding as the sole owner.
    EXPECT_EQ(texture->AddRef(), 3u);
    texture->Release();
    texture->Release();
    IDirect3DBaseTexture8 *bound = nullptr;
    ASSERT_EQ(device->GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, static_cast<IDirect3DBaseTexture8 *>(texture));
    // GetTexture added a reference for the caller, so the count was 2 and returns to the binding's
    // 1.
    EXPECT_EQ(bound->Release(), 1u);
    // Unbinding drops the last reference, so neither texture pointer may be used after this.
    device->SetTexture(0, nullptr);
}

TEST(NullDeviceTest, DrawsAreAcceptedOnlyInsideTheBoundBuffer)
{
    CNullDeviceHolder holder;
    IDirect3DDevice8 *device = holder.device;
    IDirect3DVertexBuffer8 *buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(128, 0, 0x112, D3DPOOL_MANAGED, &buffer), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL); // nothing bound
    // A stride of 32 bytes divides the 128-byte buffer into four vertices, the limit for the draws
    // below.
    device->SetStreamSource(0, buffer, 32);
    device->SetVertexShader(0x112);
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    // Scenes do not nest: a second begin is refused until the first has ended, and a second end is
    // refused further down.
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);

    struct DrawCase {
        D3DPRIMITIVETYPE type;
        UINT start;
        UINT count;
        HRESULT expected;
    };
    // A strip of n triangles uses n + 2 vertices, a triangle list 3n and a line list 2n. So two
    // listed triangles need six of the four vertices, while one line from vertex 1 uses 1 and 2.
    // The start of 0xffffffff plus four vertices wraps to 3 in 32 bits and would pass a check on
    // the plain sum.
    const DrawCase cases[] = {
        {D3DPT_TRIANGLESTRIP, 0, 2, D3D_OK},             // exactly the four vertices
        {D3DPT_TRIANGLESTRIP, 1, 2, D3DERR_INVALIDCALL}, // one past the end
        {D3DPT_TRIANGLELIST, 0, 1, D3D_OK},
        {D3DPT_TRIANGLELIST, 0, 2, D3DERR_INVALIDCALL},
        {D3DPT_LINELIST, 1, 1, D3D_OK},
        {D3DPT_TRIANGLESTRIP, 0xffffffffu, 2, D3DERR_INVALIDCALL},
        {static_cast<D3DPRIMITIVETYPE>(0), 0, 1, D3DERR_INVALIDCALL},
    };
    UINT accepted = 0;
    for (const DrawCase &c : cases) {
        EXPECT_EQ(device->DrawPrimitive(c.type, c.start, c.count), c.expected) << c.type << " " << c.start;
        accepted += c.expected == D3D_OK;
    }
    // Refused draws are not counted, nor do they replace the last draw: it is still the line list,
    // although two refused cases come after it.
    EXPECT_EQ(Null(device)->DrawCount(), accepted);
    EXPECT_EQ(Null(device)->LastDraw().type, D3DPT_LINELIST);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    buffer->Release();
}

TEST(NullDeviceTest, IndexedDrawsAreRefusedWhenAnIndexNamesAVertexOutsideTheBuffer)
{
    CNullDeviceHolder holder;
    IDirect3DDevice8 *device = holder.device;
    IDirect3DVertexBuffer8 *vertices = nullptr;
    IDirect3DIndexBuffer8 *indices = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(4 * 12, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vertices), D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
    // Four vertices of 12 bytes each, three floats for a position, so the valid vertex numbers are
    // 0 to 3.
    device->SetStreamSource(0, vertices, 12);
    device->SetIndices(indices, 0);
    struct Case {
        WORD lastIndex;
        UINT baseVertex;
        UINT startIndex;
        UINT primitives;
        HRESULT expected;
    };
    // Two triangles read all six indices, and the largest one plus the base vertex must stay below
    // 4: 3 + 0 passes, 3 + 1 does not. Only the indices a draw really uses are checked. In the
    // last row the start of 1 plus six indices ends at 7, past the six in the buffer.
    const Case cases[] = {
        {3, 0, 0, 2, D3D_OK},
        {4, 0, 0, 2, D3DERR_INVALIDCALL}, // index 4 of a four-vertex buffer
        {3, 1, 0, 2, D3DERR_INVALIDCALL}, // the base vertex pushes index 3 out
        {4, 0, 0, 1, D3D_OK},             // the bad index is not among the three used
        {3, 0, 1, 2, D3DERR_INVALIDCALL}, // seven indices from a buffer of six
    };
    for (const Case &c : cases) {
        BYTE *data = nullptr;
        ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
        // The case's index comes last, so it belongs to the second triangle and a draw of one
        // triangle does not reach it.
        const WORD list[6] = {0, 1, 2, 2, 1, c.lastIndex};
        std::memcpy(data, list, sizeof(list));
        indices->Unlock();
        // In Direct3D 8 the base vertex is set along with the index buffer and not passed to the
        // draw, so the buffer is bound again for each case.
        device->SetIndices(indices, c.baseVertex);
        EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, c.startIndex, c.primitives), c.expected)
            << c.lastIndex << " base " << c.baseVertex << " start " << c.startIndex;
    }
    // Unbinding gives up the device's references, so that the two releases below are the last
    // ones.
    device->SetIndices(nullptr, 0);
    device->SetStreamSource(0, nullptr, 0);
    indices->Release();
    vertices->Release();
}

TEST(NullDeviceTest, ResetNeedsEveryDefaultPoolResourceReleasedAndKeepsManagedOnes)
{
    CNullDeviceHolder holder;
    IDirect3DDevice8 *device = holder.device;
    IDirect3DVertexBuffer8 *managed = nullptr;
    IDirect3DVertexBuffer8 *defaultPool = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(16, 0, 0, D3DPOOL_MANAGED, &managed), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(16, 0, 0, D3DPOOL_DEFAULT, &defaultPool), D3D_OK);
    BYTE *data = nullptr;
    ASSERT_EQ(managed->Lock(0, 0, &data, 0), D3D_OK);
    // A marker for the check after the reset that managed memory was kept. It is written before
    // the loss, as is the lighting change that the reset has to undo.
    data[5] = 42;
    managed->Unlock();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);

    Null(device)->SimulateDeviceLoss();
    // The two calls report the loss differently: this one says the device is ready to be reset,
    // while Present says only that it is lost.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);

    D3DPRESENT_PARAMETERS params = {};
    params.Windowed = TRUE;
    params.BackBufferWidth = 640;
    params.BackBufferHeight = 480;
    // The default-pool buffer is still held, so the reset is refused and the device goes on
    // waiting for one. Once the buffer is released the same parameters succeed, so a failed reset
    // can be retried. The managed buffer stays held throughout and does not block it.
    EXPECT_EQ(device->Reset(&params), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    defaultPool->Release();
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // The state starts over; the managed buffer keeps its content.
    DWORD lighting = 0;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, static_cast<DWORD>(TRUE));
    ASSERT_EQ(managed->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(data[5], 42);
    managed->Unlock();
    IDirect3DSurface8 *back = nullptr;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    D3DSURFACE_DESC desc = {};
    back->GetDesc(&desc);
    // The back buffer was made anew at the size given to the reset.
    EXPECT_EQ(desc.Width, 640u);
    back->Release();
    managed->Release();
}

TEST(NullDeviceTest, ResourcesOutlivingTheDeviceFindItGone)
{
    IDirect3D8 *d3d = Direct3DCreate8Null();
    D3DPRESENT_PARAMETERS params = {};
    params.Windowed = TRUE;
    IDirect3DDevice8 *device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device), D3D_OK);
    IDirect3DTexture8 *texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &texture), D3D_OK);
    IDirect3DDevice8 *owner = nullptr;
    ASSERT_EQ(texture->GetDevice(&owner), D3D_OK);
    EXPECT_EQ(owner, device);
    // GetDevice added a reference to the device. It must be returned here, or the release on the
    // next line would not be the last and the device would live on.
    owner->Release();
    device->Release();
    // The texture does not keep its device alive, so once the device is gone it has to answer with
    // an error. It also clears the caller's pointer, which until now still held the address of the
    // destroyed device.
    EXPECT_EQ(texture->GetDevice(&owner), D3DERR_INVALIDCALL);
    EXPECT_EQ(owner, nullptr);
    texture->Release();
    d3d->Release();
}

} // namespace
