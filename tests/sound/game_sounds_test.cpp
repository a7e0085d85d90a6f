// The twelve WAVE resources built into the program: each is the PCM format the game expects, with
// exactly its data length, so the game's waits on a sound's end last what they should.
#include "sound/wave_reader.h"

#include "platform/win32/resources.h"
#include "sound/game_sound_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

TEST(GameSoundsTest, EachIsMonoPcm8000HzWithItsLength)
{
    for (const GameSound &sound : kGameSounds) {
        SCOPED_TRACE(sound.name);
        CWaveReader reader;
        ASSERT_EQ(reader.Open(sound.name), S_OK);
        ASSERT_NE(reader.GetFormat(), nullptr);
        const WAVEFORMATEX &format = *reader.GetFormat();
        EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(format.nChannels, 1);
        EXPECT_EQ(format.nSamplesPerSec, 8000u);
        EXPECT_EQ(format.nAvgBytesPerSec, 16000u);
        EXPECT_EQ(format.nBlockAlign, 2);
        EXPECT_EQ(format.wBitsPerSample, 16);
        EXPECT_EQ(reader.GetSize(), sound.dataBytes);
        // Nothing but the header, a 16-byte `fmt ` and the data.
        const HRSRC resource = FindResourceA(nullptr, sound.resource, "WAVE");
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(SizeofResource(nullptr, resource), 12 + 8 + 16 + 8 + sound.dataBytes);
    }
}

TEST(GameSoundsTest, EachHasSomethingToHear)
{
    for (const GameSound &sound : kGameSounds) {
        SCOPED_TRACE(sound.name);
        CWaveReader reader;
        ASSERT_EQ(reader.Open(sound.name), S_OK);
        std::vector<int16_t> samples(sound.dataBytes / 2);
        DWORD count = 0;
        ASSERT_EQ(reader.Read(reinterpret_cast<BYTE *>(samples.data()), static_cast<DWORD>(sound.dataBytes), &count),
                  S_OK);
        ASSERT_EQ(count, sound.dataBytes);
        int peak = 0;
        for (int16_t sample : samples)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        EXPECT_GT(peak, 1000);
    }
}

} // namespace
