// CSoundDevice: opens DirectSound for the default device and makes clips from WAVE files or resources.
#include "sound/sound_device.h"

#include "sound/sound_clip.h"
#include "sound/sound_trace.h"
#include "sound/wave_reader.h"

#include <memory>
#include <new>

// Holds the DirectSound object that the clips' buffers are made from. OpenDevice has to succeed
// before CreateClip is of use, because without the object both CreateClip and
// SetPrimaryBufferFormat return CO_E_NOTINITIALIZED. CreateClip reads a WAVE, makes one buffer of
// its size plus duplicates, and hands buffers and reader to a CSoundClip, which releases them from
// then on.
CSoundDevice::CSoundDevice() : directSound(nullptr) {}

CSoundDevice::~CSoundDevice() { SAFE_RELEASE(directSound); }

HRESULT CSoundDevice::OpenDevice(HWND window, DWORD cooperativeLevel, DWORD channels, DWORD samplesPerSec,
                                 DWORD bitsPerSample)
{
    // Opening again drops the earlier object first, so its reference is not lost when the pointer
    // is overwritten.
    SAFE_RELEASE(directSound);
    HRESULT hr = DirectSoundCreate8(nullptr, &directSound, nullptr);
    if (FAILED(hr)) {
        directSound = nullptr;
        return SOUND_TRACE_BOX("DirectSoundCreate8", hr);
    }
    hr = directSound->SetCooperativeLevel(window, cooperativeLevel);
    if (FAILED(hr))
        return SOUND_TRACE_BOX("SetCooperativeLevel", hr);
    // The cooperative level comes first, as DirectSound refuses to change the primary format below
    // the priority level.
    hr = SetPrimaryBufferFormat(channels, samplesPerSec, bitsPerSample);
    if (FAILED(hr))
        return SOUND_TRACE_BOX("SetPrimaryBufferFormat", hr);
    return S_OK;
}

HRESULT CSoundDevice::SetPrimaryBufferFormat(DWORD channels, DWORD samplesPerSec, DWORD bitsPerSample)
{
    if (!directSound)
        return CO_E_NOTINITIALIZED;

    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    // DirectSound requires a zero size and a null format in the description of a primary buffer;
    // the format is set afterwards through SetFormat.
    desc.dwBufferBytes = 0;
    desc.lpwfxFormat = nullptr;
    LPDIRECTSOUNDBUFFER primary = nullptr;
    HRESULT hr = directSound->CreateSoundBuffer(&desc, &primary, nullptr);
    if (FAILED(hr))
        return SOUND_TRACE_BOX("CreateSoundBuffer", hr);

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = samplesPerSec;
    format.wBitsPerSample = static_cast<WORD>(bitsPerSample);
    // For 16-bit stereo at 22050 Hz this gives 16 / 8 * 2 = 4 bytes a block and 88200 bytes a
    // second.
    format.nBlockAlign = static_cast<WORD>(format.wBitsPerSample / 8 * format.nChannels);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.cbSize = 0;
    hr = primary->SetFormat(&format);
    if (FAILED(hr)) {
        primary->Release();
        return SOUND_TRACE_BOX("SetFormat", hr);
    }
    primary->Release();
    return S_OK;
}

HRESULT CSoundDevice::CreateClip(CSoundClip **clip, LPCSTR name, DWORD creationFlags, GUID algorithm3D,
                                 DWORD bufferCount)
{
    if (!directSound)
        return CO_E_NOTINITIALIZED;
    if (!name || !clip || bufferCount == 0)
        return E_INVALIDARG;

    // The trailing parentheses null every entry, so releaseBuffers can run over the whole array
    // however few buffers were made.
    std::unique_ptr<LPDIRECTSOUNDBUFFER[]> buffers(new (std::nothrow) LPDIRECTSOUNDBUFFER[bufferCount]());
    std::unique_ptr<CWaveReader> reader(new (std::nothrow) CWaveReader);
    if (!buffers || !reader)
        return E_OUTOFMEMORY;
    // Releases whatever buffers were made when a later step fails.
    auto releaseBuffers = [&]() {
        for (DWORD i = 0; i < bufferCount; ++i)
            SAFE_RELEASE(buffers[i]);
    };

    reader->Open(name);
    if (reader->GetSize() == 0)
        return E_FAIL;

    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = creationFlags;
    desc.dwBufferBytes = reader->GetSize();
    desc.guid3DAlgorithm = algorithm3D;
    desc.lpwfxFormat = reader->GetFormat();

    HRESULT result = S_OK;
    HRESULT hr = directSound->CreateSoundBuffer(&desc, &buffers[0], nullptr);
    // This is a success code, so it passes the FAILED test below. It is kept apart in `result`
    // because the duplicates overwrite `hr`, and the caller gets it at the end.
    if (hr == DS_NO_VIRTUALIZATION)
        result = DS_NO_VIRTUALIZATION;
    if (FAILED(hr)) {
        buffers[0] = nullptr;
        // A buffer too small for effects processing is an expected answer, not worth a box.
        if (hr != DSERR_BUFFERTOOSMALL)
            SOUND_TRACE_BOX("CreateSoundBuffer", hr);
        return hr;
    }
    // Buffer 0 is the original, so a count of 4 makes three duplicates and a count of 1 makes
    // none.
    for (DWORD i = 1; i < bufferCount; ++i) {
        hr = directSound->DuplicateSoundBuffer(buffers[0], &buffers[i]);
        if (FAILED(hr)) {
            buffers[i] = nullptr;
            releaseBuffers();
            return SOUND_TRACE_BOX("DuplicateSoundBuffer", hr);
        }
    }

    *clip = new (std::nothrow) CSoundClip(buffers.get(), reader->GetSize(), bufferCount, reader.get());
    // The clip has copied the pointers, so the local array may go, but the reader must be let go
    // here or it would be deleted twice.
    if (*clip)
        static_cast<void>(reader.release()); // the clip owns the reader now
    else
        releaseBuffers();
    return result;
}
