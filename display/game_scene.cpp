// What the game object draws with: creating its quads, meshes, textures, LCD panel, score tables, overlay,
// font and lights in their order; destroying them; and dropping and preparing them around device resets.
#include "game/game.h"

#include "assets/d3d_util.h"
#include "assets/file_mesh.h"
#include "display/fade_overlay.h"
#include "display/lcd_panel.h"
#include "display/quad.h"
#include "display/sprite_font.h"
#include "game/score_table.h"

namespace {

struct QuadPlacement {
    CQuad *CGame::*quad;
    D3DXVECTOR3 corners[4];
};
// Every quad lies in a plane of constant y facing up; the render pass stands them upright behind the console.
const QuadPlacement kQuads[] = {
    {&CGame::scoreQuad, {{-3, -9.5f, -0.2f}, {-3, -9.5f, 2.8f}, {3, -9.5f, -0.2f}, {3, -9.5f, 2.8f}}},
    {&CGame::shadowQuad, {{-4.56f, -9.9f, -5.8f}, {-4.56f, -9.9f, 1.92f}, {8.56f, -9.9f, -5.8f}, {8.56f, -9.9f, 1.92f}}},
    {&CGame::screenQuad, {{-7.5f, -9.9f, -6.5f}, {-7.5f, -9.9f, 0.5f}, {6.5f, -9.9f, -6.5f}, {6.5f, -9.9f, 0.5f}}},
    {&CGame::plateQuad, {{-9.4f, -10, -7.1f}, {-9.4f, -10, 7.1f}, {9.4f, -10, -7.1f}, {9.4f, -10, 7.1f}}},
    {&CGame::backQuad, {{-9.5f, -10.1f, -7.2f}, {-9.5f, -10.1f, 7.2f}, {9.5f, -10.1f, -7.2f}, {9.5f, -10.1f, 7.2f}}},
};
const float kFullTexCoords[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
// The backing shows the picture's lower-left tenth stretched over the whole quad.
const float kBackTexCoords[4][2] = {{0, 1}, {0, 0.9f}, {0.1f, 1}, {0.1f, 0.9f}};

// In creation order: the body first, then the four wolf buttons, Game A, Game B and Time.
const char *const kMeshFiles[MeshCount] = {"x06.dat", "x07.dat", "x08.dat", "x09.dat",
                                           "x10.dat", "x01.dat", "x02.dat", "x03.dat"};
const char *const kSheetResources[SheetCount] = {"display1", "display2", "display3"};
// In the order of scoreTables: Game A ORIGINAL, HARD, EXTREME, then Game B.
const char *const kScoreFiles[CGame::ScoreTableCount] = {"x1a.dat", "x2a.dat", "x3a.dat",
                                                         "x1b.dat", "x2b.dat", "x3b.dat"};

struct LightColours {
    D3DLIGHT8 CGame::*light;
    float specular;
    float ambient;
};
const LightColours kLights[] = {
    {&CGame::lightNormal, 0.2f, 0.6f},
    {&CGame::lightPressed, 0.4f, 0.9f},
    {&CGame::lightFlat, 0.0f, 1.0f},
};

// The LCD target and the text screen are 512 x 512 and 512 x 256 surfaces in the sheets' format.
constexpr UINT kLcdTextureSize = 512;
constexpr UINT kScreenWidth = 512, kScreenHeight = 256;
constexpr int kTile = 32;
const RECT kBlankTile = {480, 0, 512, 32};
const RECT kLogo = {0, 434, 96, 467};
const POINT kLogoAt = {230, 0};

// The blank tile at each of the 16 x 8 tile positions of the text screen, copied in one call.
struct TileGrid {
    static constexpr int kColumns = kScreenWidth / kTile, kRows = kScreenHeight / kTile, kCount = kColumns * kRows;
    RECT tiles[kCount];
    POINT places[kCount];
};
TileGrid MakeTileGrid()
{
    TileGrid grid;
    for (int j = 0; j < TileGrid::kRows; ++j)
        for (int i = 0; i < TileGrid::kColumns; ++i) {
            grid.tiles[j * TileGrid::kColumns + i] = kBlankTile;
            grid.places[j * TileGrid::kColumns + i] = POINT{kTile * i, kTile * j};
        }
    return grid;
}

IDirect3DSurface8 *LevelZero(IDirect3DTexture8 *texture)
{
    IDirect3DSurface8 *surface = nullptr;
    if (texture && FAILED(texture->GetSurfaceLevel(0, &surface)))
        surface = nullptr;
    return surface;
}

D3DFORMAT FormatOf(IDirect3DSurface8 *surface)
{
    D3DSURFACE_DESC desc = {};
    if (surface && SUCCEEDED(surface->GetDesc(&desc)))
        return desc.Format;
    return D3DFMT_X8R8G8B8;
}

// A blank texture standing in for a picture the scene cannot do without.
IDirect3DTexture8 *BlankTexture(IDirect3DDevice8 *device, UINT width, UINT height, D3DFORMAT format)
{
    IDirect3DTexture8 *texture = nullptr;
    if (FAILED(device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &texture)))
        texture = nullptr;
    return texture;
}

IDirect3DTexture8 *ResourceTexture(IDirect3DDevice8 *device, const char *name)
{
    IDirect3DTexture8 *texture = nullptr;
    if (FAILED(LoadTextureFromResource(device, name, &texture, D3DFMT_UNKNOWN)))
        texture = nullptr;
    return texture;
}

IDirect3DTexture8 *FileTexture(IDirect3DDevice8 *device, const char *name)
{
    IDirect3DTexture8 *texture = nullptr;
    if (FAILED(LoadTextureFromFile(device, name, &texture, D3DFMT_UNKNOWN)))
        texture = nullptr;
    return texture;
}

} // namespace

