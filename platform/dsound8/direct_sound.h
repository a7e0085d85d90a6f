// The DirectSound object over a software mixer and an audio output that drives it; the backend that
// opens the output (platform/dsound8/sdl) builds the object with MakeDirectSound.
#pragma once

#include "platform/dsound8/dsound8.h"
#include "platform/dsound8/sound_mixer.h"

#include <memory>

// An open audio device that pulls its output from a mixer; destroying it closes the device.
class CAudioOutput {
public:
    virtual ~CAudioOutput() = default;
};

// Takes the output; the object closes it when its last reference goes.
LPDIRECTSOUND8 MakeDirectSound(std::shared_ptr<CSoundMixer> mixer, std::unique_ptr<CAudioOutput> output);

// Accepts what the mixer plays: PCM, 1 or 2 channels, 8 or 16 bits, a rate DirectSound allows and a
// block alignment that matches.
bool IsPlayableFormat(const WAVEFORMATEX &format);
