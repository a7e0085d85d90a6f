// Game controllers read as keys: every pad SDL knows as a game controller, plugged in before or during the
// run, adds the keys its buttons and left stick stand for to the keyboard state, so the game sees keys only.
#pragma once

#include "platform/win32/win32_types.h"

#include <SDL.h>

#include <vector>

// The key one pad's d-pad or left stick points at: a wolf position on the diagonals, else 0. Up is negative y.
BYTE WolfKeyOfDirection(bool up, bool down, bool left, bool right);
BYTE WolfKeyOfStick(Sint16 x, Sint16 y);

class CGamepads {
public:
    CGamepads() = default;
    ~CGamepads();
    CGamepads(const CGamepads &) = delete;
    CGamepads &operator=(const CGamepads &) = delete;

    // Opens the pads that came, closes those that went, and sets (0x80) the keys the held controls stand for.
    void AddKeys(BYTE state[256]);

private:
    bool m_started = false;
    bool m_available = false;
    std::vector<SDL_GameController *> m_pads;
};
