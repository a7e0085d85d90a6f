// The intro's stages after start, by name: each covers the view and exchanges what is shown, or uncovers it.
#pragma once

#include "game/stage_layers.h"

#include <cstdint>

// The values are the intro steps the state file records.
enum IntroStep : int32_t {
    IntroOpening = 0, // the first uncovering, onto the empty text screen
    IntroIsBack = 1,  // covers, writes "IS BACK"
    IntroIsBackShown = 2,
    IntroCooperation = 3, // covers, writes "AND IN COOPERATION WITH..."
    IntroCooperationShown = 4,
    IntroLogo = 5, // covers, for the plate's first picture
    IntroLogoShown = 6,
    IntroPresents = 7, // covers, writes "PRESENTS..."
    IntroPresentsShown = 8,
    IntroTitle = 9, // covers, starts the tune and puts the title on the plate
    IntroTitleShown = 10,
    IntroMenu = 11,          // covers, draws the menu's page and picture
    IntroMenuShown = 12,     // uncovers into the menu
    IntroSkippedToMenu = 13, // a skip before the plate showed: covers with the menu's page showing
};

// The layers an intro step shows; outside the table only the backdrop and veil.
StageLayers IntroStageLayers(int32_t step);
