// CSoundClip: free-buffer choice, restore-and-refill of lost buffers, and the fill from the WAVE reader.
#include "sound/sound_clip.h"

#include "platform/crt/crt_rand.h"
#include "sound/sound_trace.h"
#include "sound/wave_reader.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A Restore that fails for another reason than a lost buffer is retried at once, but not for ever.
constexpr int kRestoreAttemptsOnOtherFailures = 100;

} // namespace

// Copies the buffer pointers without adding references, so the clip takes over the ones the caller
// held and the caller must not release them.
CSoundClip::CSoundClip(LPDIRECTSOUNDBUFFER *buffers, DWORD bufferSize, DWORD bufferCount, CWaveReader *reader)
    : soundBuffers(new LPDIRECTSOUNDBUFFER[bufferCount]), soundBufferBytes(bufferSize), waveFile(reader),
      soundBufferCount(bufferCount)
{
    for (DWORD i = 0; i < bufferCount; ++i)
        soundBuffers[i] = buffers[i];
    // Filling buffer 0 is enough for the whole clip: DirectSound duplicates share the sample
    // memory of the buffer they were made from, while each keeps its own play position.
    FillBufferWithSound(soundBuffers[0], FALSE);
    for (DWORD i = 0; i < soundBufferCount; ++i)
        soundBuffers[i]->SetCurrentPosition(0);
}

CSoundClip::~CSoundClip()
{
    for (DWORD i = 0; i < soundBufferCount; ++i)
        SAFE_RELEASE(soundBuffers[i]);
    SAFE_DELETE_ARRAY(soundBuffers);
    SAFE_DELETE(waveFile);
}

// Rewrites the buffer from the start of the WAVE. A sound shorter than the buffer is either
// repeated to the end or padded with silence, as `repeat` says.
HRESULT CSoundClip::FillBufferWithSound(LPDIRECTSOUNDBUFFER buffer, BOOL repeat)
{
    if (!buffer)
        return CO_E_NOTINITIALIZED;

    // A lost buffer cannot be locked, so it is restored first. S_FALSE, meaning that nothing was
    // lost, passes the FAILED test and the fill goes on.
    HRESULT hr = RestoreBuffer(buffer, nullptr);
    if (FAILED(hr))
        return SOUND_TRACE_BOX("RestoreBuffer", hr);

    void *lockedBuffer = nullptr;
    DWORD lockedSize = 0;
    // The lock starts at offset 0 and spans the whole buffer, so it never wraps and the second
    // pointer and length can be null.
    hr = buffer->Lock(0, soundBufferBytes, &lockedBuffer, &lockedSize, nullptr, nullptr, 0);
    if (FAILED(hr))
        return SOUND_TRACE_BOX("Lock", hr);

    BYTE *bytes = static_cast<BYTE *>(lockedBuffer);
    waveFile->ResetFile();
    DWORD wavDataRead = 0;
    hr = waveFile->Read(bytes, lockedSize, &wavDataRead);
    if (FAILED(hr)) {
        // The buffer is unlocked on the failure paths too; a length of 0 tells DirectSound that
        // nothing was written.
        buffer->Unlock(lockedBuffer, 0, nullptr, 0);
        return SOUND_TRACE_BOX("Read", hr);
    }

    const WAVEFORMATEX *format = waveFile->GetFormat();
    // 8-bit PCM is unsigned with its middle at 128, whereas wider PCM is signed and rests at 0.
    const BYTE silence = (format && format->wBitsPerSample == 8) ? 128 : 0;
    if (wavDataRead == 0) {
        std::memset(bytes, silence, lockedSize);
    } else if (wavDataRead < lockedSize) {
        if (repeat) {
            DWORD readSoFar = wavDataRead;
            while (readSoFar < lockedSize) {
                hr = waveFile->ResetFile();
                if (FAILED(hr)) {
                    buffer->Unlock(lockedBuffer, 0, nullptr, 0);
                    return SOUND_TRACE_BOX("ResetFile", hr);
                }
                // Each pass asks only for the room left. With 1000 bytes locked and a 400-byte
                // sound, the reads bring 400, 400 and then 200.
                hr = waveFile->Read(bytes + readSoFar, lockedSize - readSoFar, &wavDataRead);
                if (FAILED(hr)) {
                    buffer->Unlock(lockedBuffer, 0, nullptr, 0);
                    return SOUND_TRACE_BOX("Read", hr);
                }
                readSoFar += wavDataRead;
            }
        } else {
            std::memset(bytes + wavDataRead, silence, lockedSize - wavDataRead);
        }
    }

    buffer->Unlock(lockedBuffer, lockedSize, nullptr, 0);
    return S_OK;
}

