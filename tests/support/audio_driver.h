// Test support: the SDL audio driver the next audio device is opened with (SDL_AUDIODRIVER), set the same way on
// every target (the Windows C library has no setenv).
#pragma once

#include <SDL_stdinc.h>

namespace testsupport {

inline void UseAudioDriver(const char *name) { SDL_setenv("SDL_AUDIODRIVER", name, 1); }

} // namespace testsupport
