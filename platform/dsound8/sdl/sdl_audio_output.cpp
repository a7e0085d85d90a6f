// DirectSoundCreate8 over SDL2 audio: the object's buffers move with the installed tick-locked audio, and the mix
// of each tick goes through a short queue to the default device, opened with about 10 ms of buffer, whose audio
// thread takes frames from the queue and nothing else. No device, or one that goes away, leaves the object playing
// into nothing; one is looked for again every few seconds of ticks.
#include "platform/dsound8/audio_queue.h"
#include "platform/dsound8/direct_sound.h"
#include "platform/dsound8/tick_locked_audio.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace {

std::atomic<bool> deviceEnabled{true};

constexpr int kWantedRate = 48000;
constexpr int kWantedChannels = 2;
constexpr int kBufferMilliseconds = 10;
// Ticks between two looks for a device while there is none: about three seconds.
constexpr DWORD kTicksBetweenLooks = 100;

// The default SDL device, opened and unpaused, playing what the queue holds.
class CSdlDevice {
public:
    // Null when the audio subsystem or the default device cannot be opened; `why` then says why.
    static std::unique_ptr<CSdlDevice> Open(const CSoundMixer &mixer, DWORD tickMilliseconds, std::string &why)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return nullptr;
        }
        std::unique_ptr<CSdlDevice> device(new CSdlDevice);
        SDL_AudioSpec wanted{};
        wanted.freq = kWantedRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = kWantedChannels;
        wanted.samples = static_cast<Uint16>(kWantedRate * kBufferMilliseconds / 1000);
        wanted.callback = &CSdlDevice::Callback;
        wanted.userdata = device.get();
        SDL_AudioSpec obtained{};
        // The queue resamples to whatever rate the device likes; format and channels stay ours.
        device->m_id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device->m_id == 0) {
            why = SDL_GetError();
            return nullptr;
        }
        const auto rate = static_cast<DWORD>(obtained.freq);
        device->m_queue = std::make_unique<CAudioQueue>(
            mixer.OutputRate(), mixer.OutputChannels(), rate, obtained.channels,
            CAudioQueue::LevelsFor(rate, obtained.samples, tickMilliseconds));
        // The device opens paused; once unpaused the callback sees the queue made above.
        SDL_PauseAudioDevice(device->m_id, 0);
        return device;
    }

    ~CSdlDevice()
    {
        // Closing waits for the audio thread, which only ever waits for the queue's short lock.
        if (m_id != 0)
            SDL_CloseAudioDevice(m_id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    CSdlDevice(const CSdlDevice &) = delete;
    CSdlDevice &operator=(const CSdlDevice &) = delete;

    void Hold(bool hold)
    {
        if (hold)
            SDL_LockAudioDevice(m_id);
        else
            SDL_UnlockAudioDevice(m_id);
    }
    // A device unplugged (or its server gone) is stopped by SDL for good.
    bool Gone() const { return SDL_GetAudioDeviceStatus(m_id) == SDL_AUDIO_STOPPED; }
    CAudioQueue &Queue() const { return *m_queue; }

private:
    CSdlDevice() = default;

    static void SDLCALL Callback(void *userdata, Uint8 *stream, int length)
    {
        auto *self = static_cast<CSdlDevice *>(userdata);
        const int frameBytes = static_cast<int>(sizeof(int16_t)) * kWantedChannels;
        self->m_queue->Pull(reinterpret_cast<int16_t *>(stream), static_cast<DWORD>(length / frameBytes));
    }

    SDL_AudioDeviceID m_id = 0;
    std::unique_ptr<CAudioQueue> m_queue;
};

// The default device while there is one; what the program hears does not depend on it.
class CDeviceOutput final : public CAudioOutput {
public:
    CDeviceOutput(std::shared_ptr<CSoundMixer> mixer, DWORD tickMilliseconds)
        : m_mixer(std::move(mixer)), m_tickMilliseconds(tickMilliseconds)
    {
        Look();
    }

    void Play(const int16_t *samples, DWORD frames) override
    {
        if (m_device && m_device->Gone()) {
            m_device.reset();
            SayNoSound("the audio device went away");
        }
        if (!m_device && ++m_ticksSinceLook >= kTicksBetweenLooks)
            Look();
        if (m_device)
            m_device->Queue().Push(samples, frames);
    }

    void Hold(bool hold) override
    {
        if (m_device && hold != m_held)
            m_device->Hold(hold);
        m_held = hold && m_device;
    }

    bool Figures(CAudioQueue::Figures &figures, DWORD &rate) const override
    {
        if (!m_device)
            return false;
        figures = m_device->Queue().Counts();
        rate = m_device->Queue().OutputRate();
        return true;
    }

private:
    void Look()
    {
        m_ticksSinceLook = 0;
        std::string why;
        m_device = CSdlDevice::Open(*m_mixer, m_tickMilliseconds, why);
        if (m_device) {
            if (m_silent)
                std::fprintf(stderr, "DirectSound: sound again, on the audio device that came\n");
            m_silent = false;
        } else {
            SayNoSound(why.empty() ? "no audio device" : why.c_str());
        }
    }
    // Once for each time the sound goes, not for every look that finds no device.
    void SayNoSound(const char *why)
    {
        if (!m_silent)
            std::fprintf(stderr, "DirectSound: no sound, the game plays on silently: %s\n", why);
        m_silent = true;
    }

    std::shared_ptr<CSoundMixer> m_mixer;
    const DWORD m_tickMilliseconds;
    std::unique_ptr<CSdlDevice> m_device;
    DWORD m_ticksSinceLook = 0;
    bool m_silent = false;
    bool m_held = false;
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
    if (device && *device != GUID_NULL)
        return DSERR_NODRIVER;
    std::shared_ptr<CSoundMixer> mixer = CTickLockedAudio::InstalledMixer();
    if (!mixer)
        return DSERR_UNINITIALIZED;
    std::unique_ptr<CAudioOutput> output;
    if (deviceEnabled.load())
        output = std::make_unique<CDeviceOutput>(mixer, CTickLockedAudio::InstalledTickMilliseconds());
    *directSound = MakeDirectSound(std::move(mixer), std::move(output));
    return *directSound ? DS_OK : DSERR_OUTOFMEMORY;
}
