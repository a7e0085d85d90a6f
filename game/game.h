// The game's rules: the state, the order of a tick and the services the sub-machines share (keys, sounds, the
// LCD panel, the score tables, the pictures the player sees), with each sub-machine (the console's pose, the egg
// game, the intro, the menu, the clock and alarm, the name entry) a class of its own that owns its fields. No
// device is needed. Outside game/ the game is read, never written: the scene and the state file take a const
// CGame and the sub-machines' fields through it.
#pragma once

#include "game/clock_alarm.h"
#include "game/console_pose.h"
#include "game/egg_game.h"
#include "game/intro.h"
#include "game/lcd_panel.h"
#include "game/menu.h"
#include "game/menu_stages.h"
#include "game/name_entry.h"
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

class CGame {
public:
    enum { KeyCount = 256, ScoreTableCount = 6, ButtonCount = CConsolePose::ButtonCount };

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
    // The two settings of setup.cfg the game follows (the application reads the file).
    void TakeSetupSettings(int32_t languageSetting, int32_t mailOffSetting)
    {
        language = languageSetting;
        mailOff = mailOffSetting;
    }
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

    // Fresh LCD sheets for a new game: game/sheet_reload.cpp; a picture put on the plate (again):
    // game/plate_pictures.cpp.
    void ReloadSheets();
    void ShowPlatePicture(const char *picture);

    // The layers the present stage shows, from the stage tables: game/shown_layers.cpp.
    StageLayers ShownLayers() const;
    bool Shows(StageLayers layers) const { return (ShownLayers() & layers) != 0; }

    // ---- State, in the order of a tick's use ----
    int32_t language = 0;
    // 0 sends a high score by mail, 1 does not: the setup dialog's "mail off" box.
    int32_t mailOff = 0;
    CSoundSet *sounds = nullptr; // not owned
    std::unique_ptr<CLcdPanel> lcd;

    INT keys[KeyCount] = {};
    int32_t tickCounter = 0;
    int32_t frameCounter = 0;
    GameState gameState = Intro;
    std::unique_ptr<CScoreTable> scoreTables[ScoreTableCount];
    // The sub-machines, each run by Step while its state is current (the pose on every tick).
    CConsolePose pose;
    CEggGame eggGame;
    CIntro intro;
    CMenu menu;
    CClockAlarm clockAlarm;
    CNameEntry nameEntry;
    CVeil fade;
    // As x05.dat gives it, even outside the three GameLevel values (the menu clamps it on its next change).
    int32_t level = LevelOriginal;
    int32_t detail = 1;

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