CGame::CGame(CSoundSet *soundSet, IDirect3DDevice8 *device)
{
    // The shadow turns with the rotation the previous pass left; before any pass has turned the console, that is
    // no turn at all, so the very first frame shows the shadow too.
    D3DXMatrixIdentity(&rotationX);
    D3DXMatrixIdentity(&rotationY);
    D3DXMatrixIdentity(&rotationZ);
    for (const QuadPlacement &placement : kQuads) {
        CQuad *quad = new CQuad(device);
        this->*placement.quad = quad;
        const float(*uv)[2] = placement.quad == &CGame::backQuad ? kBackTexCoords : kFullTexCoords;
        for (int i = 0; i < 4; ++i)
            quad->SetTexCoord(i, uv[i][0], uv[i][1]);
        PlaceQuad(quad, placement.corners);
    }

    sounds = soundSet;

    for (int i = 0; i < MeshCount; ++i) {
        // A mesh that fails to load stays as an empty mesh that draws nothing.
        meshes[i] = new CFileMesh("CD3DFile_Mesh");
        meshes[i]->LoadMesh(device, kMeshFiles[i]);
    }

    shadowTexture = ResourceTexture(device, "shadow");
    scoreTexture = ResourceTexture(device, "score");
    scoreSurface = LevelZero(scoreTexture);
    plateTexture = ResourceTexture(device, "t3");
    backdropTexture = FileTexture(device, "pozadi.bmp");
    LoadSheets(device);
    const D3DFORMAT sheetFormat = FormatOf(sheetSurface[Display1]);
    // Without the body mesh (or its screen material) the LCD is still composed, into a texture of our own.
    lcdSurface = LevelZero(meshes[MeshBody]->GetTexture(1));
    if (!lcdSurface) {
        lcdFallbackTexture = BlankTexture(device, kLcdTextureSize, kLcdTextureSize, sheetFormat);
        lcdSurface = LevelZero(lcdFallbackTexture);
    }
    screenTexture = FileTexture(device, "x11.dat");
    if (!screenTexture)
        screenTexture = BlankTexture(device, kScreenWidth, kScreenHeight, sheetFormat);
    screenSurface = LevelZero(screenTexture);

    lcd = new CLcdPanel(sheetSurface[Display1], sheetSurface[Display2], sheetSurface[Display3], lcdSurface);

    InitGameState(device);

    for (int i = 0; i < ScoreTableCount; ++i)
        scoreTables[i] = new CScoreTable(kScoreFiles[i], 5);

    fade = new CFadeOverlay(device);

    for (int i = 0; i < 2; ++i) {
        fontSheetSurface[i] = sheetSurface[Display2 + i];
        if (fontSheetSurface[i])
            fontSheetSurface[i]->AddRef();
    }
    font = new CSpriteFont(device, fontSheetSurface[0], fontSheetSurface[1]);

    for (const LightColours &colours : kLights) {
        D3DLIGHT8 &light = this->*colours.light;
        MakeLight(light, D3DLIGHT_DIRECTIONAL, 2, -2, 5);
        light.Diffuse = D3DCOLORVALUE{1, 1, 1, 0};
        light.Specular = D3DCOLORVALUE{colours.specular, colours.specular, colours.specular, 0};
        light.Ambient = D3DCOLORVALUE{colours.ambient, colours.ambient, colours.ambient, 0};
    }

    ClearTextScreen(device, sheetSurface[Display2]);
    if (sheetSurface[Display1] && screenSurface)
        device->CopyRects(sheetSurface[Display1], &kLogo, 1, screenSurface, &kLogoAt);
}

