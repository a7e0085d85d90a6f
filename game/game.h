// The one game object: every piece of game state, the scene it draws with, and the per-tick state machine.
// Its operations live in files named after the concept they serve (egg game, clock, menus, scene, render pass).
#pragma once

#include "game/stage_layers.h"
#include "platform/d3dx8/d3dx8.h"

#include <cstdint>

class CSoundSet;
class CLcdPanel;
class CScoreTable;
class CFadeOverlay;
class CSpriteFont;
class CQuad;
class CFileMesh;

// Handlers compare these numbers themselves.
enum GameState : int32_t { Intro = 0, Clock = 1, Play = 2, GameOver = 3, AlarmSet = 4, Menu = 5, NameEntry = 6 };

enum GameLevel : int32_t { LevelOriginal = 0, LevelHard = 1, LevelExtreme = 2 };
enum GameKind : int32_t { GameA = 0, GameB = 1 };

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

// The LCD sheets, in `sheetTexture` and `sheetSurface` order.
enum LcdSheet { Display1 = 0, Display2 = 1, Display3 = 2, SheetCount = 3 };

// The picture key in two parts, so a change of the LCD's picture alone can be told from any other.
struct PictureKeyParts {
    uint64_t scene = 0;
    uint64_t lcd = 0;
};

class CGame {
public:
    enum { KeyCount = 256, ScoreTableCount = 6, ButtonCount = 7, MaxNameLength = 6 };

    // Scene construction, creation order, destruction and device resets: display/game_scene.cpp.
    CGame(CSoundSet *sounds, IDirect3DDevice8 *device);
    ~CGame();
    CGame(const CGame &) = delete;
    CGame &operator=(const CGame &) = delete;
    HRESULT PrepareDeviceObjects(IDirect3DDevice8 *device);
    void DropDeviceObjects();
    // Releases the three sheet textures and loads them again from the resources, with fresh level-0 surfaces.
    void LoadSheets(IDirect3DDevice8 *device);
    // Replaces the plate's texture by the named bitmap resource (none if it cannot be loaded).
    void LoadPlatePicture(IDirect3DDevice8 *device, const char *resourceName);
    // Covers (0,0)-(512,256) of the text screen with the blank 32 x 32 tile (480,0)-(512,32) of a sheet.
    void ClearTextScreen(IDirect3DDevice8 *device, IDirect3DSurface8 *tileSheet);
    // Sets the four corners of a quad (vertex order bottom-left, top-left, bottom-right, top-right) and uploads.
    static void PlaceQuad(CQuad *quad, const D3DXVECTOR3 corners[4]);

    // The tick: game/game.cpp.
    // The game-state part of construction: the first wolf, x05.dat and the texture filter it selects.
    void InitGameState(IDirect3DDevice8 *device);
    void SetKeys(const INT levels[KeyCount]);
    bool Step(IDirect3DDevice8 *device);
    void ComposeLcd(IDirect3DDevice8 *device);
    bool KeyHeld(int code) const { return keys[code] != 0; }
    bool AnyKeyHeld(const uint8_t *codes, int count) const;
    // x05.dat: level and detail.
    void ReadSettings();
    void WriteSettings() const;
    // Stage-0 minification and magnification filter as `detail` selects.
    void ApplyTextureFilter(IDirect3DDevice8 *device) const;
    // The table of (level, gameKind); null for a level outside 0..2.
    CScoreTable *ScoreTableOf(int32_t ofLevel, int32_t ofKind) const;
    // The LCD sprites by slot (LcdSlot).
    void SwitchOn(int slot);
    void SwitchOff(int slot);
    bool IsLit(int slot) const;
    // Sounds through the set the application lent us; without one every sound is silent and never playing.
    void PlaySound(int index);
    bool SoundPlaying(int index) const;

    // The egg game: game/egg_game.cpp.
    void NewGame(int32_t kind);
    void RunPlay();
    void RunGameOver();
    void PlaceWolf();
    void ShowWolf(int32_t position);
    void RunHare();
    void DemoWolf();
    void DemoStep();

    // Clock and alarm: game/clock_alarm.cpp.
    void RunClock();
    void RunAlarmSet();
    // The hare and bell while the alarm rings or not; only the clock lets the bell be heard.
    void ShowAlarm(bool inClock);

    // Intro and menus: game/intro.cpp, game/menu.cpp, the menu page in game/menu_page.cpp, the sheets
    // reloaded in game/sheet_reload.cpp.
    void RunIntro(IDirect3DDevice8 *device);
    void RunMenu(IDirect3DDevice8 *device);
    void EnterMenu(IDirect3DDevice8 *device);
    // Sets the menu step and does what its stage does as it begins: the plate's picture and place, the text
    // page and the screen's place.
    void EnterMenuStep(IDirect3DDevice8 *device, int32_t step);
    void DrawMenuPage(IDirect3DDevice8 *device);
    void ReloadSheets(IDirect3DDevice8 *device);

