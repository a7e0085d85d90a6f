// WinMM as the sound code uses it: buffered multimedia files (disk files and memory files) with RIFF
// chunk navigation, the wave format records, and the millisecond clock.
#pragma once

#include "platform/win32/win32_types.h"

typedef DWORD FOURCC;
typedef char *HPSTR;
typedef UINT MMRESULT;

struct HMMIO__;
typedef HMMIO__ *HMMIO;

#define mmioFOURCC(a, b, c, d) \
    ((FOURCC)(BYTE)(a) | ((FOURCC)(BYTE)(b) << 8) | ((FOURCC)(BYTE)(c) << 16) | ((FOURCC)(BYTE)(d) << 24))
#define FOURCC_RIFF mmioFOURCC('R', 'I', 'F', 'F')
#define FOURCC_LIST mmioFOURCC('L', 'I', 'S', 'T')
#define FOURCC_MEM mmioFOURCC('M', 'E', 'M', ' ')

#define MMSYSERR_NOERROR 0
#define MMIOERR_FILENOTFOUND 257
#define MMIOERR_OUTOFMEMORY 258
#define MMIOERR_CANNOTOPEN 259
#define MMIOERR_CANNOTREAD 261
#define MMIOERR_CANNOTSEEK 263
#define MMIOERR_CHUNKNOTFOUND 265
#define MMIOERR_UNBUFFERED 266
#define MMIOERR_INVALIDFILE 272

#define MMIO_READ 0x00000000
#define MMIO_ALLOCBUF 0x00010000
#define MMIO_FINDCHUNK 0x0010
#define MMIO_FINDRIFF 0x0020
#define MMIO_FINDLIST 0x0040

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

// The buffer state of an open multimedia file; mmioGetInfo/mmioSetInfo hand it out for direct access.
struct MMIOINFO {
    DWORD dwFlags;
    FOURCC fccIOProc;
    UINT wErrorRet;
    LONG cchBuffer;
    HPSTR pchBuffer;
    HPSTR pchNext;
    HPSTR pchEndRead;
    LONG lBufOffset;
    HMMIO hmmio;
};
typedef MMIOINFO *LPMMIOINFO;

struct MMCKINFO {
    FOURCC ckid;
    DWORD cksize;
    FOURCC fccType;
    DWORD dwDataOffset;
    DWORD dwFlags;
};
typedef MMCKINFO *LPMMCKINFO;

#define WAVE_FORMAT_PCM 1

// The wave format records are byte-packed, as they lie in the `fmt ` chunk.
#pragma pack(push, 1)
struct WAVEFORMAT {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
};
struct PCMWAVEFORMAT {
    WAVEFORMAT wf;
    WORD wBitsPerSample;
};
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
typedef WAVEFORMATEX *LPWAVEFORMATEX;
typedef const WAVEFORMATEX *LPCWAVEFORMATEX;
static_assert(sizeof(PCMWAVEFORMAT) == 16 && sizeof(WAVEFORMATEX) == 18, "wave records are packed");

// Opens a disk file by name, or (with fccIOProc FOURCC_MEM in `info`) the caller's memory block
// pchBuffer/cchBuffer; only reading is supported. Null on failure, with the reason in info->wErrorRet.
HMMIO mmioOpenA(LPSTR fileName, LPMMIOINFO info, DWORD flags);
#define mmioOpen mmioOpenA
MMRESULT mmioClose(HMMIO file, UINT flags);
// Bytes read (0 at the end of the file), or -1 on a read error.
LONG mmioRead(HMMIO file, HPSTR buffer, LONG count);
// The new position, or -1 when it would lie before the start or beyond the end of the file.
LONG mmioSeek(HMMIO file, LONG offset, int origin);
MMRESULT mmioDescend(HMMIO file, LPMMCKINFO chunk, const MMCKINFO *parent, UINT flags);
MMRESULT mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT flags);
MMRESULT mmioGetInfo(HMMIO file, LPMMIOINFO info, UINT flags);
MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO *info, UINT flags);
// Refills the buffer from the position info->pchNext stands for; at the end of the file the buffer
// comes back empty (pchNext == pchEndRead) and the call still succeeds.
MMRESULT mmioAdvance(HMMIO file, LPMMIOINFO info, UINT flags);

// Milliseconds since an arbitrary start, wrapping at 2^32.
DWORD timeGetTime();