CGame::~CGame()
{
    for (CQuad **quad : {&scoreQuad, &shadowQuad, &screenQuad, &plateQuad, &backQuad})
        SAFE_DELETE(*quad);
    SAFE_DELETE(fade);
    for (CScoreTable *&table : scoreTables)
        SAFE_DELETE(table);
    SAFE_DELETE(font);
    // The panel writes x04.dat as it goes, before any picture is released.
    SAFE_DELETE(lcd);
    for (CFileMesh *&mesh : meshes)
        SAFE_DELETE(mesh);
    for (IDirect3DTexture8 **texture : {&backdropTexture, &shadowTexture, &scoreTexture, &plateTexture,
                                        &sheetTexture[Display1], &sheetTexture[Display2], &sheetTexture[Display3],
                                        &screenTexture})
        SAFE_RELEASE(*texture);
    for (IDirect3DSurface8 **surface : {&scoreSurface, &sheetSurface[Display1], &sheetSurface[Display2],
                                        &sheetSurface[Display3], &lcdSurface, &screenSurface, &fontSheetSurface[0],
                                        &fontSheetSurface[1]})
        SAFE_RELEASE(*surface);
    SAFE_RELEASE(lcdFallbackTexture);
}

HRESULT CGame::PrepareDeviceObjects(IDirect3DDevice8 *device)
{
    // The overlay's buffers live in the default pool; a new one starts fully covered again.
    SAFE_DELETE(fade);
    fade = new CFadeOverlay(device);
    for (CFileMesh *mesh : meshes)
        if (mesh)
            mesh->RestoreMesh(device);
    // A reset returns the device's filters to point sampling; the detail setting must choose them again.
    ApplyTextureFilter(device);
    return S_OK;
}

void CGame::DropDeviceObjects()
{
    for (CFileMesh *mesh : meshes)
        if (mesh)
            mesh->InvalidateMesh();
    SAFE_DELETE(fade);
}

void CGame::LoadSheets(IDirect3DDevice8 *device)
{
    // The sprite font holds references of its own to the surfaces it was made with, so these may go.
    for (int i = 0; i < SheetCount; ++i) {
        SAFE_RELEASE(sheetSurface[i]);
        SAFE_RELEASE(sheetTexture[i]);
        sheetTexture[i] = ResourceTexture(device, kSheetResources[i]);
        sheetSurface[i] = LevelZero(sheetTexture[i]);
    }
}

void CGame::LoadPlatePicture(IDirect3DDevice8 *device, const char *resourceName)
{
    SAFE_RELEASE(plateTexture);
    plateTexture = ResourceTexture(device, resourceName);
}

void CGame::ClearTextScreen(IDirect3DDevice8 *device, IDirect3DSurface8 *tileSheet)
{
    static const TileGrid grid = MakeTileGrid();
    if (tileSheet && screenSurface)
        device->CopyRects(tileSheet, grid.tiles, TileGrid::kCount, screenSurface, grid.places);
}

void CGame::PlaceQuad(CQuad *quad, const D3DXVECTOR3 corners[4])
{
    for (int i = 0; i < 4; ++i)
        quad->SetCorner(i, corners[i].x, corners[i].y, corners[i].z);
    quad->Upload();
}
