// Test support: a secondary DirectSound buffer of mono 16-bit samples at 8000 Hz, the game's format, filled with
// the given samples.
#pragma once

#include "platform/dsound8/dsound8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace testsupport {

// Null (with the failure reported) when the buffer cannot be made; the caller releases it.
inline LPDIRECTSOUNDBUFFER MakeFilledSoundBuffer(LPDIRECTSOUND8 ds, const std::vector<int16_t> &samples)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 8000;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 16000;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwBufferBytes = static_cast<DWORD>(samples.size() * 2);
    desc.lpwfxFormat = &format;
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    if (!buffer)
        return nullptr;
    void *data = nullptr;
    DWORD size = 0;
    EXPECT_EQ(buffer->Lock(0, desc.dwBufferBytes, &data, &size, nullptr, nullptr, 0), DS_OK);
    std::copy(samples.begin(), samples.end(), static_cast<int16_t *>(data));
    EXPECT_EQ(buffer->Unlock(data, size, nullptr, 0), DS_OK);
    return buffer;
}

} // namespace testsupport
