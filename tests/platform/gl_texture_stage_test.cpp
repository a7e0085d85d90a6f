// The OpenGL device's texture stage 0 and alpha test: each operation, argument modifier and comparison gives
// Direct3D 8's colour on an unlit, textured quad, whichever shader variant the state picks.
#include "support/gl_test_device.h"

#include <cstring>

namespace {

using testsupport::GLDeviceTest;
using testsupport::Near;
using testsupport::Rgb;

// The field order and the 20-byte size must match kQuadFvf: a position, then one pair of texture
// coordinates.
struct QuadVertex {
    float x, y, z, u, v;
};
constexpr DWORD kQuadFvf = D3DFVF_XYZ | D3DFVF_TEX1;

// Texel (0.8, 0.4, 0.2) with alpha 0x7f; factor (0.25, 0.5, 0.75); the back buffer is cleared to (0, 0, 1/255).
constexpr D3DCOLOR kTexel = 0x7fcc6633;
constexpr D3DCOLOR kFactor = 0xff4080bf;
// A pixel the alpha test rejects keeps this colour, hence {0, 0, 1} in the failing cases.
constexpr D3DCOLOR kClear = 0xff000001;

struct StageCase {
    const char *name;
    DWORD op, arg1, arg2;
    // D3DCMPFUNC values start at 1, so 0 is free to mean off.
    DWORD alphaFunc; // 0: alpha test off
    Rgb expected;
};

// In 255ths, red is 204 in the texel and 64 in the factor. Modulate gives 204 x 64 / 255 = 51, add
// signed 204 + 64 - 127.5, about 140, and add smooth 204 + 64 - 51 = 217. Add would give 268 and
// clamps to 255; subtract in green is 102 - 128 and clamps to 0.
const StageCase kCases[] = {
    {"texture", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {204, 102, 51}},
    {"factor", D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {64, 128, 191}},
    {"modulate", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {51, 51, 38}},
    {"modulate 2x", D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {102, 102, 76}},
    {"modulate 4x", D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {204, 204, 153}},
    {"add", D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {255, 230, 242}},
    {"add signed", D3DTOP_ADDSIGNED, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {140, 102, 115}},
    {"add signed 2x", D3DTOP_ADDSIGNED2X, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {255, 204, 229}},
    {"subtract", D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {140, 0, 0}},
    {"add smooth", D3DTOP_ADDSMOOTH, D3DTA_TEXTURE, D3DTA_TFACTOR, 0, {217, 179, 204}},
    {"complement", D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_TFACTOR, 0, {51, 153, 204}},
    {"alpha replicate", D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTA_TFACTOR, 0, {127, 127, 127}},
    {"alpha 0x7f passes less than 0x80", D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0, D3DCMP_LESS, {204, 102, 51}},
    {"alpha 0x7f fails greater than 0x80", D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0, D3DCMP_GREATER, {0, 0, 1}},
    {"alpha test never", D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0, D3DCMP_NEVER, {0, 0, 1}},
    {"alpha test always", D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0, D3DCMP_ALWAYS, {204, 102, 51}},
};

class GLTextureStageTest : public GLDeviceTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(GLTextureStageTest, QuadHasTheStagesColour)
{
    const StageCase &c = GetParam();
    IDirect3DTexture8 *texture = nullptr;
    // The format needs a real alpha channel: the alpha test and alpha replicate cases read the
    // texel's 0x7f.
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // All 16 texels are alike, so neither filtering nor the exact sampling point can change the
    // result.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            std::memcpy(static_cast<BYTE *>(locked.pBits) + y * locked.Pitch + x * 4, &kTexel, 4);
    texture->UnlockRect(0);

    // A quad filling the view in clip space (identity transforms), clockwise on screen.
    const QuadVertex quad[4] = {{-1, -1, 0.5f, 0, 1}, {-1, 1, 0.5f, 0, 0}, {1, -1, 0.5f, 1, 1}, {1, 1, 0.5f, 1, 0}};
    IDirect3DVertexBuffer8 *buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof(quad), 0, kQuadFvf, D3DPOOL_MANAGED, &buffer), D3D_OK);
    BYTE *bits = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &bits, 0), D3D_OK);
    std::memcpy(bits, quad, sizeof(quad));
    buffer->Unlock();

    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, c.alphaFunc != 0);
    // With the test off the function still gets a valid value, since 0 is not a comparison.
    device->SetRenderState(D3DRS_ALPHAFUNC, c.alphaFunc ? c.alphaFunc : D3DCMP_ALWAYS);
    // One above the texel's alpha of 0x7f, so less passes and greater fails by the smallest
    // margin.
    device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
    // Alpha is taken from the texture in every case, so the alpha test compares 0x7f whatever the
    // colour operation does.
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);

    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->SetStreamSource(0, buffer, sizeof(QuadVertex));
    device->SetVertexShader(kQuadFvf);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    device->EndScene();
    // The quad has one colour throughout, so its middle stands for all of it.
    EXPECT_TRUE(Near(Pixel(32, 32), c.expected, 2)) << c.name;
    buffer->Release();
    texture->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, GLTextureStageTest, ::testing::ValuesIn(kCases));

} // namespace
