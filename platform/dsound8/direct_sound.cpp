// The DirectSound object: cooperative level, buffer creation and duplication over one mixer.
#include "platform/dsound8/direct_sound.h"

#include "platform/dsound8/sound_buffers.h"

#include <new>

namespace {

// Creates primary buffers, and secondary buffers that play through the shared m_mixer, while
// keeping an optional output attached to that mixer. The constructor attaches the output and the
// destructor detaches it, so the raw pointer given to the mixer is withdrawn before the output is
// destroyed. The free functions below take the interface pointer and reach this class by
// dynamic_cast, which turns a null or foreign object into a plain failure.
class CDirectSound final : public CRefCounted<IDirectSound8> {
public:
    CDirectSound(std::shared_ptr<CSoundMixer> mixer, std::unique_ptr<CAudioOutput> output)
        : m_mixer(std::move(mixer)), m_output(std::move(output))
    {
        if (m_output)
            m_mixer->AttachOutput(m_output.get());
    }

    HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER *buffer, LPUNKNOWN outer) override
    {
        if (outer)
            return DSERR_NOAGGREGATION;
        if (!desc || !buffer || desc->dwSize != sizeof(DSBUFFERDESC))
            return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
            if (desc->dwBufferBytes != 0 || desc->lpwfxFormat)
                return DSERR_INVALIDPARAM;
            *buffer = new (std::nothrow) CPrimarySoundBuffer(m_cooperativeLevel);
        } else {
            // The null test comes first because the format is dereferenced just below; both size
            // limits are themselves allowed.
            if (!desc->lpwfxFormat || desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX)
                return DSERR_INVALIDPARAM;
            if (!IsPlayableFormat(*desc->lpwfxFormat))
                return DSERR_BADFORMAT;
            *buffer = new (std::nothrow) CSecondarySoundBuffer(m_mixer, *desc->lpwfxFormat, desc->dwBufferBytes);
        }
        return *buffer ? DS_OK : DSERR_OUTOFMEMORY;
    }

    HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPDIRECTSOUNDBUFFER *duplicate) override
    {
        if (!original || !duplicate)
            return DSERR_INVALIDPARAM;
        *duplicate = nullptr;
        // The cast gives null for a primary buffer, which is therefore refused with the same
        // DSERR_INVALIDCALL as a buffer on another mixer.
        auto *secondary = dynamic_cast<CSecondarySoundBuffer *>(original);
        if (!secondary || !secondary->SharesMixer(*m_mixer))
            return DSERR_INVALIDCALL;
        *duplicate = new (std::nothrow) CSecondarySoundBuffer(*secondary);
        return *duplicate ? DS_OK : DSERR_OUTOFMEMORY;
    }

    // Any window will do, including none (the headless driver has none): sound is not tied to focus here.
    HRESULT SetCooperativeLevel(HWND, DWORD level) override
    {
        // The four levels run from 1 to 4, so a range test covers them; 0 stays reserved for an
        // object whose level was never set.
        if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY)
            return DSERR_INVALIDPARAM;
        m_cooperativeLevel = level;
        return DS_OK;
    }

    void HoldOutput(bool hold)
    {
        if (m_output)
            m_output->Hold(hold);
    }
    bool OutputFigures(CAudioQueue::Figures &figures, DWORD &rate) const
    {
        // Without an output the call stops at the null test and leaves figures and rate untouched.
        return m_output && m_output->Figures(figures, rate);
    }

private:
    ~CDirectSound() override
    {
        // Members are destroyed after this body, so m_output is still alive while the mixer lets
        // go of it.
        if (m_output)
            m_mixer->DetachOutput(m_output.get());
    }

    std::shared_ptr<CSoundMixer> m_mixer;
    std::unique_ptr<CAudioOutput> m_output;
    DWORD m_cooperativeLevel = 0;
};

} // namespace

LPDIRECTSOUND8 MakeDirectSound(std::shared_ptr<CSoundMixer> mixer, std::unique_ptr<CAudioOutput> output)
{
    // When the allocation fails the result is null, and the parameters release the mixer reference
    // and the output on return.
    return new (std::nothrow) CDirectSound(std::move(mixer), std::move(output));
}

HRESULT DirectSoundHoldDevice(LPDIRECTSOUND8 directSound, BOOL hold)
{
    auto *object = dynamic_cast<CDirectSound *>(directSound);
    if (!object)
        return DSERR_INVALIDPARAM;
    // An object without an output ignores the hold, and the caller still gets DS_OK.
    object->HoldOutput(hold != FALSE);
    return DS_OK;
}

bool DirectSoundDeviceFigures(LPDIRECTSOUND8 directSound, CAudioQueue::Figures &figures, DWORD &rate)
{
    const auto *object = dynamic_cast<const CDirectSound *>(directSound);
    return object && object->OutputFigures(figures, rate);
}

bool IsPlayableFormat(const WAVEFORMATEX &format)
{
    // The block alignment must be the bytes of one whole frame: 16-bit stereo needs 2 * 16 / 8 =
    // 4, 8-bit mono 1 * 8 / 8 = 1.
    return format.wFormatTag == WAVE_FORMAT_PCM && (format.nChannels == 1 || format.nChannels == 2) &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) && format.nSamplesPerSec >= DSBFREQUENCY_MIN &&
           format.nSamplesPerSec <= DSBFREQUENCY_MAX &&
           format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}
