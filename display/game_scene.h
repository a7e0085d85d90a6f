// The scene: everything the picture is drawn with (the console's meshes, the textures and pictures, the five
// quads, the veil's drawing, the lights, the sprite font and the LCD compositor), brought up to date with the
// rules once a tick and drawn into a frame on demand. It only reads the game; it never changes a rule.
#pragma once

#include "display/lcd_compositor.h"
#include "game/game.h"
#include "platform/d3dx8/d3dx8.h"

#include <cstdint>
#include <memory>

class CFadeOverlay;
class CSpriteFont;
class CQuad;
class CFileMesh;

// Slots of the console meshes in `meshes`, in their creation order.
enum ConsoleMesh {
    MeshBody = 0,       // x06.dat, whose material 1 shows the LCD picture
    MeshLowerLeft = 1,  // x07.dat
    MeshLowerRight = 2, // x08.dat
    MeshUpperLeft = 3,  // x09.dat
    MeshUpperRight = 4, // x10.dat
    MeshGameA = 5,      // x01.dat
    MeshGameB = 6,      // x02.dat
    MeshTime = 7,       // x03.dat
    MeshCount = 8
};
// The body's material that shows the LCD picture.
constexpr DWORD kLcdMaterial = 1;

// The picture key in three parts, so a move of the plate (the menu's sway) or a change of the LCD's picture can
// be told from any other change, and redrawn over the last frame in the rectangle it alters.
struct PictureKeyParts {
    uint64_t scene = 0;
    uint64_t plate = 0;
    uint64_t lcd = 0;
};

class CGameScene {
public:
    // Scene construction, creation order, destruction and device resets: display/game_scene.cpp. The game's
    // pictures as they stand are painted at once.
    CGameScene(const CGame &game, IDirect3DDevice8 *device);
    ~CGameScene();
    CGameScene(const CGameScene &) = delete;
    CGameScene &operator=(const CGameScene &) = delete;
    HRESULT PrepareDeviceObjects(IDirect3DDevice8 *device);
    void DropDeviceObjects();
    // The device state every frame relies on, set after each device creation and reset (after the device
    // objects are prepared): white material, stage 0 texture times diffuse, depth test, the camera's projection
    // (keeping the back buffer's aspect ratio), light 0, lighting with specular, and alpha blending factors:
    // display/frame_states.cpp.
    void PrepareFrameStates(IDirect3DDevice8 *device, UINT backBufferWidth, UINT backBufferHeight);

    // Once after every tick: fresh sheets, the strokes written on the pictures, the LCD picture, the plate's
    // picture, the quads' places and the texture filter, as the game now has them.
    void Update(const CGame &game, IDirect3DDevice8 *device);

    // Render pass: display/render_pass.cpp.
    void Draw(const CGame &game, IDirect3DDevice8 *device);
    // Over the last frame and the depths it left, what a change of the LCD picture alone can alter: the console
    // from the body's LCD faces on, as later draws may cover them. Enough unless a layer is drawn over the
    // console, whose blending needs the pixels beneath drawn afresh.
    bool LcdChangeDrawsAlone(const CGame &game) const;
    void DrawLcdChange(const CGame &game, IDirect3DDevice8 *device);
    // The rectangle of the back buffer the LCD picture covers as the pass would draw it now (rows from the top);
    // false when the pass shows no LCD or the rectangle cannot be told.
    bool LcdScreenRect(const CGame &game, RECT *rect) const;
    // The same for the plate: with the one it covered in the last frame, what its move alters. False when the
    // pass shows no plate or the rectangle cannot be told.
    bool PlateScreenRect(const CGame &game, RECT *rect) const;
    // The camera's projection onto the back buffer, as every pass draws with it.
    const D3DXMATRIX &Projection() const { return projection; }
    // The console's turn about each axis as the game now has it.
    static void ConsoleRotations(const CGame &game, D3DXMATRIX *aboutX, D3DXMATRIX *aboutY, D3DXMATRIX *aboutZ);

