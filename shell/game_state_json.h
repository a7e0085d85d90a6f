// The game's state as one JSON object: what a headless run leaves behind and what the windowed game rewrites
// after every tick for tests that watch it.
#pragma once

#include <string>

class CGame;

// One member per line, in the order of the game's fields; `ticks` and `quit` close the object.
std::string GameStateJson(const CGame &game, long ticks, bool quit);
