// CWaveReader: finds the `fmt ` and `data` chunks of a RIFF WAVE through the multimedia file functions
// and hands out the audio bytes; a resource is read through a memory file over a copy of its bytes.
#include "sound/wave_reader.h"

#include "platform/win32/resources.h"
#include "sound/sound_trace.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The record stands in 18 bytes followed by its extra bytes.
constexpr DWORD kWaveFormatSize = sizeof(WAVEFORMATEX);

// Allocates the 18-byte record and its extra bytes as one block, so 0 extra bytes give 18 and 32
// give 50. The block is a BYTE array and must be freed as one, which FreeFormat does. A failed
// allocation gives null instead of throwing.
WAVEFORMATEX *AllocateFormat(DWORD extraBytes)
{
    return reinterpret_cast<WAVEFORMATEX *>(new (std::nothrow) BYTE[kWaveFormatSize + extraBytes]);
}

} // namespace

CWaveReader::CWaveReader()
    : waveFormat(nullptr), mmio(nullptr), dataChunk{}, riffChunk{}, dataBytes(0), resourceBytes(nullptr)
{
}

CWaveReader::~CWaveReader()
{
    Close();
    // Close leaves the format alone, so GetFormat still works after Close and the record has to be
    // freed separately here.
    FreeFormat();
}

void CWaveReader::FreeFormat()
{
    delete[] reinterpret_cast<BYTE *>(waveFormat);
    waveFormat = nullptr;
}

// Tries a file of this name first, then a "WAVE" resource, then a "WAV" one. On success the reader
// stands at the first audio byte, ready for Read.
HRESULT CWaveReader::Open(LPCSTR name)
{
    if (!name)
        return E_INVALIDARG;
    FreeFormat();
    // A reader is opened once; should it be opened again, the earlier file and copy must not leak.
    Close();
    // A failed Open leaves GetSize at 0 rather than at the size of an earlier sound.
    dataBytes = 0;

    mmio = mmioOpen(const_cast<LPSTR>(name), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    if (!mmio) {
        HRSRC resource = FindResourceA(nullptr, name, "WAVE");
        if (!resource)
            resource = FindResourceA(nullptr, name, "WAV");
        if (!resource)
            return SOUND_TRACE("FindResource", E_FAIL);
        HGLOBAL data = LoadResource(nullptr, resource);
        if (!data)
            return SOUND_TRACE_BOX("LoadResource", E_FAIL);
        const DWORD size = SizeofResource(nullptr, resource);
        if (size == 0)
            return SOUND_TRACE_BOX("SizeofResource", E_FAIL);
        const void *bytes = LockResource(data);
        if (!bytes)
            return SOUND_TRACE_BOX("LockResource", E_FAIL);
        // The memory file reads straight from this buffer, so the copy has to live until the
        // handle is closed.
        resourceBytes = new (std::nothrow) BYTE[size];
        if (!resourceBytes)
            return E_OUTOFMEMORY;
        std::memcpy(resourceBytes, bytes, size);

        MMIOINFO memoryFile{};
        memoryFile.fccIOProc = FOURCC_MEM;
        memoryFile.cchBuffer = static_cast<LONG>(size);
        memoryFile.pchBuffer = reinterpret_cast<HPSTR>(resourceBytes);
        mmio = mmioOpen(nullptr, &memoryFile, MMIO_ALLOCBUF | MMIO_READ);
    }

    HRESULT hr = ReadMMIO();
    if (FAILED(hr)) {
        // With the handle gone, Read and ResetFile answer CO_E_NOTINITIALIZED. The resource copy
        // stays until Close.
        mmioClose(mmio, 0);
        mmio = nullptr;
        return SOUND_TRACE("ReadMMIO", hr);
    }
    // ReadMMIO stops behind the format chunk; this moves on to the audio data and fills dataChunk.
    hr = ResetFile();
    if (FAILED(hr))
        return SOUND_TRACE_BOX("ResetFile", hr);
    // Taken before Read starts counting cksize down, so GetSize keeps reporting the whole length.
    dataBytes = dataChunk.cksize;
    return S_OK;
}

// Expects an open handle and a format already freed by Open, since the pointer is simply cleared.
// On success waveFormat holds a new record.
HRESULT CWaveReader::ReadMMIO()
{
    waveFormat = nullptr;
    if (mmioDescend(mmio, &riffChunk, nullptr, 0) != 0)
        return SOUND_TRACE_BOX("mmioDescend", E_FAIL);
    if (riffChunk.ckid != FOURCC_RIFF || riffChunk.fccType != mmioFOURCC('W', 'A', 'V', 'E'))
        return SOUND_TRACE("mmioFOURCC", E_FAIL);

    MMCKINFO ckIn{};
    ckIn.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(mmio, &ckIn, &riffChunk, MMIO_FINDCHUNK) != 0)
        return SOUND_TRACE_BOX("mmioDescend", E_FAIL);
    // The 16 bytes of PCMWAVEFORMAT are read next, so a shorter chunk is refused.
    if (ckIn.cksize < sizeof(PCMWAVEFORMAT))
        return SOUND_TRACE_BOX("sizeof(PCMWAVEFORMAT)", E_FAIL);

    PCMWAVEFORMAT pcmWaveFormat;
    if (mmioRead(mmio, reinterpret_cast<HPSTR>(&pcmWaveFormat), sizeof(pcmWaveFormat)) != sizeof(pcmWaveFormat))
        return SOUND_TRACE_BOX("mmioRead", E_FAIL);

    // A PCM chunk may end after 16 bytes, without a cbSize. The record is 18 bytes, so cbSize is
    // set by hand.
    if (pcmWaveFormat.wf.wFormatTag == WAVE_FORMAT_PCM) {
        waveFormat = AllocateFormat(0);
        if (!waveFormat)
            return SOUND_TRACE_BOX("waveFormat", E_FAIL);
        std::memcpy(waveFormat, &pcmWaveFormat, sizeof(pcmWaveFormat));
        waveFormat->cbSize = 0;
    } else {
        // Other formats carry a 2-byte count behind the first 16 bytes, then that many extra
        // bytes, which go directly behind the 18-byte record.
        WORD extraBytes = 0;
        if (mmioRead(mmio, reinterpret_cast<HPSTR>(&extraBytes), sizeof(extraBytes)) != sizeof(extraBytes))
            return SOUND_TRACE_BOX("mmioRead", E_FAIL);
        waveFormat = AllocateFormat(extraBytes);
        if (!waveFormat)
            return SOUND_TRACE_BOX("new", E_FAIL);
        std::memcpy(waveFormat, &pcmWaveFormat, sizeof(pcmWaveFormat));
        waveFormat->cbSize = extraBytes;
        if (mmioRead(mmio, reinterpret_cast<HPSTR>(waveFormat) + kWaveFormatSize, extraBytes) != extraBytes) {
            FreeFormat();
            return SOUND_TRACE_BOX("mmioRead", E_FAIL);
        }
    }

    // Leaves the chunk at its end, however much of it was read.
    if (mmioAscend(mmio, &ckIn, 0) != 0) {
        FreeFormat();
        return SOUND_TRACE_BOX("mmioAscend", E_FAIL);
    }
    return S_OK;
}