    // Name entry: game/name_entry.cpp; the high-score page: game/high_score_page.cpp.
    void RunNameEntry(IDirect3DDevice8 *device);
    void DrawHighScorePage(IDirect3DDevice8 *device);

    // Console animation and the shadow: game/console_animation.cpp.
    void AnimateConsole();
    void PlaceShadow();

    // The layers the present stage shows, from the stage tables: game/shown_layers.cpp.
    StageLayers ShownLayers() const;
    bool Shows(StageLayers layers) const { return (ShownLayers() & layers) != 0; }

    // Render pass and plate wobble: display/render_pass.cpp.
    void Draw(IDirect3DDevice8 *device);
    IDirect3DTexture8 *BackgroundTexture() const;
    void SetOverlayView(IDirect3DDevice8 *device);
    void DrawBehindConsole(IDirect3DDevice8 *device);
    void DrawConsole(IDirect3DDevice8 *device);
    float ConsoleEyeZ() const;
    void ConsoleRotations(D3DXMATRIX *aboutX, D3DXMATRIX *aboutY, D3DXMATRIX *aboutZ) const;
    // The rectangle of the back buffer the LCD picture covers as the pass would draw it now (rows from the top);
    // false when the pass shows no LCD or the rectangle cannot be told.
    bool LcdScreenRect(IDirect3DDevice8 *device, RECT *rect) const;
    void PlateWobbleUp();
    void PlateWobbleDown();
    // Everything the render pass shows, folded into one number: the values it reads, its quads, and the
    // pictures ticks write into (LCD, text screen, score picture, plate). Equal keys draw equal frames, so the
    // application draws only when the key has changed: display/picture_key.cpp.
    uint64_t PictureKey() const;
    // The same in two parts: the LCD picture while the console shows it, and all the rest.
    PictureKeyParts SplitPictureKey() const;

    // ---- State and scene, in the object's order ----
    int32_t language = 0;
    int32_t sendScoreSetting = 0;
    RECT lcdBackRect = {0, 0, 314, 198};
    POINT lcdBackPoint = {0, 0};
    CSoundSet *sounds = nullptr; // not owned
    CLcdPanel *lcd = nullptr;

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
    D3DXMATRIX view;
    D3DXVECTOR3 eye, at, up;
    D3DXMATRIX world;
    D3DXMATRIX rotationY, rotationX, rotationZ;
    // The view the last pass drew the console with, for finding what lies under a pointer.
    D3DXMATRIX consoleView;
    CFileMesh *meshes[MeshCount] = {};
    CSpriteFont *font = nullptr;

    INT keys[KeyCount] = {};
    float tiltUpDown = 0;
    float tiltLeftRight = 0;
    float viewDistance = 7.0f;
    float turnAngle = 0;
    int32_t turnVariant = 0;
    float buttonDepth[ButtonCount] = {0.02f, 0.02f, 0.02f, 0.02f, 0, 0, 0};
    int32_t nameKeyLatch = 0;
    int32_t alarmKeyLatch = 0;
    int32_t alarmRepeat = 0;
    int32_t introStep = 0;
    int32_t menuStep = 0;
    int32_t playPhase = 0;
    int32_t tickCounter = 0;
    int32_t frameCounter = 0;
    int32_t wolfPos = 0;
    int32_t gameKind = GameA;
    int32_t stepTicks = 17;
    int32_t score = 0;
    int32_t eggsInPlay = 0;
    int32_t misses = 0;
    int32_t maxEggs = 1;
    int32_t gameState = Intro;
    int32_t chuteCursor = 0;
    int32_t hareTimer = 0;
    int32_t zoomMode = 0;
    uint8_t goodPending = 0;
    uint8_t spawnPending[4] = {};
    uint8_t halfMiss = 0;
    int32_t bonusPlays = 0;
    CScoreTable *scoreTables[ScoreTableCount] = {};
    CFadeOverlay *fade = nullptr;
    int32_t vertDir = 0;
    int32_t horzDir = 0;
    uint8_t groupLatch[4] = {};
    float plateWobble = 0;
    int32_t menuCursor = 0;
    int32_t level = LevelOriginal;
    int32_t detail = 1;
    uint8_t menuLatch = 0;
    char playerName[12] = {};
    int32_t playerNameLength = 0;
    float wobble[3] = {};
    int32_t bonusBlinkTicks = 0;

    CQuad *plateQuad = nullptr;
    CQuad *backQuad = nullptr;
    CQuad *screenQuad = nullptr;
    CQuad *scoreQuad = nullptr;
    CQuad *shadowQuad = nullptr;
    RECT copyRect = {};
    POINT copyPoint = {};
};
