// Writes to a texture's surface (LockRect, CopyRects) reach the GL copy before the next draw that uses it, and
// the GL device keeps Direct3D's pixel centres, filtering, culling and blending.
#include "platform/d3d8/gl/gl_mirrors.h"
#include "support/gl_test_device.h"

#include <cstring>

#include <vector>

namespace {

using testsupport::GLDeviceTest;
using testsupport::Near;
using testsupport::Rgb;

struct TexVertex {
    float x, y, z, nx, ny, nz, u, v;
};

class GLTextureTest : public GLDeviceTest {
protected:
    void SetUp() override
    {
        GLDeviceTest::SetUp();
        // Unlit, colour straight from the texture, no depth test: the drawn pixels are the texels.
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
        ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
        Fill(texture, {0, 0, 4, 4}, 0xff102030);
    }
    void TearDown() override
    {
        SAFE_RELEASE(quad);
        SAFE_RELEASE(texture);
        GLDeviceTest::TearDown();
    }

    static void Fill(IDirect3DTexture8 *target, RECT r, DWORD colour)
    {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(target->LockRect(0, &locked, &r, 0), D3D_OK);
        for (LONG y = 0; y < r.bottom - r.top; ++y)
            for (LONG x = 0; x < r.right - r.left; ++x)
                std::memcpy(static_cast<BYTE *>(locked.pBits) + y * locked.Pitch + x * 4, &colour, 4);
        target->UnlockRect(0);
    }

    // Draws a quad over clip-space x0..x1, y0..y1 with the whole texture (vertex order as the game's quads).
    void DrawQuad(float x0, float y0, float x1, float y1, bool clockwise = true)
    {
        TexVertex v[4] = {{x0, y0, 0.5f, 0, 0, -1, 0, 1},
                          {x0, y1, 0.5f, 0, 0, -1, 0, 0},
                          {x1, y0, 0.5f, 0, 0, -1, 1, 1},
                          {x1, y1, 0.5f, 0, 0, -1, 1, 0}};
        if (!clockwise)
            std::swap(v[1], v[2]);
        if (!quad) {
            ASSERT_EQ(device->CreateVertexBuffer(sizeof(v), 0, 0x112, D3DPOOL_MANAGED, &quad), D3D_OK);
        }
        BYTE *bits = nullptr;
        ASSERT_EQ(quad->Lock(0, 0, &bits, 0), D3D_OK);
        std::memcpy(bits, v, sizeof(v));
        quad->Unlock();
        device->SetTexture(0, texture);
        device->SetStreamSource(0, quad, sizeof(TexVertex));
        device->SetVertexShader(0x112);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    }

    void Frame(float x0 = -1, float y0 = -1, float x1 = 1, float y1 = 1)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
        device->BeginScene();
        DrawQuad(x0, y0, x1, y1);
        device->EndScene();
    }

    IDirect3DTexture8 *texture = nullptr;
    IDirect3DVertexBuffer8 *quad = nullptr;
};

// The 64 x 64 view shows the 4 x 4 texture as 16 x 16 blocks; (8 + 16 i, 8 + 16 j) is the middle of texel (i, j).
TEST_F(GLTextureTest, LockRectWriteShowsInTheNextDraw)
{
    Frame();
    ASSERT_TRUE(Near(Pixel(40, 8), {0x10, 0x20, 0x30}, 0));
    Fill(texture, {2, 0, 3, 1}, 0xffff8000);
    Frame();
    EXPECT_TRUE(Near(Pixel(40, 8), {255, 128, 0}, 0));
    EXPECT_TRUE(Near(Pixel(24, 8), {0x10, 0x20, 0x30}, 0)) << "only the written texel changes";
    EXPECT_TRUE(Near(Pixel(40, 24), {0x10, 0x20, 0x30}, 0));
}

TEST_F(GLTextureTest, CopyRectsIntoTheLevelSurfaceShowsInTheNextDraw)
{
    Frame(); // the texture is on the GPU before the copy
    IDirect3DTexture8 *sheet = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &sheet), D3D_OK);
    Fill(sheet, {0, 0, 4, 4}, 0xff00ff00);
    IDirect3DSurface8 *from = nullptr, *to = nullptr;
    sheet->GetSurfaceLevel(0, &from);
    texture->GetSurfaceLevel(0, &to);
    const RECT source = {0, 0, 2, 1};
    const POINT place = {1, 3};
    ASSERT_EQ(device->CopyRects(from, &source, 1, to, &place), D3D_OK);
    Frame();
    EXPECT_TRUE(Near(Pixel(24, 56), {0, 255, 0}, 0));
    EXPECT_TRUE(Near(Pixel(40, 56), {0, 255, 0}, 0));
    EXPECT_TRUE(Near(Pixel(8, 56), {0x10, 0x20, 0x30}, 0));
    EXPECT_TRUE(Near(Pixel(56, 56), {0x10, 0x20, 0x30}, 0));
    EXPECT_TRUE(Near(Pixel(24, 40), {0x10, 0x20, 0x30}, 0));
    from->Release();
    to->Release();
    sheet->Release();
}