HRESULT CWaveReader::ResetFile()
{
    if (!mmio)
        return CO_E_NOTINITIALIZED;
    // Both chunks are searched from just behind the form type, so `fmt ` and `data` may come in either
    // order with other chunks between them.
    if (mmioSeek(mmio, static_cast<LONG>(riffChunk.dwDataOffset + sizeof(FOURCC)), SEEK_SET) == -1)
        return SOUND_TRACE_BOX("mmioSeek", E_FAIL);
    // MMIO_FINDCHUNK searches for the id set here. The descend then refills cksize with the full
    // data length, so everything can be read again.
    dataChunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(mmio, &dataChunk, &riffChunk, MMIO_FINDCHUNK) != 0)
        return SOUND_TRACE_BOX("mmioDescend", E_FAIL);
    return S_OK;
}

// Copies out of the multimedia buffer directly, refilling it as needed. At the end of the data it
// returns S_OK with a count of 0.
HRESULT CWaveReader::Read(BYTE *buffer, DWORD requested, DWORD *count)
{
    if (!mmio)
        return CO_E_NOTINITIALIZED;
    if (!buffer || !count)
        return E_INVALIDARG;
    *count = 0;

    MMIOINFO mmioinfoIn;
    if (mmioGetInfo(mmio, &mmioinfoIn, 0) != 0)
        return SOUND_TRACE_BOX("mmioGetInfo", E_FAIL);

    // With 100 bytes left, a request for 300 gets 100 and the next one gets 0.
    const DWORD toCopy = std::min(requested, dataChunk.cksize);
    dataChunk.cksize -= toCopy;

    DWORD copied = 0;
    while (copied < toCopy) {
        if (mmioinfoIn.pchNext == mmioinfoIn.pchEndRead) {
            if (mmioAdvance(mmio, &mmioinfoIn, MMIO_READ) != 0)
                return SOUND_TRACE_BOX("mmioAdvance", E_FAIL);
            // Still nothing after a refill means the file ends before the size its chunk states;
            // without this test the loop would never finish.
            if (mmioinfoIn.pchNext == mmioinfoIn.pchEndRead)
                return SOUND_TRACE_BOX("mmioinfoIn.pchNext", E_FAIL);
        }
        const DWORD run = std::min<DWORD>(toCopy - copied,
                                          static_cast<DWORD>(mmioinfoIn.pchEndRead - mmioinfoIn.pchNext));
        std::memcpy(buffer + copied, mmioinfoIn.pchNext, run);
        mmioinfoIn.pchNext += run;
        copied += run;
    }

    // Hands the advanced read position back, so the next Read continues where this one stopped.
    if (mmioSetInfo(mmio, &mmioinfoIn, 0) != 0)
        return SOUND_TRACE_BOX("mmioSetInfo", E_FAIL);
    *count = copied;
    return S_OK;
}

HRESULT CWaveReader::Close()
{
    // The handle goes first, because a memory file still points into resourceBytes. Clearing both
    // pointers makes a second Close harmless.
    if (mmio)
        mmioClose(mmio, 0);
    mmio = nullptr;
    delete[] resourceBytes;
    resourceBytes = nullptr;
    return S_OK;
}
