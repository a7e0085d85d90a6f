// The mixer's real output, captured with SDL's disk audio driver: a played sound starts with the next
// chunk the device takes, lasts its length at its level, and overlapping sounds add up.
#include "platform/dsound8/dsound8.h"
#include "support/filled_sound_buffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>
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
        // A faint two-second sound started first measures the output: its play position at any moment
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
        LPDIRECTSOUNDBUFFER buffer = testsupport::MakeFilledSoundBuffer(ds, samples);
        if (buffer)
            buffers.push_back(buffer);
        return buffer;
    }

    // Waits (the device keeps real time, so only for a generous limit) until `done` holds.
    template <typename Done>
    static void WaitFor(const char *what, Done done)
    {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
                ADD_FAILURE() << "gave up waiting for " << what;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The metronome's frame (at 8000 Hz) once the device has taken at least `frames` of it, with the
    // output held from then on, so whatever is played next starts exactly at that frame.
    DWORD HoldAfter(DWORD frames)
    {
        DWORD at = 0;
        WaitFor("the metronome to move on", [&] {
            Hold(TRUE);
            at = MetronomeFrame();
            if (at >= frames)
                return true;
            Hold(FALSE);
            return false;
        });
        return at;
    }
    void Hold(BOOL hold) { EXPECT_EQ(DirectSoundBufferHoldOutput(metronome, hold), DS_OK); }
    DWORD MetronomeFrame()
    {
        DWORD position = 0;
        EXPECT_EQ(metronome->GetCurrentPosition(&position, nullptr), DS_OK);
        return position / 2;
    }

    // Waits for the metronome to end and for the device to write silence after it, closes the device
    // and reads the left channel of the file.
    std::vector<int16_t> Finish()
    {
        Hold(FALSE);
        WaitFor("the metronome to end", [&] {
            DWORD status = 0;
            metronome->GetStatus(&status);
            return !(status & DSBSTATUS_PLAYING);
        });
        // The chunk in which the metronome was found ended may still be on its way to the file; a few
        // more chunks (and the file's own buffering) make sure silence follows it there.
        const std::uintmax_t ended = FileBytes();
        WaitFor("silence after the metronome", [&] { return FileBytes() >= ended + kSilenceBytes; });
        ds->Release();
        ds = nullptr;
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> left(bytes.size() / 4);
        for (size_t i = 0; i < left.size(); ++i)
            std::memcpy(&left[i], bytes.data() + i * 4, 2);
        return left;
    }
    std::uintmax_t FileBytes() const
    {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        return error ? 0 : size;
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

    static constexpr DWORD kMetronomeFrames = 16000; // two seconds
    static constexpr std::uintmax_t kSilenceBytes = 16384;
    std::string path;
    LPDIRECTSOUND8 ds = nullptr;
    LPDIRECTSOUNDBUFFER metronome = nullptr;
    std::vector<LPDIRECTSOUNDBUFFER> buffers;
};

// Where a played sound starts in the output is taken from the metronome while the output is held,
// so the test sees the device's own chunks however late the test thread runs; the frames of the
// file are checked to lie within one metronome frame (six output frames) of it.
TEST_F(DiskAudioOutputTest, ClipStartsWithTheNextChunkAtItsLengthAndLevel)
{
    LPDIRECTSOUNDBUFFER clip = Make(std::vector<int16_t>(800, 8000)); // 100 ms
    const DWORD playedAt = HoldAfter(1);
    ASSERT_LT(playedAt + 800, kMetronomeFrames) << "the test thread was held up for over a second";
    ASSERT_EQ(clip->Play(0, 0, 0), DS_OK);
    const std::vector<LevelRun> runs = Runs(Finish());

    // metronome, metronome + clip, metronome, silence
    ASSERT_EQ(runs.size(), 4u);
    const LevelRun &metronomeStart = runs[0];
    EXPECT_EQ(metronomeStart.level, 1);
    const size_t outputFrames = metronomeStart.length + runs[1].length + runs[2].length;
    EXPECT_EQ(outputFrames, kMetronomeFrames * 6u) << "the device runs at 48000 Hz";
    const size_t ratio = outputFrames / kMetronomeFrames;

    EXPECT_EQ(runs[1].level, 8001);
    EXPECT_EQ(runs[1].length, 800 * ratio);
    const size_t startAt = runs[1].start - metronomeStart.start;
    EXPECT_GE(startAt, playedAt * ratio);
    EXPECT_LT(startAt, (playedAt + 1) * ratio);
    EXPECT_EQ(runs[2].level, 1);
    EXPECT_EQ(runs[3].level, 0);
}

TEST_F(DiskAudioOutputTest, OverlappingClipsAddUpWithClipping)
{
    LPDIRECTSOUNDBUFFER low = Make(std::vector<int16_t>(4800, 8000)); // 600 ms
    LPDIRECTSOUNDBUFFER high = Make(std::vector<int16_t>(800, 5000)); // 100 ms
    LPDIRECTSOUNDBUFFER loud = Make(std::vector<int16_t>(160, 30000)); // 20 ms
    const DWORD lowAt = HoldAfter(1);
    ASSERT_EQ(low->Play(0, 0, 0), DS_OK);
    Hold(FALSE);
    // High and loud start together, at least 60 ms after low; played under one hold they share a chunk.
    const DWORD highAt = HoldAfter(lowAt + 480);
    const DWORD gap = highAt - lowAt;
    ASSERT_LT(gap + 800, 4800u) << "the test thread was held up for over half a second";
    ASSERT_LT(highAt + 4800 - gap, kMetronomeFrames);
    ASSERT_EQ(high->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(loud->Play(0, 0, 0), DS_OK);
    const std::vector<int16_t> output = Finish();
    const std::vector<LevelRun> runs = Runs(output);

    std::vector<int16_t> levels;
    for (const LevelRun &run : runs)
        levels.push_back(run.level);
    // metronome; + low; + high + loud (clipped); then loud, high, low and the metronome end in turn
    const std::vector<int16_t> expected = {1, 8001, 32767, 13001, 8001, 1, 0};
    ASSERT_EQ(levels, expected);
    const std::vector<LevelRun> &r = runs;
    EXPECT_GE(r[1].start - r[0].start, lowAt * 6u);
    EXPECT_LT(r[1].start - r[0].start, (lowAt + 1) * 6u);
    EXPECT_GE(r[1].length + 6, gap * 6u);
    EXPECT_LE(r[1].length, gap * 6u + 6);
    EXPECT_EQ(r[2].length, 160u * 6);
    EXPECT_EQ(r[3].length, (800u - 160) * 6);
    EXPECT_EQ(r[1].length + r[2].length + r[3].length + r[4].length, 4800u * 6);
    EXPECT_EQ(output.back(), 0);
}

} // namespace
