// What the scene draws with: creating its quads, meshes, textures, LCD compositor, veil, font and lights in their
// order; destroying them; dropping and preparing them around device resets; and following the game each tick.
#include "display/game_scene.h"

#include "assets/d3d_util.h"
#include "assets/file_mesh.h"
#include "display/fade_overlay.h"
#include "display/quad.h"
#include "display/scene_textures.h"
#include "display/sprite_font.h"

namespace {

// The backing stands behind the plate, a little larger; the other quads take their places from the game.
constexpr QuadCorners kBackCorners = {
    {{-9.5f, -10.1f, -7.2f}, {-9.5f, -10.1f, 7.2f}, {9.5f, -10.1f, -7.2f}, {9.5f, -10.1f, 7.2f}}};
const float kFullTexCoords[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
// The backing shows the picture's lower-left tenth stretched over the whole quad.
const float kBackTexCoords[4][2] = {{0, 1}, {0, 0.9f}, {0.1f, 1}, {0.1f, 0.9f}};

// In creation order: the body first, then the four wolf buttons, Game A, Game B and Time.
const char *const kMeshFiles[MeshCount] = {"x06.dat", "x07.dat", "x08.dat", "x09.dat",
                                           "x10.dat", "x01.dat", "x02.dat", "x03.dat"};

struct LightColours {
    D3DLIGHT8 CGameScene::*light;
    float specular;
    float ambient;
};
const LightColours kLights[] = {
    {&CGameScene::lightNormal, 0.2f, 0.6f},
    {&CGameScene::lightPressed, 0.4f, 0.9f},
    {&CGameScene::lightFlat, 0.0f, 1.0f},
};

// The LCD target and the text screen are 512 x 512 and 512 x 256 surfaces in the sheets' format.
constexpr UINT kLcdTextureSize = 512;
constexpr UINT kScreenWidth = 512, kScreenHeight = 256;

std::unique_ptr<CQuad> MakeQuad(IDirect3DDevice8 *device, const float (&uv)[4][2], const QuadCorners &corners)
{
    auto quad = std::make_unique<CQuad>(device);
    for (int i = 0; i < 4; ++i)
        quad->SetTexCoord(i, uv[i][0], uv[i][1]);
    for (int i = 0; i < 4; ++i)
        quad->SetCorner(i, corners[i].x, corners[i].y, corners[i].z);
    quad->Upload();
    return quad;
}

// Moves a quad to the corners the game gives it, uploading only a change.
void FollowCorners(CQuad &quad, const QuadCorners &corners)
{
    bool same = true;
    for (int i = 0; i < 4 && same; ++i) {
        const QuadVertex &v = quad.Vertex(i);
        same = v.x == corners[i].x && v.y == corners[i].y && v.z == corners[i].z;
    }
    if (same)
        return;
    for (int i = 0; i < 4; ++i)
        quad.SetCorner(i, corners[i].x, corners[i].y, corners[i].z);
    quad.Upload();
}

} // namespace

CGameScene::CGameScene(const CGame &game, IDirect3DDevice8 *device)
{
    // The console's turn before any pass has turned it: none, so the very first frame shows the shadow too.
    D3DXMatrixIdentity(&consoleTurn);
    D3DXMatrixIdentity(&consoleView);
    scoreQuad = MakeQuad(device, kFullTexCoords, game.scoreCorners);
    shadowQuad = MakeQuad(device, kFullTexCoords, game.shadowCorners);
    screenQuad = MakeQuad(device, kFullTexCoords, game.screenCorners);
    plateQuad = MakeQuad(device, kFullTexCoords, game.plateCorners);
    backQuad = MakeQuad(device, kBackTexCoords, kBackCorners);

    for (int i = 0; i < MeshCount; ++i) {
        // A mesh that fails to load stays as an empty mesh that draws nothing.
        meshes[i] = std::make_unique<CFileMesh>("CD3DFile_Mesh");
        meshes[i]->LoadMesh(device, kMeshFiles[i]);
    }
    lcdBoxKnown = meshes[MeshBody]->SubsetBounds(kLcdMaterial, &lcdBox.lowest, &lcdBox.highest);

    shadowTexture = ResourceTexture(device, "shadow");
    scoreTexture = ResourceTexture(device, "score");
    scoreSurface = LevelZero(scoreTexture);
    plateTexture = ResourceTexture(device, game.platePicture.c_str());
    platePictures = game.platePictures;
    backdropTexture = FileTexture(device, "pozadi.bmp");
    LoadSheets(device, game.damagedGlass);
    sheetLoads = game.sheetLoads;
    const D3DFORMAT sheetFormat = FormatOf(sheetSurface[Display1]);
    // Without the body mesh (or its screen material) the LCD is still composed, into a texture of our own.
    lcdSurface = LevelZero(meshes[MeshBody]->GetTexture(kLcdMaterial));
    if (!lcdSurface) {
        lcdFallbackTexture = BlankTexture(device, kLcdTextureSize, kLcdTextureSize, sheetFormat);
        lcdSurface = LevelZero(lcdFallbackTexture);
    }
    screenTexture = FileTexture(device, "x11.dat");
    if (!screenTexture)
        screenTexture = BlankTexture(device, kScreenWidth, kScreenHeight, sheetFormat);
    screenSurface = LevelZero(screenTexture);

    lcd = std::make_unique<CLcdCompositor>(sheetSurface[Display1], sheetSurface[Display2], sheetSurface[Display3],
                                           lcdSurface);
    ApplyTextureFilter(device, game.detail);
    fade = std::make_unique<CFadeOverlay>(device);

    for (int i = 0; i < 2; ++i) {
        fontSheetSurface[i] = sheetSurface[Display2 + i];
        if (fontSheetSurface[i])
            fontSheetSurface[i]->AddRef();
    }
    font = std::make_unique<CSpriteFont>(device, fontSheetSurface[0], fontSheetSurface[1]);

    for (const LightColours &colours : kLights) {
        D3DLIGHT8 &light = this->*colours.light;
        MakeLight(light, D3DLIGHT_DIRECTIONAL, 2, -2, 5);
        light.Diffuse = D3DCOLORVALUE{1, 1, 1, 0};
        light.Specular = D3DCOLORVALUE{colours.specular, colours.specular, colours.specular, 0};
        light.Ambient = D3DCOLORVALUE{colours.ambient, colours.ambient, colours.ambient, 0};
    }

    PaintPage(device, game.textScreen, screenSurface, textStrokes);
    PaintPage(device, game.scorePicture, scoreSurface, scoreStrokes);
}

CGameScene::~CGameScene()
{
    for (std::unique_ptr<CFileMesh> &mesh : meshes)
        mesh.reset();
    for (IDirect3DTexture8 **texture :
         {&backdropTexture, &shadowTexture, &scoreTexture, &plateTexture, &sheetTexture[Display1],
          &sheetTexture[Display2], &sheetTexture[Display3], &screenTexture})
        SAFE_RELEASE(*texture);
    for (IDirect3DSurface8 **surface :
         {&scoreSurface, &sheetSurface[Display1], &sheetSurface[Display2], &sheetSurface[Display3], &lcdSurface,
          &screenSurface, &fontSheetSurface[0], &fontSheetSurface[1]})
        SAFE_RELEASE(*surface);
    SAFE_RELEASE(lcdFallbackTexture);
}

HRESULT CGameScene::PrepareDeviceObjects(IDirect3DDevice8 *device)
{
    // The veil's buffers live in the default pool.
    fade = std::make_unique<CFadeOverlay>(device);
    for (std::unique_ptr<CFileMesh> &mesh : meshes)
        mesh->RestoreMesh(device);
    // A reset returns the device's filters to point sampling; the detail setting must choose them again.
    ApplyTextureFilter(device, filterDetail);
    return S_OK;
}

void CGameScene::DropDeviceObjects()
{
    for (std::unique_ptr<CFileMesh> &mesh : meshes)
        mesh->InvalidateMesh();
    fade.reset();
}

void CGameScene::Update(const CGame &game, IDirect3DDevice8 *device)
{
    // The sheets first: this tick's strokes and LCD picture are made from the sheets it asked for.
    if (game.sheetLoads != sheetLoads) {
        sheetLoads = game.sheetLoads;
        LoadSheets(device, game.damagedGlass);
        lcd->Rebind(sheetSurface[Display1], sheetSurface[Display2], sheetSurface[Display3], lcdSurface);
    }
    PaintPage(device, game.textScreen, screenSurface, textStrokes);
    PaintPage(device, game.scorePicture, scoreSurface, scoreStrokes);
    lcd->Compose(device, *game.lcd);
    if (game.platePictures != platePictures) {
        platePictures = game.platePictures;
        SAFE_RELEASE(plateTexture);
        plateTexture = ResourceTexture(device, game.platePicture.c_str());
    }
    FollowCorners(*plateQuad, game.plateCorners);
    FollowCorners(*screenQuad, game.screenCorners);
    FollowCorners(*scoreQuad, game.scoreCorners);
    FollowCorners(*shadowQuad, game.shadowCorners);
    if (game.detail != filterDetail)
        ApplyTextureFilter(device, game.detail);
}

void CGameScene::ApplyTextureFilter(IDirect3DDevice8 *device, int32_t detail)
{
    filterDetail = detail;
    const DWORD filter = detail != 0 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    device->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
}