// Returns S_FALSE when the buffer was not lost and S_OK when it was restored; both count as
// success, so callers that must refill look at `restored`.
HRESULT CSoundClip::RestoreBuffer(LPDIRECTSOUNDBUFFER buffer, BOOL *restored)
{
    if (!buffer)
        return CO_E_NOTINITIALIZED;
    if (restored)
        *restored = FALSE;

    DWORD status = 0;
    HRESULT hr = buffer->GetStatus(&status);
    if (FAILED(hr))
        return SOUND_TRACE_BOX("GetStatus", hr);
    if (!(status & DSBSTATUS_BUFFERLOST))
        return S_FALSE;

    int otherFailures = 0;
    for (;;) {
        hr = buffer->Restore();
        if (hr == S_OK)
            break;
        // A buffer still lost means that the device is not back yet, so the loop waits 10 ms and
        // tries again without counting it. Other failures add up over the whole loop, and the
        // hundredth is returned.
        if (hr == DSERR_BUFFERLOST)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        else if (++otherFailures == kRestoreAttemptsOnOtherFailures)
            return hr;
    }
    if (restored)
        *restored = TRUE;
    return S_OK;
}

LPDIRECTSOUNDBUFFER CSoundClip::GetFreeBuffer()
{
    if (!soundBuffers)
        return nullptr;
    for (DWORD i = 0; i < soundBufferCount; ++i) {
        if (!soundBuffers[i])
            continue;
        DWORD status = 0;
        soundBuffers[i]->GetStatus(&status);
        if (!(status & DSBSTATUS_PLAYING))
            return soundBuffers[i];
    }
    // Every buffer is busy: one of them is taken over where it stands.
    return soundBuffers[crt::rand() % soundBufferCount];
}

// Failure codes have the top bit set and OR keeps it, so FAILED on the result tells whether one of
// the buffers failed, though the combined value need not be a real code.
HRESULT CSoundClip::RewindAll()
{
    HRESULT result = S_OK;
    for (DWORD i = 0; i < soundBufferCount; ++i)
        if (soundBuffers[i])
            result |= soundBuffers[i]->SetCurrentPosition(0);
    return result;
}

HRESULT CSoundClip::PlayClip(DWORD priority, DWORD flags)
{
    if (!soundBuffers)
        return CO_E_NOTINITIALIZED;

    LPDIRECTSOUNDBUFFER buffer = GetFreeBuffer();
    if (!buffer)
        return SOUND_TRACE_BOX("GetFreeBuffer", E_FAIL);
    // The index is noted before the restore and the Play, so it names the chosen buffer even when
    // one of those fails.
    for (DWORD i = 0; i < soundBufferCount; ++i)
        if (soundBuffers[i] == buffer)
            lastPlayed = i;

    BOOL restored = FALSE;
    HRESULT hr = RestoreBuffer(buffer, &restored);
    if (FAILED(hr))
        return SOUND_TRACE_BOX("RestoreBuffer", hr);
    // Restore brings back the memory but not the samples, so the sound is read again before
    // playing.
    if (restored) {
        hr = FillBufferWithSound(buffer, FALSE);
        if (FAILED(hr))
            return SOUND_TRACE_BOX("FillBufferWithSound", hr);
        RewindAll();
    }
    // Play does not rewind: a free buffer starts at its current position, and one taken over while
    // busy carries on from where it is.
    return buffer->Play(0, priority, flags);
}

BOOL CSoundClip::IsClipPlaying()
{
    if (!soundBuffers)
        return FALSE;
    BOOL playing = FALSE;
    for (DWORD i = 0; i < soundBufferCount; ++i) {
        if (!soundBuffers[i])
            continue;
        DWORD status = 0;
        soundBuffers[i]->GetStatus(&status);
        playing |= (status & DSBSTATUS_PLAYING) ? TRUE : FALSE;
    }
    return playing;
}
