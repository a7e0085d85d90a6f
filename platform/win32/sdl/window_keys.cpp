// The taken keys, one flag per SDL scan code; the message loop and the keyboard's polls share the program's
// one thread.
#include "platform/win32/sdl/window_keys.h"

#include <bitset>

namespace {

std::bitset<SDL_NUM_SCANCODES> g_taken;

bool Known(SDL_Scancode key) { return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES; }

} // namespace

namespace win32sdl {

void TakeKeyForWindow(SDL_Scancode key)
{
    if (Known(key))
        g_taken.set(key);
}

void GiveKeyBack(SDL_Scancode key)
{
    if (Known(key))
        g_taken.reset(key);
}

bool KeyTakenByWindow(SDL_Scancode key) { return Known(key) && g_taken.test(key); }

} // namespace win32sdl