    // Everything the render pass shows, folded into one number: the values it reads, its quads, and the
    // pictures ticks write into (LCD, text screen, score picture, plate). Equal keys draw equal frames, so the
    // application draws only when the key has changed: display/picture_key.cpp.
    uint64_t PictureKey(const CGame &game) const;
    // The same in three parts: the plate's place while it shows, the LCD picture while the console shows, and
    // all the rest.
    PictureKeyParts SplitPictureKey(const CGame &game) const;

    D3DLIGHT8 lightNormal = {};
    D3DLIGHT8 lightFlat = {};
    D3DLIGHT8 lightPressed = {};
    IDirect3DTexture8 *shadowTexture = nullptr;
    IDirect3DTexture8 *backdropTexture = nullptr;
    IDirect3DTexture8 *scoreTexture = nullptr;
    IDirect3DTexture8 *plateTexture = nullptr;
    IDirect3DTexture8 *sheetTexture[SheetCount] = {};
    IDirect3DTexture8 *screenTexture = nullptr;
    // Stands in for the body mesh's screen texture when that mesh or its material 1 is missing.
    IDirect3DTexture8 *lcdFallbackTexture = nullptr;
    IDirect3DSurface8 *scoreSurface = nullptr;
    IDirect3DSurface8 *sheetSurface[SheetCount] = {};
    // The DISPLAY2 and DISPLAY3 surfaces the sprite font was made with; kept past sheet reloads for its glyphs.
    IDirect3DSurface8 *fontSheetSurface[2] = {};
    IDirect3DSurface8 *screenSurface = nullptr;
    IDirect3DSurface8 *lcdSurface = nullptr;
    // The view and turn the last pass drew the console with, for finding what lies under a pointer.
    D3DXMATRIX consoleView;
    D3DXMATRIX consoleTurn;
    std::unique_ptr<CFileMesh> meshes[MeshCount];
    std::unique_ptr<CSpriteFont> font;
    std::unique_ptr<CLcdCompositor> lcd;
    std::unique_ptr<CFadeOverlay> fade;

    std::unique_ptr<CQuad> plateQuad;
    std::unique_ptr<CQuad> backQuad;
    std::unique_ptr<CQuad> screenQuad;
    std::unique_ptr<CQuad> scoreQuad;
    std::unique_ptr<CQuad> shadowQuad;

private:
    // The LCD sheets from the resources, with the damaged glass if asked: display/lcd_sheets.cpp.
    void LoadSheets(IDirect3DDevice8 *device, bool damagedGlass);
    // Paints the strokes written since the last call: display/page_painting.cpp.
    void PaintPage(IDirect3DDevice8 *device, const CPagePicture &page, IDirect3DSurface8 *target, uint64_t &painted);
    void ApplyTextureFilter(IDirect3DDevice8 *device, int32_t detail);
    // Render pass steps: display/render_pass.cpp.
    void SetOverlayView(IDirect3DDevice8 *device);
    void DrawBehindConsole(const CGame &game, IDirect3DDevice8 *device);
    void DrawConsole(const CGame &game, IDirect3DDevice8 *device, bool fromLcd = false);
    IDirect3DTexture8 *BackgroundTexture(const CGame &game) const;
    // A box in a model's own space.
    struct ModelBox {
        D3DXVECTOR3 lowest = {0, 0, 0};
        D3DXVECTOR3 highest = {0, 0, 0};
    };
    // The rectangle a box covers through its world and view and the camera's projection and viewport:
    // display/render_pass.cpp.
    bool ScreenRectOf(const ModelBox &box, const D3DXMATRIX &worldView, RECT *rect) const;

    // The camera onto the back buffer; the projection is Direct3D's default until the frame states are set.
    D3DXMATRIX projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    D3DVIEWPORT8 viewport = {};

    // The box around the body's LCD faces, taken once the meshes are loaded; unknown without them.
    bool lcdBoxKnown = false;
    ModelBox lcdBox;

    uint32_t sheetLoads = 0;
    uint32_t platePictures = 0;
    uint64_t textStrokes = 0;
    uint64_t scoreStrokes = 0;
    int32_t filterDetail = -1;
};

// The console's distance from the eye as the game now has it.
float ConsoleEyeZ(const CGame &game);
