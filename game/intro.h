// The intro after start, as a sub-machine of the game: its step through the stage table of game/intro.cpp.
#pragma once

#include "game/intro_stages.h"

#include <cstdint>

class CGame;

class CIntro {
public:
    // One tick of the Intro state: the veil, what the stage exchanges as it ends, and the skip.
    void Run(CGame &game);

    int32_t introStep = IntroOpening;
};
