// The keys the pointers hold: a mouse button or a finger down on one of the console's buttons holds that
// button's key until it lets go, and a wheel notch is a zoom key held for one tick. The tick adds them to the
// keyboard's levels, so the game and a recording see keys only. A tap let go before any tick saw it still holds
// its key for the next tick, as the game reads levels once a tick.
#pragma once

#include "platform/win32/win32_types.h"

#include <map>

class CPointerKeys {
public:
    // The mouse's pointer id; touch screens number their fingers from 0 up.
    static constexpr int Mouse = -1;

    // The key of the console's button (in buttonDepth order).
    static BYTE KeyOfButton(int button);

    void Hold(int pointer, BYTE key) { held[pointer] = HeldKey{key, false}; }
    void Release(int pointer);
    // The window lost the input: nothing is held any more, not even for a tick.
    void ReleaseAll() { held.clear(); }
    // The key is held on the next tick only.
    void Pulse(BYTE key) { pulsed[key] = 1; }

    // Sets the levels of the held and pulsed keys to 1; the pulses are spent.
    void AddTo(INT levels[256]);

private:
    struct HeldKey {
        BYTE key;
        bool seen; // a tick has had it among its levels
    };
    std::map<int, HeldKey> held;
    BYTE pulsed[256] = {};
};
