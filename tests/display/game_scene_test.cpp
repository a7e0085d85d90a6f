// The scene: the quads as built, the lights, the LCD target, the text screen after construction, the overlay
// made again on a device reset, and the sheets loaded afresh.
#include "tests/support/game_session.h"

#include "display/fade_overlay.h"
#include "display/quad.h"

#include <cmath>
#include <cstring>
#include <vector>

using testsupport::GameSession;

namespace {

using GameScene = GameSession;

// One pixel's bytes of a surface.
std::vector<BYTE> Pixel(IDirect3DSurface8 *surface, int x, int y)
{
    D3DSURFACE_DESC desc = {};
    surface->GetDesc(&desc);
    const UINT bytes = D3DFormatBytesPerPixel(desc.Format);
    D3DLOCKED_RECT locked = {};
    // With a rectangle given, pBits points at its first pixel, so no pitch arithmetic is needed.
    const RECT one = {x, y, x + 1, y + 1};
    EXPECT_EQ(surface->LockRect(&locked, &one, D3DLOCK_READONLY), D3D_OK);
    const BYTE *p = static_cast<const BYTE *>(locked.pBits);
    // The bytes are copied out because the locked pointer is no longer valid after UnlockRect.
    std::vector<BYTE> pixel(p, p + bytes);
    surface->UnlockRect();
    return pixel;
}

TEST_F(GameScene, QuadsAsBuilt)
{
    const struct {
        std::unique_ptr<CQuad> CGameScene::*quad;
        float x0, x1, y, z0, z1;
        float u1, v1; // texture coordinates of vertex 3 (vertex 0 is at (0, 1))
    } cases[] = {
        {&CGameScene::scoreQuad, -3, 3, -9.5f, -0.2f, 2.8f, 1, 0},
        {&CGameScene::screenQuad, -7.5f, 6.5f, -9.9f, -6.5f, 0.5f, 1, 0},
        {&CGameScene::plateQuad, -9.4f, 9.4f, -10, -7.1f, 7.1f, 1, 0},
        {&CGameScene::backQuad, -9.5f, 9.5f, -10.1f, -7.2f, 7.2f, 0.1f, 0.9f},
    };
    for (const auto &c : cases) {
        const CQuad *quad = ((*scene).*c.quad).get();
        ASSERT_NE(quad, nullptr);
        // z changes with each vertex and x with every second one. For scoreQuad the (x, z) corners
        // are (-3, -0.2), (-3, 2.8), (3, -0.2) and (3, 2.8).
        const float xs[4] = {c.x0, c.x0, c.x1, c.x1}, zs[4] = {c.z0, c.z1, c.z0, c.z1};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(quad->Vertex(i).x, xs[i]);
            EXPECT_FLOAT_EQ(quad->Vertex(i).y, c.y);
            EXPECT_FLOAT_EQ(quad->Vertex(i).z, zs[i]);
        }
        EXPECT_FLOAT_EQ(quad->Vertex(0).u, 0);
        EXPECT_FLOAT_EQ(quad->Vertex(0).v, 1);
        // The back quad runs from (0, 1) to (0.1, 0.9), so it stretches a tenth of the texture in
        // each direction over its whole face; the others show the full texture.
        EXPECT_FLOAT_EQ(quad->Vertex(3).u, c.u1);
        EXPECT_FLOAT_EQ(quad->Vertex(3).v, c.v1);
    }
    EXPECT_NE(scene->shadowQuad.get(), nullptr);
}

