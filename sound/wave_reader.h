// CWaveReader: the audio bytes of a RIFF WAVE, from a file of the given name or else from the program
// resource of that name, handed out in pieces with a rewind to the start of the data.
#pragma once

#include "platform/winmm/winmm.h"

class CWaveReader {
public:
    CWaveReader();
    ~CWaveReader();
    CWaveReader(const CWaveReader &) = delete;
    CWaveReader &operator=(const CWaveReader &) = delete;

    HRESULT Open(LPCSTR name);
    DWORD GetSize() const { return dataBytes; }
    WAVEFORMATEX *GetFormat() const { return waveFormat; }
    HRESULT ResetFile();
    HRESULT Read(BYTE *buffer, DWORD requested, DWORD *count);
    HRESULT Close();

private:
    HRESULT ReadMMIO();
    void FreeFormat();

    WAVEFORMATEX *waveFormat; // owned, allocated as raw bytes: 18 plus the extra size
    HMMIO mmio;
    MMCKINFO dataChunk; // the data chunk; cksize counts the bytes not yet handed out
    MMCKINFO riffChunk;
    DWORD dataBytes;
    BYTE *resourceBytes; // owned copy of the resource's bytes while reading from a resource
};
