// The menu's stages: the top level and the picture sequences reached from it, each a named row stating what
// the veil does, what is put on the plate and the text screen as the stage begins, which layers show, and how
// the stage goes on: where the veil's arrival leads, how long it waits, what a skip key does.
#pragma once

#include "game/stage_layers.h"

#include <climits>
#include <cstdint>

// The values are the menu steps the state file records.
enum MenuStep : int32_t {
    MenuTop = 0,
    StartCovering = 1,
    StartUncovering = 2, // onto the running clock
    HelpCovering = 50,
    HelpUncovering = 51,
    HelpShown = 52,
    HelpBackToMenu = 53,
    CreditsCovering = 100,
    Credits1Uncovering = 101,
    Credits1Shown = 102,
    Credits2Uncovering = 103,
    Credits2Shown = 104,
    Credits3Uncovering = 105,
    Credits3Shown = 106,
    CreditsBackToMenu = 107,
    ScoresCovering = 200,
    ScoresUncovering = 201,
    ScoresShown = 202,
    ScoresClosing = 203,
    ScoresBackToMenu = 204,
    ReturnCovering = -2, // back from the clock, a game or the alarm setting
    ReturnUncovering = -1,
    QuitDone = -3,
    QuitPictureShown = -4,
    QuitLogoSkipped = -5,
    QuitSkippedEarly = -6,
    QuitPictureUncovering = -7,
    QuitLogoShown = -8,
    QuitLogoUncovering = -9,
    QuitCovering = -10,
};
// No stage: a stage that waits for a key or ends the program leads nowhere, a skip that keeps the stage goes
// nowhere.
constexpr MenuStep kNoMenuStep = static_cast<MenuStep>(INT32_MIN);
// A counter the transition leaves as it is.
constexpr int32_t kKeepCounter = -1;

// What the veil does while the stage lasts.
enum class Veil : uint8_t { Still, Covers, Uncovers };

// Where the plate stands once its picture is put on it.
enum class PlatePlace : uint8_t { Stays, Upper, Full, Help };

// What is written on the text screen (and the score picture) as the stage begins.
enum class TextPage : uint8_t {
    Stays,
    MenuPage,   // the six menu lines with the level and detail pictures
    NamePrompt, // the name prompt, highlighted, for the screen before the console
    HighScores, // the Game A and B tables, and the level's name on the score picture
    QuitStrip,  // the end strip, and the end logo on the score picture
};

// Where the text screen (and, for the quit, the score picture) stands as the stage begins.
enum class ScreenPlace : uint8_t { Stays, Menu, Name, Quit };

// What the veil's arrival does besides entering the next stage (with its counter).
enum class Arrival : uint8_t {
    Enter,
    BeginSequence, // the plate at rest, wobbling up from there, as a picture sequence begins
    StartPlay,     // the plate at rest, fresh LCD sheets and the wolf lit, for the clock behind the veil
    ToClock,       // no next stage: the Clock state, with the game's labels and miss marks put out
    EndTune,       // the quit's tune starts
};

// When the veil may move towards its arrival.
enum class Wait : uint8_t {
    None,
    Above, // while tickCounter is above the count
    Below, // while tickCounter is below the count: once it has wrapped
    Held,  // always, with tickCounter held at 0 until the veil arrives
};

// What a skip key (Esc, Space, Enter) does in the stage. A fresh press is one made while the menu latch is free.
enum class Skip : uint8_t {
    None,
    Close,  // any press, after the stage's own step: the latch set, on to the sequence's last step and counter
    Leave,  // a fresh press while the veil moves: on to the target and counter at once, the latch set and freed
            // with the keys
    Page,   // a fresh press: the target stage begins, the veil where it is; the latch set and freed with the keys
    Hurry,  // a fresh press while the veil moves: on to the target, the latch freed with the keys first
    Cut,    // a fresh press, after the veil's step: on to the target and counter, the latch freed with the keys first
    Hasten, // any press, before the veil's step: on to the target (or none) and counter
};

// How the plate sways behind the stage.
enum class Sway : uint8_t { None, Down, UpWhileMoving, Up };

struct MenuStage {
    MenuStep step;
    Veil veil;
    const char *platePicture; // the bitmap put on the plate as the stage begins, or none
    PlatePlace platePlace;
    TextPage textPage;
    ScreenPlace screenPlace;
    StageLayers layers;
    // How it goes on.
    MenuStep next; // entered when the veil arrives
    Arrival arrival;
    int32_t counter; // tickCounter as the next stage begins
    Wait wait;
    int32_t waitTicks;
    Skip skip;
    MenuStep skipTo;
    int32_t skipCounter;
    Sway sway;
};

// The row of a step; a step outside the table gets a row that changes nothing and shows the plate and veil.
const MenuStage &MenuStageOf(int32_t step);
