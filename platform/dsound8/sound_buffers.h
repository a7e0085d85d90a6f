// The two kinds of DirectSound buffer: the primary buffer, which only takes the output format, and
// secondary buffers, whose memory the mixer plays and which duplicates share.
#pragma once

#include "platform/dsound8/dsound8.h"
#include "platform/dsound8/sound_mixer.h"
#include "platform/win32/ref_counted.h"

#include <memory>

class CPrimarySoundBuffer final : public CRefCounted<IDirectSoundBuffer> {
public:
    explicit CPrimarySoundBuffer(DWORD cooperativeLevel);

    HRESULT GetCurrentPosition(LPDWORD, LPDWORD) override { return DSERR_INVALIDCALL; }
    HRESULT GetStatus(LPDWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Lock(DWORD, DWORD, LPVOID *, LPDWORD, LPVOID *, LPDWORD, DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Play(DWORD, DWORD, DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT SetCurrentPosition(DWORD) override { return DSERR_INVALIDCALL; }
    // The tick-locked mix is made in the format the program's clock was made for (the game's own primary
    // format) and resampled to the device's; the format is checked and kept as the one the program asked for.
    HRESULT SetFormat(LPCWAVEFORMATEX format) override;
    HRESULT Unlock(LPVOID, DWORD, LPVOID, DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Restore() override { return DS_OK; }

private:
    const DWORD m_cooperativeLevel;
    WAVEFORMATEX m_format;
};

class CSecondarySoundBuffer final : public CRefCounted<IDirectSoundBuffer> {
public:
    // A new buffer with silent memory of `bytes` bytes.
    CSecondarySoundBuffer(std::shared_ptr<CSoundMixer> mixer, const WAVEFORMATEX &format, DWORD bytes);
    // A duplicate: shares the original's memory, stopped at position 0.
    explicit CSecondarySoundBuffer(CSecondarySoundBuffer &original);

    HRESULT GetCurrentPosition(LPDWORD currentPlayCursor, LPDWORD currentWriteCursor) override;
    HRESULT GetStatus(LPDWORD status) override;
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID *audioPtr1, LPDWORD audioBytes1, LPVOID *audioPtr2,
                 LPDWORD audioBytes2, DWORD flags) override;
    HRESULT Play(DWORD reserved1, DWORD priority, DWORD flags) override;
    HRESULT SetCurrentPosition(DWORD newPosition) override;
    HRESULT SetFormat(LPCWAVEFORMATEX) override { return DSERR_INVALIDCALL; }
    HRESULT Unlock(LPVOID audioPtr1, DWORD audioBytes1, LPVOID audioPtr2, DWORD audioBytes2) override;
    HRESULT Restore() override;

    bool SharesMixer(const CSoundMixer &mixer) const { return m_mixer.get() == &mixer; }
    void MarkLost();

private:
    ~CSecondarySoundBuffer() override;

    std::shared_ptr<CSoundMixer> m_mixer;
    SoundVoice m_voice;
    DWORD m_bytes;
    // Lock hands out a copy of the locked regions; Unlock writes it into the shared memory under the
    // mixer's mutex, so a mix never reads bytes half written.
    std::vector<BYTE> m_locked;
    DWORD m_lockOffset = 0;
    DWORD m_lockFirst = 0;
    DWORD m_lockSecond = 0;
    bool m_isLocked = false;
};
