// The software mixer behind the DirectSound buffers: each playing buffer is resampled from its own format to the
// mix's, the buffers are added up with clipping, and their play positions move on. Only the game's tick mixes
// (platform/dsound8/tick_locked_audio.h); the audio outputs attached hear each tick's mix.
#pragma once

#include "platform/dsound8/audio_output.h"
#include "platform/winmm/winmm.h"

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

    // Taken around every access to a voice.
    std::mutex &Mutex() { return m_mutex; }

    void Attach(SoundVoice *voice);
    void Detach(SoundVoice *voice);

    // Fills `frames` interleaved 16-bit frames of the mix. Makes no allocation.
    void Mix(int16_t *output, DWORD frames);

    // The outputs that play what is mixed: each is handed every tick's frames by Play, in the mix's format.
    void AttachOutput(CAudioOutput *output);
    void DetachOutput(CAudioOutput *output);
    void Play(const int16_t *samples, DWORD frames);

private:
    void MixVoice(SoundVoice &voice, DWORD frames);

    const DWORD m_outputRate;
    const WORD m_outputChannels;
    std::mutex m_mutex;
    std::vector<SoundVoice *> m_voices;
    std::mutex m_outputsMutex;
    std::vector<CAudioOutput *> m_outputs;
    std::vector<int32_t> m_sum; // one chunk of output, before clipping
};
