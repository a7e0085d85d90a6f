// The keys the pointers hold: a mouse button or a finger down on one of the console's buttons holds that
// button's key until it lets go, and a wheel notch is a zoom key held for one tick. The tick adds them to the
// keyboard's levels, so the game and a recording see keys only.
#pragma once

#include "platform/win32/win32_types.h"

#include <map>

class CPointerKeys {
public:
    // The mouse's pointer id; touch screens number their fingers from 0 up.
    static constexpr int Mouse = -1;

    // The key of the console's button (in buttonDepth order).
    static BYTE KeyOfButton(int button);

    void Hold(int pointer, BYTE key) { held[pointer] = key; }
    void Release(int pointer) { held.erase(pointer); }
    void ReleaseAll() { held.clear(); }
    // The key is held on the next tick only.
    void Pulse(BYTE key) { pulsed[key] = 1; }

    // Sets the levels of the held and pulsed keys to 1; the pulses are spent.
    void AddTo(INT levels[256]);

private:
    std::map<int, BYTE> held;
    BYTE pulsed[256] = {};
};
