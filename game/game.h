// The game's rules: every piece of game state and the per-tick state machine, with what the player is to see
// (the stage's layers, the lit LCD figures, the pages written, the plate's picture, the veil) for the scene to
// draw. No device is needed: its operations live in files named after the concept they serve (egg game, clock,
// intro, menus, name entry, console animation).
#pragma once

#include "game/intro_stages.h"
#include "game/lcd_panel.h"
#include "game/menu_stages.h"
#include "game/page_picture.h"
#include "game/quad_corners.h"
#include "game/stage_layers.h"
#include "game/veil.h"
#include "platform/win32/win32_types.h"

#include <cstdint>
#include <memory>
#include <string>

class CSoundSet;
class CScoreTable;

// Handlers compare these numbers themselves.
enum GameState : int32_t { Intro = 0, Clock = 1, Play = 2, GameOver = 3, AlarmSet = 4, Menu = 5, NameEntry = 6 };

enum GameLevel : int32_t { LevelOriginal = 0, LevelHard = 1, LevelExtreme = 2 };
enum GameKind : int32_t { GameA = 0, GameB = 1 };

class CGame {
public:
    enum { KeyCount = 256, ScoreTableCount = 6, ButtonCount = 7, MaxNameLength = 6 };

    // Reads x04.dat, x05.dat and the score tables, lights the first wolf and writes the text screen's first page;
    // the sound set is lent, and without one every sound is silent and never playing.
    explicit CGame(CSoundSet *sounds);
    ~CGame();
    CGame(const CGame &) = delete;
    CGame &operator=(const CGame &) = delete;

    // The tick: game/game.cpp.
    void SetKeys(const INT levels[KeyCount]);
    bool Step();
    // Which LCD picture this tick makes: the figures, then the digits of the score, the clock or the alarm time.
    void ComposeLcd();
    bool KeyHeld(int code) const { return keys[code] != 0; }
    bool AnyKeyHeld(const uint8_t *codes, int count) const;
    // x05.dat: level and detail.
    void ReadSettings();
    void WriteSettings() const;
    // The table of (level, gameKind); null for a level outside 0..2.
    CScoreTable *ScoreTableOf(int32_t ofLevel, int32_t ofKind) const;
    // The LCD figures by slot (LcdSlot).
    void SwitchOn(int slot) { lcd->SwitchOn(slot); }
    void SwitchOff(int slot) { lcd->SwitchOff(slot); }
    bool IsLit(int slot) const { return lcd->IsLit(slot); }
    void PlaySound(int index);
    bool SoundPlaying(int index) const;
    // A device reset makes the veil's drawing anew, fully covering as at the start.
    void DeviceWasReset() { fade.CoverAtOnce(); }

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
    // reloaded in game/sheet_reload.cpp, the plate in game/plate_pictures.cpp.
    void RunIntro();
    void RunMenu();
    void EnterMenu();
    // Sets the menu step and does what its stage does as it begins: the plate's picture and place, the text
    // page and the screen's place.
    void EnterMenuStep(int32_t step);
    void DrawMenuPage();
    void ReloadSheets();
    void ShowPlatePicture(const char *picture);
    void PlateWobbleUp();
    void PlateWobbleDown();

    // Name entry: game/name_entry.cpp; the high-score page: game/high_score_page.cpp.
    void RunNameEntry();
    void DrawHighScorePage();

    // Console animation and the shadow: game/console_animation.cpp.
    void AnimateConsole();
    void PlaceShadow();

    // The layers the present stage shows, from the stage tables: game/shown_layers.cpp.
    StageLayers ShownLayers() const;
    bool Shows(StageLayers layers) const { return (ShownLayers() & layers) != 0; }

    // ---- State ----
    int32_t language = 0;
    // 0 sends a high score by mail, 1 does not: the setup dialog's "mail off" box.
    int32_t mailOff = 0;
    CSoundSet *sounds = nullptr; // not owned
    std::unique_ptr<CLcdPanel> lcd;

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
    std::unique_ptr<CScoreTable> scoreTables[ScoreTableCount];
    CVeil fade;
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

    // ---- What the scene shows ----
    // The text screen (512 x 256) and the score picture (256 x 128), as written.
    CPagePicture textScreen{16, 8};
    CPagePicture scorePicture{8, 4};
    // The plate's bitmap, counted each time it is put on the plate (again), and the pictures' places.
    std::string platePicture = "t3";
    uint32_t platePictures = 0;
    QuadCorners plateCorners;
    QuadCorners screenCorners;
    QuadCorners scoreCorners;
    QuadCorners shadowCorners;
    // The LCD sheets are loaded afresh each time this counts up, with the damaged glass of the harder levels
    // when asked for.
    uint32_t sheetLoads = 0;
    bool damagedGlass = false;
};