TEST_F(GameScene, LightsFromOneDirection)
{
    const struct {
        D3DLIGHT8 CGameScene::*light;
        float specular, ambient;
    } cases[] = {{&CGameScene::lightNormal, 0.2f, 0.6f},
                 {&CGameScene::lightPressed, 0.4f, 0.9f},
                 {&CGameScene::lightFlat, 0, 1}};
    // The expected direction is (2, -2, 5) scaled to unit length: the root of 33 is about 5.745,
    // which gives roughly (0.348, -0.348, 0.870).
    const float norm = std::sqrt(4.0f + 4.0f + 25.0f);
    for (const auto &c : cases) {
        const D3DLIGHT8 &light = (*scene).*c.light;
        EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
        EXPECT_NEAR(light.Direction.x, 2 / norm, 1e-6);
        EXPECT_NEAR(light.Direction.y, -2 / norm, 1e-6);
        EXPECT_NEAR(light.Direction.z, 5 / norm, 1e-6);
        EXPECT_FLOAT_EQ(light.Diffuse.r, 1);
        EXPECT_FLOAT_EQ(light.Specular.g, c.specular);
        EXPECT_FLOAT_EQ(light.Ambient.b, c.ambient);
        EXPECT_FLOAT_EQ(light.Ambient.a, 0);
    }
}

TEST_F(GameScene, LcdTargetIsASheetSizedSurfaceOfTheSheetsFormat)
{
    ASSERT_NE(scene->lcdSurface, nullptr);
    ASSERT_NE(scene->sheetSurface[Display1], nullptr);
    D3DSURFACE_DESC lcd = {}, sheet = {};
    scene->lcdSurface->GetDesc(&lcd);
    scene->sheetSurface[Display1]->GetDesc(&sheet);
    EXPECT_EQ(lcd.Width, 512u);
    EXPECT_EQ(lcd.Height, 512u);
    EXPECT_EQ(lcd.Format, sheet.Format);
    // Composition copies the blank LCD onto it.
    EnterClock();
    Tick();
    // The blank LCD is copied without a shift, so the same coordinates are read on both surfaces.
    EXPECT_EQ(Pixel(scene->lcdSurface, 2, 190), Pixel(scene->sheetSurface[Display1], 2, 190));
}

TEST_F(GameScene, TextScreenIsBlankTilesWithTheLogo)
{
    ASSERT_NE(scene->screenSurface, nullptr);
    IDirect3DSurface8 *sheet1 = scene->sheetSurface[Display1], *sheet2 = scene->sheetSurface[Display2];
    const struct {
        int x, y;
        int logoX, logoY; // -1: a blank tile pixel
    } cases[] = {{0, 0, -1, -1},   {511, 255, -1, -1}, {229, 10, -1, -1},  {326, 32, -1, -1},
                 {230, 0, 0, 434}, {325, 32, 95, 466}, {260, 20, 30, 454}, {100, 200, -1, -1}};
    for (const auto &c : cases) {
        // The logo covers x 230 to 325 and y 0 to 32 and comes from (0, 434) on the first sheet,
        // so (260, 20) shows (30, 454). Elsewhere a 32-pixel tile at x 480 of the second sheet
        // repeats: (100, 200) shows (484, 8).
        const auto expected = c.logoX < 0 ? Pixel(sheet2, 480 + c.x % 32, c.y % 32) : Pixel(sheet1, c.logoX, c.logoY);
        EXPECT_EQ(Pixel(scene->screenSurface, c.x, c.y), expected) << c.x << "," << c.y;
    }
}

TEST_F(GameScene, DeviceResetMakesTheOverlayAgain)
{
    // No Reset is issued here; only the two calls that belong before and after one are made.
    scene->DropDeviceObjects();
    EXPECT_EQ(scene->fade, nullptr);
    scene->PrepareDeviceObjects(device);
    EXPECT_NE(scene->fade, nullptr);
}

TEST_F(GameScene, ReloadedSheetsKeepTheFontsSurfaces)
{
    // This pointer is only compared as an address. While the font keeps the old surface alive, the
    // new one cannot be created at the same address, so the inequality below means a new surface.
    IDirect3DSurface8 *before = scene->sheetSurface[Display2];
    ASSERT_EQ(scene->fontSheetSurface[0], before);
    game->ReloadSheets();
    // The game is asked to reload, but the scene's surfaces are looked at only after its next
    // update.
    scene->Update(*game, device);
    EXPECT_NE(scene->sheetSurface[Display2], before);
    // The font's surface is still alive and readable after the sheet it came from was released.
    EXPECT_EQ(Pixel(scene->fontSheetSurface[0], 480, 0), Pixel(scene->sheetSurface[Display2], 480, 0));
}

} // namespace
