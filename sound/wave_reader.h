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
    DWORD GetSize() const { return m_dwSize; }
    WAVEFORMATEX *GetFormat() const { return m_pwfx; }
    HRESULT ResetFile();
    HRESULT Read(BYTE *buffer, DWORD requested, DWORD *count);
    HRESULT Close();

private:
    HRESULT ReadMMIO();
    void FreeFormat();

    WAVEFORMATEX *m_pwfx; // owned, allocated as raw bytes: 18 plus the extra size
    HMMIO m_hmmio;
    MMCKINFO m_ck; // the data chunk; cksize counts the bytes not yet handed out
    MMCKINFO m_ckRiff;
    DWORD m_dwSize;
    BYTE *m_pResourceBuffer; // owned copy of the resource's bytes while reading from a resource
};
