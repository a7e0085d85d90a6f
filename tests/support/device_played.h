// Test support: a wait on the audio device's own progress instead of a guessed delay, for tests that show the
// device moves nothing while it plays.
#pragma once

#include "platform/dsound8/direct_sound.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace testsupport {

// Waits until the object's audio device has played `milliseconds` of sound (silence, while nothing is mixed);
// true at once for an object without a device. False when it has not got that far within a minute, which is a
// device that does not play, not a slow machine.
inline bool DevicePlayedFor(LPDIRECTSOUND8 directSound, DWORD milliseconds)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    CAudioQueue::Figures figures;
    DWORD rate = 0;
    while (DirectSoundDeviceFigures(directSound, figures, rate)) {
        if (figures.paddedFrames >= uint64_t{rate} * milliseconds / 1000)
            return true;
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
