// The DirectSound object over the tick-locked mixer and the audio output that plays the mix; the backend that
// opens the output (platform/dsound8/sdl) builds the object with MakeDirectSound.
#pragma once

#include "platform/dsound8/audio_output.h"
#include "platform/dsound8/dsound8.h"
#include "platform/dsound8/sound_mixer.h"

#include <memory>

// Takes the output (null: none), which hears the mixer's ticks until the object's last reference goes.
LPDIRECTSOUND8 MakeDirectSound(std::shared_ptr<CSoundMixer> mixer, std::unique_ptr<CAudioOutput> output);

// Accepts what the mixer plays: PCM, 1 or 2 channels, 8 or 16 bits, a rate DirectSound allows and a
// block alignment that matches.
bool IsPlayableFormat(const WAVEFORMATEX &format);

// For measurements (bench/): the figures of the queue to the object's audio device and the device's rate; false
// when the object has no device.
bool DirectSoundDeviceFigures(LPDIRECTSOUND8 directSound, CAudioQueue::Figures &figures, DWORD &rate);
