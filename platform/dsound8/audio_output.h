// Where the mixed sound goes: an audio device behind a short queue, or nothing at all. The game's tick hands each
// output every tick's mix; the output never changes what the buffers do.
#pragma once

#include "platform/dsound8/audio_queue.h"
#include "platform/winmm/winmm.h"

#include <cstdint>

class CAudioOutput {
public:
    virtual ~CAudioOutput() = default;
    // One tick of the mix: `frames` interleaved 16-bit frames in the mixer's rate and channels; called on the
    // game's thread, never waits for the device.
    virtual void Play(const int16_t *samples, DWORD frames) = 0;
    // Test hook (DirectSoundHoldDevice): while held, the device takes nothing.
    virtual void Hold(bool hold) = 0;
    // What the queue of the device in use went through, and the device's rate; false without a device.
    virtual bool Figures(CAudioQueue::Figures &figures, DWORD &rate) const = 0;
};
