// The menu's stages: the top level and the picture sequences reached from it, each a named row stating what
// the veil does, what is put on the plate and the text screen as the stage begins, and which layers show.
#pragma once

#include "game/stage_layers.h"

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

struct MenuStage {
    MenuStep step;
    Veil veil;
    const char *platePicture; // the bitmap put on the plate as the stage begins, or none
    PlatePlace platePlace;
    TextPage textPage;
    ScreenPlace screenPlace;
    StageLayers layers;
};

// The row of a step; a step outside the table gets a row that changes nothing and shows the plate and veil.
const MenuStage &MenuStageOf(int32_t step);
