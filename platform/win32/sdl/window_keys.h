// The keys the window takes for itself: a key that goes down as an accelerator of a table the program loaded
// (Alt+Enter for full screen, F12 for the picture) is the window's until it goes up, and the keyboard's levels
// leave it out meanwhile, so that the game never also sees it as its plain key.
#pragma once

#include <SDL.h>

namespace win32sdl {

void TakeKeyForWindow(SDL_Scancode key);
// The key went up: the keyboard's levels show it again when it next goes down.
void GiveKeyBack(SDL_Scancode key);
bool KeyTakenByWindow(SDL_Scancode key);

} // namespace win32sdl
