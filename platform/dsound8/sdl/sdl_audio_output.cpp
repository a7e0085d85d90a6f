// DirectSoundCreate8 over SDL2 audio: the default device is opened with about 10 ms of buffer and
// SDL's audio thread pulls every chunk of output from the mixer; with a tick-locked audio installed no device
// is opened and the object plays into that audio's mixer.
#include "platform/dsound8/direct_sound.h"
#include "platform/dsound8/tick_locked_audio.h"

#include <SDL.h>

#include <atomic>

namespace {

std::atomic<bool> deviceEnabled{true};

constexpr int kWantedRate = 48000;
constexpr int kWantedChannels = 2;
constexpr int kBufferMilliseconds = 10;

class CSdlAudioOutput final : public CAudioOutput {
public:
    // Null when the audio subsystem or the default device cannot be opened.
    static std::unique_ptr<CSdlAudioOutput> Open(std::shared_ptr<CSoundMixer> *mixer)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return nullptr;
        std::unique_ptr<CSdlAudioOutput> output(new CSdlAudioOutput);
        SDL_AudioSpec wanted{};
        wanted.freq = kWantedRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = kWantedChannels;
        wanted.samples = static_cast<Uint16>(kWantedRate * kBufferMilliseconds / 1000);
        wanted.callback = &CSdlAudioOutput::Callback;
        wanted.userdata = output.get();
        SDL_AudioSpec obtained{};
        // The mixer resamples to whatever rate the device likes; format and channels stay ours.
        output->m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (output->m_device == 0)
            return nullptr;
        output->m_mixer = std::make_shared<CSoundMixer>(static_cast<DWORD>(obtained.freq), obtained.channels);
        *mixer = output->m_mixer;
        // The device opens paused; once unpaused the callback sees the mixer set above.
        SDL_PauseAudioDevice(output->m_device, 0);
        return output;
    }

    ~CSdlAudioOutput() override
    {
        // Closing waits for the audio thread, which must not be left waiting on a held mixer.
        if (m_mixer)
            m_mixer->Hold(false);
        if (m_device != 0)
            SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    CSdlAudioOutput() = default;

    static void SDLCALL Callback(void *userdata, Uint8 *stream, int length)
    {
        auto *self = static_cast<CSdlAudioOutput *>(userdata);
        const int frameBytes = static_cast<int>(sizeof(int16_t)) * self->m_mixer->OutputChannels();
        self->m_mixer->Mix(reinterpret_cast<int16_t *>(stream), static_cast<DWORD>(length / frameBytes));
    }

    SDL_AudioDeviceID m_device = 0;
    std::shared_ptr<CSoundMixer> m_mixer;
};

} // namespace

void DirectSoundSetDeviceEnabled(bool enabled) { deviceEnabled.store(enabled); }

HRESULT DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8 *directSound, LPUNKNOWN outer)
{
    if (!directSound)
        return DSERR_INVALIDPARAM;
    *directSound = nullptr;
    if (outer)
        return DSERR_NOAGGREGATION;
    if ((device && *device != GUID_NULL) || !deviceEnabled.load())
        return DSERR_NODRIVER;
    if (std::shared_ptr<CSoundMixer> tickLocked = CTickLockedAudio::InstalledMixer()) {
        *directSound = MakeDirectSound(std::move(tickLocked), nullptr);
        return *directSound ? DS_OK : DSERR_OUTOFMEMORY;
    }
    std::shared_ptr<CSoundMixer> mixer;
    std::unique_ptr<CSdlAudioOutput> output = CSdlAudioOutput::Open(&mixer);
    if (!output)
        return DSERR_NODRIVER;
    *directSound = MakeDirectSound(std::move(mixer), std::move(output));
    return *directSound ? DS_OK : DSERR_OUTOFMEMORY;
}
