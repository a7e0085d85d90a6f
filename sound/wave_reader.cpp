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

// A WAVEFORMATEX with extra bytes has no fixed size, so it is allocated as a BYTE array and must
// be freed as one, which FreeFormat does. Returns null when memory runs out.
WAVEFORMATEX *AllocateFormat(DWORD extraBytes)
{
    return reinterpret_cast<WAVEFORMATEX *>(new (std::nothrow) BYTE[kWaveFormatSize + extraBytes]);
}

} // namespace

CWaveReader::CWaveReader()
    : m_pwfx(nullptr), m_hmmio(nullptr), m_ck{}, m_ckRiff{}, m_dwSize(0), m_pResourceBuffer(nullptr)
{
}

CWaveReader::~CWaveReader()
{
    Close();
    FreeFormat();
}

void CWaveReader::FreeFormat()
{
    delete[] reinterpret_cast<BYTE *>(m_pwfx);
    m_pwfx = nullptr;
}

// Tries a file of this name first, then a "WAVE" and last a "WAV" resource. Either source ends up
// behind m_hmmio, so ReadMMIO, ResetFile and Read work the same for both.
HRESULT CWaveReader::Open(LPCSTR name)
{
    if (!name)
        return E_INVALIDARG;
    FreeFormat();
    // A reader is opened once; should it be opened again, the earlier file and copy must not leak.
    Close();
    // The size stays 0 on every failing path below, and CSoundDevice::CreateClip relies on that to
    // notice a failed Open.
    m_dwSize = 0;

    m_hmmio = mmioOpen(const_cast<LPSTR>(name), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    if (!m_hmmio) {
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
        // The memory file reads straight from this copy, so it has to live as long as m_hmmio;
        // Close frees it.
        m_pResourceBuffer = new (std::nothrow) BYTE[size];
        if (!m_pResourceBuffer)
            return E_OUTOFMEMORY;
        std::memcpy(m_pResourceBuffer, bytes, size);

        MMIOINFO memoryFile{};
        memoryFile.fccIOProc = FOURCC_MEM;
        memoryFile.cchBuffer = static_cast<LONG>(size);
        memoryFile.pchBuffer = reinterpret_cast<HPSTR>(m_pResourceBuffer);
        m_hmmio = mmioOpen(nullptr, &memoryFile, MMIO_ALLOCBUF | MMIO_READ);
    }

    HRESULT hr = ReadMMIO();
    if (FAILED(hr)) {
        // With the handle nulled, later calls of ResetFile and Read answer CO_E_NOTINITIALIZED,
        // and Close does not close it a second time.
        mmioClose(m_hmmio, 0);
        m_hmmio = nullptr;
        return SOUND_TRACE("ReadMMIO", hr);
    }
    hr = ResetFile();
    if (FAILED(hr))
        return SOUND_TRACE_BOX("ResetFile", hr);
    // Taken before the first Read, which counts m_ck.cksize down; m_dwSize keeps the full length.
    m_dwSize = m_ck.cksize;
    return S_OK;
}

HRESULT CWaveReader::ReadMMIO()
{
    m_pwfx = nullptr;
    if (mmioDescend(m_hmmio, &m_ckRiff, nullptr, 0) != 0)
        return SOUND_TRACE_BOX("mmioDescend", E_FAIL);
    // The descent above names no chunk to look for and accepts whatever comes first, so the id and
    // form type are checked here. m_ckRiff is kept as the parent for the later chunk searches.
    if (m_ckRiff.ckid != FOURCC_RIFF || m_ckRiff.fccType != mmioFOURCC('W', 'A', 'V', 'E'))
        return SOUND_TRACE("mmioFOURCC", E_FAIL);

    MMCKINFO ckIn{};
    ckIn.ckid = mmioFOURCC('f', 'm', 't', ' ');
    if (mmioDescend(m_hmmio, &ckIn, &m_ckRiff, MMIO_FINDCHUNK) != 0)
        return SOUND_TRACE_BOX("mmioDescend", E_FAIL);
    if (ckIn.cksize < sizeof(PCMWAVEFORMAT))
        return SOUND_TRACE_BOX("sizeof(PCMWAVEFORMAT)", E_FAIL);

    PCMWAVEFORMAT pcmWaveFormat;
    if (mmioRead(m_hmmio, reinterpret_cast<HPSTR>(&pcmWaveFormat), sizeof(pcmWaveFormat)) != sizeof(pcmWaveFormat))
        return SOUND_TRACE_BOX("mmioRead", E_FAIL);

    // A PCM format chunk may end after the 16 bytes of PCMWAVEFORMAT, without a cbSize, so that
    // field is not read but set to 0 in the 18-byte record.
    if (pcmWaveFormat.wf.wFormatTag == WAVE_FORMAT_PCM) {
        m_pwfx = AllocateFormat(0);
        if (!m_pwfx)
            return SOUND_TRACE_BOX("m_pwfx", E_FAIL);
        std::memcpy(m_pwfx, &pcmWaveFormat, sizeof(pcmWaveFormat));
        m_pwfx->cbSize = 0;
    } else {
        // Other formats go on with a two-byte count and that many extra bytes. With a count of 32
        // the record takes 18 + 32 = 50 bytes, and the extra bytes are read in from offset 18.
        WORD extraBytes = 0;
        if (mmioRead(m_hmmio, reinterpret_cast<HPSTR>(&extraBytes), sizeof(extraBytes)) != sizeof(extraBytes))
            return SOUND_TRACE_BOX("mmioRead", E_FAIL);
        m_pwfx = AllocateFormat(extraBytes);
        if (!m_pwfx)
            return SOUND_TRACE_BOX("new", E_FAIL);
        std::memcpy(m_pwfx, &pcmWaveFormat, sizeof(pcmWaveFormat));
        m_pwfx->cbSize = extraBytes;
        if (mmioRead(m_hmmio, reinterpret_cast<HPSTR>(m_pwfx) + kWaveFormatSize, extraBytes) != extraBytes) {
            FreeFormat();
            return SOUND_TRACE_BOX("mmioRead", E_FAIL);
        }
    }

    if (mmioAscend(m_hmmio, &ckIn, 0) != 0) {
        FreeFormat();
        return SOUND_TRACE_BOX("mmioAscend", E_FAIL);
    }
    return S_OK;
}

// Rewinds to the start of the audio. In a file that begins with its RIFF chunk, the data offset is
// 8 and the search starts at 8 + 4 = 12. The descent also refills m_ck.cksize with the full
// length, which lets Read hand out everything again.
HRESULT CWaveReader::ResetFile()
{
    if (!m_hmmio)
        return CO_E_NOTINITIALIZED;
    // Both chunks are searched from just behind the form type, so `fmt ` and `data` may come in either
    // order with other chunks between them.
    if (mmioSeek(m_hmmio, static_cast<LONG>(m_ckRiff.dwDataOffset + sizeof(FOURCC)), SEEK_SET) == -1)
        return SOUND_TRACE_BOX("mmioSeek", E_FAIL);
    m_ck.ckid = mmioFOURCC('d', 'a', 't', 'a');
    if (mmioDescend(m_hmmio, &m_ck, &m_ckRiff, MMIO_FINDCHUNK) != 0)
        return SOUND_TRACE_BOX("mmioDescend", E_FAIL);
    return S_OK;
}

// Copies directly out of the multimedia functions' own buffer: mmioGetInfo lends its pointers,
// mmioAdvance refills it, and mmioSetInfo gives the moved position back.
HRESULT CWaveReader::Read(BYTE *buffer, DWORD requested, DWORD *count)
{
    if (!m_hmmio)
        return CO_E_NOTINITIALIZED;
    if (!buffer || !count)
        return E_INVALIDARG;
    *count = 0;

    MMIOINFO mmioinfoIn;
    if (mmioGetInfo(m_hmmio, &mmioinfoIn, 0) != 0)
        return SOUND_TRACE_BOX("mmioGetInfo", E_FAIL);

    // With 1000 bytes left, a request for 4096 copies 1000; the next one copies none and still
    // returns S_OK, so the caller sees the end of the sound by the count.
    const DWORD toCopy = std::min(requested, m_ck.cksize);
    m_ck.cksize -= toCopy;

    DWORD copied = 0;
    while (copied < toCopy) {
        if (mmioinfoIn.pchNext == mmioinfoIn.pchEndRead) {
            if (mmioAdvance(m_hmmio, &mmioinfoIn, MMIO_READ) != 0)
                return SOUND_TRACE_BOX("mmioAdvance", E_FAIL);
            // Still nothing after a refill means that the file ends before the length its data
            // chunk claims.
            if (mmioinfoIn.pchNext == mmioinfoIn.pchEndRead)
                return SOUND_TRACE_BOX("mmioinfoIn.pchNext", E_FAIL);
        }
        const DWORD run = std::min<DWORD>(toCopy - copied,
                                          static_cast<DWORD>(mmioinfoIn.pchEndRead - mmioinfoIn.pchNext));
        std::memcpy(buffer + copied, mmioinfoIn.pchNext, run);
        mmioinfoIn.pchNext += run;
        copied += run;
    }

    // Without this the handle would keep its old position, and the next Read would hand out the
    // same bytes again.
    if (mmioSetInfo(m_hmmio, &mmioinfoIn, 0) != 0)
        return SOUND_TRACE_BOX("mmioSetInfo", E_FAIL);
    *count = copied;
    return S_OK;
}

// The handle is closed before the copy is freed, since a memory file still points into it. The
// format record and m_dwSize survive, so GetFormat and GetSize go on answering after a Close.
HRESULT CWaveReader::Close()
{
    if (m_hmmio)
        mmioClose(m_hmmio, 0);
    m_hmmio = nullptr;
    delete[] m_pResourceBuffer;
    m_pResourceBuffer = nullptr;
    return S_OK;
}
