// The software mixer behind the DirectSound buffers: each playing buffer is resampled from its own
// format to the device's, the buffers are added up with clipping, and their play positions move on.
#pragma once

#include "platform/winmm/winmm.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The audio memory of a buffer, shared with its duplicates.
typedef std::vector<BYTE> SoundMemory;

// The playing state of one buffer; every field is guarded by the mutex of the mixer it is attached to.
struct SoundVoice {
    std::shared_ptr<SoundMemory> memory;
    WORD channels = 1;
    WORD bitsPerSample = 16;
    WORD blockAlign = 2;
    DWORD samplesPerSec = 8000;
    DWORD frames = 0;      // whole frames in the memory
    uint64_t position = 0; // in frames, 32.32 fixed point
    bool playing = false;
    bool lost = false;
};

class CSoundMixer {
public:
    CSoundMixer(DWORD outputRate, WORD outputChannels);
    CSoundMixer(const CSoundMixer &) = delete;
    CSoundMixer &operator=(const CSoundMixer &) = delete;

    DWORD OutputRate() const { return m_outputRate; }
    WORD OutputChannels() const { return m_outputChannels; }

    // The game thread takes this around every access to a voice; the audio thread holds it while mixing.
    std::mutex &Mutex() { return m_mutex; }

    void Attach(SoundVoice *voice);
    void Detach(SoundVoice *voice);

    // Fills `frames` interleaved 16-bit frames of device output. Makes no allocation. Waits while the
    // output is held.
    void Mix(int16_t *output, DWORD frames);

    // While held, Mix waits instead of moving the buffers on, so every position stands still and buffers
    // played meanwhile start in the same chunk of output; used by tests to take the audio thread's timing
    // out of what they check. The output closes its device only after releasing the hold.
    void Hold(bool hold);

private:
    void MixVoice(SoundVoice &voice, DWORD frames);

    const DWORD m_outputRate;
    const WORD m_outputChannels;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    std::vector<SoundVoice *> m_voices;
    std::vector<int32_t> m_sum; // one chunk of output, before clipping
};
