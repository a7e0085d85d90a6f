// CWaveFileWriter: the header a WAVE reader expects with the real sizes, the samples little-endian in order, and
// an older file left whole until the new one is finished.
#include "platform/winmm/wave_file_writer.h"

#include "sound/wave_reader.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Dword(const std::vector<uint8_t> &bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

class WaveFileWriterTest : public testing::Test {
protected:
    // In a folder of the test's own: the tests of this file, run at the same time, would otherwise write one file.
    testsupport::CScratchFolder folder;
    const std::string path = (folder.path / "out.wav").string();
};

TEST_F(WaveFileWriterTest, HeaderSizesAndSamplesAreWhatWasWritten)
{
    const struct {
        DWORD rate;
        WORD channels;
    } formats[] = {{8000, 1}, {48000, 2}};
    for (const auto &f : formats) {
        SCOPED_TRACE(f.rate);
        const std::vector<int16_t> first = {0, 1, -1, 32767, -32768, 258};
        const std::vector<int16_t> second = {-2, 7};
        CWaveFileWriter writer(path.c_str(), f.rate, f.channels);
        ASSERT_TRUE(writer.IsGood());
        writer.Write(first.data(), static_cast<DWORD>(first.size() / f.channels));
        writer.Write(second.data(), static_cast<DWORD>(second.size() / f.channels));
        ASSERT_TRUE(writer.Finish());

        const std::vector<uint8_t> bytes = ReadBytes(path);
        const uint32_t dataBytes = 16;
        ASSERT_EQ(bytes.size(), 44u + dataBytes);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(Dword(bytes, 4), 36u + dataBytes);
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Dword(bytes, 16), 16u);
        EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
        EXPECT_EQ(Dword(bytes, 40), dataBytes);
        // Little-endian whatever the machine.
        const std::vector<uint8_t> samples = {0, 0, 1, 0, 0xff, 0xff, 0xff, 0x7f, 0, 0x80, 2, 1, 0xfe, 0xff, 7, 0};
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 44, bytes.end()), samples);

        // The game's own WAVE reader takes it as written.
        CWaveReader reader;
        ASSERT_EQ(reader.Open(path.c_str()), S_OK);
        const WAVEFORMATEX &format = *reader.GetFormat();
        EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(format.nChannels, f.channels);
        EXPECT_EQ(format.nSamplesPerSec, f.rate);
        EXPECT_EQ(format.nAvgBytesPerSec, f.rate * 2 * f.channels);
        EXPECT_EQ(format.nBlockAlign, 2 * f.channels);
        EXPECT_EQ(format.wBitsPerSample, 16);
        EXPECT_EQ(reader.GetSize(), dataBytes);
    }
}

TEST_F(WaveFileWriterTest, OlderFileStaysUntilTheNewOneIsFinished)
{
    {
        CWaveFileWriter writer(path.c_str(), 8000, 1);
        const int16_t one = 1;
        writer.Write(&one, 1);
        ASSERT_TRUE(writer.Finish());
    }
    const std::vector<uint8_t> old = ReadBytes(path);
    {
        // Dropped unfinished, as a run that fails does.
        CWaveFileWriter writer(path.c_str(), 8000, 1);
        const std::vector<int16_t> samples(1000, 5);
        writer.Write(samples.data(), 1000);
        EXPECT_EQ(ReadBytes(path), old);
    }
    EXPECT_EQ(ReadBytes(path), old);
}

TEST_F(WaveFileWriterTest, UnwritablePathFails)
{
    CWaveFileWriter writer((folder.path / "no-such-folder" / "out.wav").c_str(), 8000, 1);
    EXPECT_FALSE(writer.IsGood());
    const int16_t one = 1;
    writer.Write(&one, 1);
    EXPECT_FALSE(writer.Finish());
}

} // namespace
