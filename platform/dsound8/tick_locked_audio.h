// The one sound clock: sound keeps time with the game's ticks, never with an audio device. While it is installed,
// DirectSoundCreate8 makes its objects over this audio's mixer, which moves on only when the program mixes a tick;
// each tick's mix then goes to the sink (a recording of what the player hears) and to the objects' audio outputs,
// which only play it. How long a sound is heard follows from its clip's length alone, so the same script always
// gives the same sounds and the same game, whatever the audio device does or whether there is one.
#pragma once

#include "platform/dsound8/sound_mixer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CTickLockedAudio {
public:
    // Takes each tick's output: `frames` frames of interleaved 16-bit samples.
    using Sink = std::function<void(const int16_t *samples, DWORD frames)>;

    CTickLockedAudio(DWORD outputRate, WORD outputChannels, DWORD tickMilliseconds);
    ~CTickLockedAudio();
    CTickLockedAudio(const CTickLockedAudio &) = delete;
    CTickLockedAudio &operator=(const CTickLockedAudio &) = delete;

    // From Install until Uninstall (or destruction) DirectSoundCreate8 makes its objects over this audio; objects
    // made meanwhile keep playing into it until they are released.
    void Install();
    void Uninstall();
    // The mixer of the installed audio; null when none is installed.
    static std::shared_ptr<CSoundMixer> InstalledMixer();
    // The tick of the installed audio, in milliseconds; 0 when none is installed.
    static DWORD InstalledTickMilliseconds();

    void SetSink(Sink sink) { m_sink = std::move(sink); }
    // One tick of output: the frames from this tick's start to the next tick's at the output rate (the same
    // number every tick when the rate gives whole frames per tick), mixed now and handed to the sink and the
    // outputs.
    void MixTick();
    uint64_t FramesMixed() const { return m_framesMixed; }

private:
    const DWORD m_tickMilliseconds;
    std::shared_ptr<CSoundMixer> m_mixer;
    Sink m_sink;
    uint64_t m_ticksMixed = 0;
    uint64_t m_framesMixed = 0;
    std::vector<int16_t> m_output;
};
