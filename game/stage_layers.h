// The layers of the picture a stage shows: what the render pass draws and the picture key reads.
#pragma once

#include <cstdint>

using StageLayers = uint8_t;

enum : StageLayers {
    LayerConsole = 1 << 0,      // the console, and its shadow where the detail setting allows it
    LayerScorePicture = 1 << 1, // the score picture behind the text screen
    LayerTextScreen = 1 << 2,   // the text screen behind the console's place
    LayerPlate = 1 << 3,        // the plate, with its picture, or the landscape wherever the console shows
    LayerBackdrop = 1 << 4,     // the backing behind the plate
    LayerVeil = 1 << 5,         // the white veil that covers and uncovers the view
    LayerNameScreen = 1 << 6,   // the text screen glowing before the console while a name is typed
};

// What the player sees while the console is in play (clock, game, alarm setting, name entry).
constexpr StageLayers kConsoleLayers = LayerConsole | LayerPlate;
