// CSoundClip: one sound in a DirectSound buffer and its duplicates, so the sound can be heard several
// times at once; plays on a free buffer and restores a buffer the system took away.
#pragma once

#include "platform/dsound8/dsound8.h"

class CWaveReader;

class CSoundClip {
public:
    virtual ~CSoundClip();
    CSoundClip(const CSoundClip &) = delete;
    CSoundClip &operator=(const CSoundClip &) = delete;

    HRESULT PlayClip(DWORD priority, DWORD flags);
    BOOL IsClipPlaying();
    HRESULT RewindAll();

    LPDIRECTSOUNDBUFFER GetFreeBuffer();
    HRESULT RestoreBuffer(LPDIRECTSOUNDBUFFER buffer, BOOL *restored);
    HRESULT FillBufferWithSound(LPDIRECTSOUNDBUFFER buffer, BOOL repeat);

    // Buffer `index` (0 is the one made from the WAVE), null beyond the count; the clip keeps it.
    LPDIRECTSOUNDBUFFER GetBuffer(DWORD index) const
    {
        return index < soundBufferCount ? soundBuffers[index] : nullptr;
    }
    // The index of the buffer the last PlayClip chose, free or (all busy) picked at random, for the sound log.
    DWORD LastPlayedBuffer() const { return lastPlayed; }

private:
    friend class CSoundDevice;
    // Takes ownership of the buffers and the reader; copies the array.
    CSoundClip(LPDIRECTSOUNDBUFFER *buffers, DWORD bufferSize, DWORD bufferCount, CWaveReader *reader);

    LPDIRECTSOUNDBUFFER *soundBuffers;
    DWORD soundBufferBytes;
    CWaveReader *waveFile;
    DWORD soundBufferCount;
    DWORD lastPlayed = 0;
};
