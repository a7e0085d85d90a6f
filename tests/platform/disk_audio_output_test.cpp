// The mixer's real output, captured with SDL's disk audio driver: a played sound starts with the next
// chunk the device takes, lasts its length at its level, and overlapping sounds add up.
#include "platform/dsound8/dsound8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// A run of output frames at one level.
struct LevelRun {
    size_t start;
    size_t length;
    int16_t level;
};

class DiskAudioOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        path = testing::TempDir() + "disk_audio_output_" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
        ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
        // A faint one-second sound started first measures the output: its play position at any moment
        // tells how many frames have been mixed, and its start and length in the file give the rate.
        metronome = Make(std::vector<int16_t>(kMetronomeFrames, 1));
        ASSERT_EQ(metronome->Play(0, 0, 0), DS_OK);
    }
    void TearDown() override
    {
        for (LPDIRECTSOUNDBUFFER buffer : buffers)
            buffer->Release();
        if (ds)
            ds->Release();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::remove(path.c_str());
    }

    LPDIRECTSOUNDBUFFER Make(const std::vector<int16_t> &samples)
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
        buffers.push_back(buffer);
        void *data = nullptr;
        DWORD size = 0;
        EXPECT_EQ(buffer->Lock(0, desc.dwBufferBytes, &data, &size, nullptr, nullptr, 0), DS_OK);
        std::copy(samples.begin(), samples.end(), static_cast<int16_t *>(data));
        EXPECT_EQ(buffer->Unlock(data, size, nullptr, 0), DS_OK);
        return buffer;
    }

    // Plays `buffer` and returns the metronome's frame (at 8000 Hz) when it started: the frames mixed
    // before the call and after it, which differ only when the device took a chunk in between.
    std::pair<DWORD, DWORD> PlayTimed(LPDIRECTSOUNDBUFFER buffer)
    {
        DWORD before = 0;
        DWORD after = 0;
        EXPECT_EQ(metronome->GetCurrentPosition(&before, nullptr), DS_OK);
        EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
        EXPECT_EQ(metronome->GetCurrentPosition(&after, nullptr), DS_OK);
        return {before / 2, after / 2};
    }

    // Waits for the metronome to end, closes the device and reads the left channel of the file.
    std::vector<int16_t> Finish()
    {
        const auto start = std::chrono::steady_clock::now();
        DWORD status = DSBSTATUS_PLAYING;
        while (status & DSBSTATUS_PLAYING) {
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            metronome->GetStatus(&status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ds->Release();
        ds = nullptr;
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> left(bytes.size() / 4);
        for (size_t i = 0; i < left.size(); ++i)
            std::memcpy(&left[i], bytes.data() + i * 4, 2);
        return left;
    }

    // The runs of the output from the metronome's start on (the device may have taken chunks before).
    static std::vector<LevelRun> Runs(const std::vector<int16_t> &samples)
    {
        std::vector<LevelRun> runs;
        size_t i = 0;
        while (i < samples.size() && samples[i] == 0)
            ++i;
        for (; i < samples.size(); ++i) {
            if (runs.empty() || runs.back().level != samples[i])
                runs.push_back({i, 0, samples[i]});
            ++runs.back().length;
        }
        return runs;
    }

    static constexpr DWORD kMetronomeFrames = 8000;
    std::string path;
    LPDIRECTSOUND8 ds = nullptr;
    LPDIRECTSOUNDBUFFER metronome = nullptr;
    std::vector<LPDIRECTSOUNDBUFFER> buffers;
};

TEST_F(DiskAudioOutputTest, ClipStartsWithTheNextChunkAtItsLengthAndLevel)
{
    LPDIRECTSOUNDBUFFER clip = Make(std::vector<int16_t>(800, 8000)); // 100 ms
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto played = PlayTimed(clip);
    const std::vector<LevelRun> runs = Runs(Finish());

    // metronome, metronome + clip, metronome, silence
    ASSERT_EQ(runs.size(), 4u);
    const LevelRun &metronomeStart = runs[0];
    EXPECT_EQ(metronomeStart.level, 1);
    const size_t outputFrames = metronomeStart.length + runs[1].length + runs[2].length;
    EXPECT_EQ(outputFrames, kMetronomeFrames * 6u) << "the device runs at 48000 Hz";
    const double ratio = static_cast<double>(outputFrames) / kMetronomeFrames;

    EXPECT_EQ(runs[1].level, 8001);
    EXPECT_EQ(runs[1].length, static_cast<size_t>(800 * ratio));
    const double startAt = static_cast<double>(runs[1].start - metronomeStart.start) / ratio;
    EXPECT_GE(startAt, played.first - 1.0);
    EXPECT_LE(startAt, played.second + 1.0);
    EXPECT_EQ(runs[2].level, 1);
    EXPECT_EQ(runs[3].level, 0);
}

TEST_F(DiskAudioOutputTest, OverlappingClipsAddUpWithClipping)
{
    LPDIRECTSOUNDBUFFER low = Make(std::vector<int16_t>(2400, 8000));  // 300 ms
    LPDIRECTSOUNDBUFFER high = Make(std::vector<int16_t>(800, 5000));  // 100 ms
    LPDIRECTSOUNDBUFFER loud = Make(std::vector<int16_t>(160, 30000)); // 20 ms
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto lowAt = PlayTimed(low);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const auto highAt = PlayTimed(high);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PlayTimed(loud);
    const std::vector<int16_t> output = Finish();
    std::vector<LevelRun> runs = Runs(output);

    std::vector<int16_t> levels;
    for (const LevelRun &run : runs)
        levels.push_back(run.level);
    // metronome; + low; + high; + loud (clipped); then loud, high, low and the metronome end in turn
    const std::vector<int16_t> expected = {1, 8001, 13001, 32767, 13001, 8001, 1, 0};
    EXPECT_EQ(levels, expected);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[3].length, 160u * 6);
    const double gap = static_cast<double>(runs[2].start - runs[1].start) / 6;
    EXPECT_GE(gap, static_cast<double>(highAt.first) - lowAt.second - 1);
    EXPECT_LE(gap, static_cast<double>(highAt.second) - lowAt.first + 1);
    EXPECT_EQ(output.back(), 0);
}

} // namespace