// Direct3D samples pixels at their integer corners: the quad over the left half covers exactly columns 0..31.
TEST_F(GLTextureTest, HalfViewQuadCoversExactlyHalfThePixels)
{
    Frame(-1, -1, 0, 0);
    EXPECT_TRUE(Near(Pixel(31, 32), {0x10, 0x20, 0x30}, 0));
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(Pixel(31, 31), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(Pixel(0, 63), {0x10, 0x20, 0x30}, 0));
}

TEST_F(GLTextureTest, LinearFilterBlendsNeighbouringTexelsAndPointDoesNot)
{
    Fill(texture, {0, 0, 2, 4}, 0xff000000);
    Fill(texture, {2, 0, 4, 4}, 0xffffffff);
    Frame();
    // Column 31 lies in texel 1 (black), right next to the white texel 2.
    EXPECT_TRUE(Near(Pixel(31, 8), {0, 0, 0}, 0));
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    Frame();
    // Linear: column 31 is 0.5 texel left of the edge at 32 ... sampled at 31 / 16 = 1.9375 texels: weight 0.4375.
    EXPECT_TRUE(Near(Pixel(31, 8), {112, 112, 112}, 3));
}

TEST_F(GLTextureTest, CounterClockwiseFacesAreCulledByDefault)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
    device->BeginScene();
    DrawQuad(-1, -1, 1, 1, false);
    device->EndScene();
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 0}, 0));
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->BeginScene();
    DrawQuad(-1, -1, 1, 1, false);
    device->EndScene();
    EXPECT_TRUE(Near(Pixel(32, 32), {0x10, 0x20, 0x30}, 0));
}

struct BlendCase {
    const char *name;
    D3DBLEND source, destination;
    DWORD texel;
    D3DCOLOR background;
    Rgb expected;
};
// The shadow multiplies the background by its colour; the name entry adds its colour times itself.
const BlendCase kBlends[] = {
    {"shadow: zero, source colour", D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0xff808040, 0xffc8641e, {100, 50, 8}},
    {"name entry: source colour, one", D3DBLEND_SRCCOLOR, D3DBLEND_ONE, 0xff808040, 0xff102030, {80, 96, 64}},
    {"frame: source alpha, inverse source alpha",
     D3DBLEND_SRCALPHA,
     D3DBLEND_INVSRCALPHA,
     0x40ffffff,
     0xff000000,
     {64, 64, 64}},
};

class GLBlendTest : public GLTextureTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GLBlendTest, BlendFactorsCombineLikeDirect3D)
{
    const BlendCase &c = GetParam();
    texture->Release();
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    Fill(texture, {0, 0, 4, 4}, c.texel);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetRenderState(D3DRS_SRCBLEND, c.source);
    device->SetRenderState(D3DRS_DESTBLEND, c.destination);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, c.background, 1.0f, 0);
    device->BeginScene();
    DrawQuad(-1, -1, 1, 1);
    device->EndScene();
    EXPECT_TRUE(Near(Pixel(32, 32), c.expected, 2)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Factors, GLBlendTest, ::testing::ValuesIn(kBlends));

// Each surface format's pixels as the GL copy takes them, red, green, blue, alpha: the channels in their order,
// short ones widened to the full range, an X channel opaque. Three pixels each, so a loop that only handles
// the first is caught.
TEST(ConvertToRgba, EachFormatGivesItsChannelsInOrder)
{
    struct Case {
        D3DFORMAT format;
        DWORD pixel;
        BYTE rgba[4];
    };
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, 0x80C04020, {0xC0, 0x40, 0x20, 0x80}},
        {D3DFMT_X8R8G8B8, 0x00C04020, {0xC0, 0x40, 0x20, 0xFF}},
        {D3DFMT_R8G8B8, 0xC04020, {0xC0, 0x40, 0x20, 0xFF}},
        {D3DFMT_R5G6B5, 0xF81F, {0xFF, 0x00, 0xFF, 0xFF}},
        {D3DFMT_A1R5G5B5, 0x7C00, {0xFF, 0x00, 0x00, 0x00}},
        {D3DFMT_X1R5G5B5, 0x03E0, {0x00, 0xFF, 0x00, 0xFF}},
        {D3DFMT_A4R4G4B4, 0x8F0F, {0xFF, 0x00, 0xFF, 0x88}},
        {D3DFMT_R3G3B2, 0xE3, {0xFF, 0x00, 0xFF, 0xFF}},
        {D3DFMT_A8, 0x7F, {0x00, 0x00, 0x00, 0x7F}},
    };
    for (const Case &c : cases) {
        const UINT bytes = D3DFormatBytesPerPixel(c.format);
        std::vector<BYTE> source(3 * bytes);
        for (UINT i = 0; i < 3; ++i)
            std::memcpy(&source[i * bytes], &c.pixel, bytes);
        std::vector<BYTE> rgba(12, 0x55);
        ASSERT_TRUE(ConvertToRgba(c.format, source.data(), 3, rgba.data())) << c.format;
        for (UINT i = 0; i < 3; ++i)
            EXPECT_EQ(std::vector<BYTE>(rgba.begin() + 4 * i, rgba.begin() + 4 * i + 4),
                      std::vector<BYTE>(c.rgba, c.rgba + 4))
                << "format " << c.format << " pixel " << i;
    }
}

} // namespace
