// What the audio device is given, captured with SDL's disk audio driver: each tick's mix, resampled to the
// device's 48000 Hz, in the order and at the places the ticks made it; a played sound starts at its tick's place,
// lasts its length at its level, and overlapping sounds add up.
#include "platform/dsound8/dsound8.h"
#include "platform/dsound8/tick_locked_audio.h"
#include "support/filled_sound_buffer.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Device frames per mixed frame, and per tick.
constexpr size_t kRatio = 48000 / 8000;
constexpr size_t kTickFrames = 240 * kRatio;

class DiskAudioOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        path = (folder.path / "device.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        clock.Install();
        ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
        clock.Uninstall();
        ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }
    void TearDown() override
    {
        for (LPDIRECTSOUNDBUFFER buffer : buffers)
            buffer->Release();
        if (ds)
            ds->Release();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    LPDIRECTSOUNDBUFFER Make(const std::vector<int16_t> &samples)
    {
        LPDIRECTSOUNDBUFFER buffer = testsupport::MakeFilledSoundBuffer(ds, samples);
        if (buffer)
            buffers.push_back(buffer);
        return buffer;
    }

    // Mixes `ticks` ticks with the device held, so that it finds them all queued at once however slowly the
    // test runs (the queue keeps up to three ticks and a device period), then lets it play them out and waits
    // (the device keeps real time, so only for a generous limit) until silence follows them in the file.
    void PlayTicks(int ticks, const std::function<void(int)> &playInTick)
    {
        ASSERT_EQ(DirectSoundHoldDevice(ds, TRUE), DS_OK);
        const std::uintmax_t before = FileBytes();
        for (int tick = 0; tick < ticks; ++tick) {
            playInTick(tick);
            clock.MixTick();
        }
        ASSERT_EQ(DirectSoundHoldDevice(ds, FALSE), DS_OK);
        const std::uintmax_t wanted = before + (ticks * kTickFrames + 4096) * 4;
        const auto start = std::chrono::steady_clock::now();
        while (FileBytes() < wanted) {
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "the device never played";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Closes the device and reads the left channel of the file, checking that both channels agree.
    std::vector<int16_t> Finish()
    {
        ds->Release();
        ds = nullptr;
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> left(bytes.size() / 4);
        for (size_t i = 0; i < left.size(); ++i) {
            int16_t right = 0;
            std::memcpy(&left[i], bytes.data() + i * 4, 2);
            std::memcpy(&right, bytes.data() + i * 4 + 2, 2);
            EXPECT_EQ(left[i], right) << "frame " << i;
        }
        return left;
    }
    std::uintmax_t FileBytes() const
    {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        return error ? 0 : size;
    }

    // The runs of the output from the first sound on, leaving out the frames of the short ramps between levels
    // that the resampling makes (runs shorter than a mixed frame).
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
        std::vector<LevelRun> steady;
        for (const LevelRun &run : runs)
            if (run.length >= kRatio)
                steady.push_back(run);
        return steady;
    }

    // The device's file lies in a folder of this run's own: a run of the same test elsewhere at the same time
    // (another build's) would otherwise truncate it or remove it while this one waits for it to grow.
    testsupport::CScratchFolder folder;
    CTickLockedAudio clock{8000, 1, 30};
    std::string path;
    LPDIRECTSOUND8 ds = nullptr;
    std::vector<LPDIRECTSOUNDBUFFER> buffers;
};

// A faint marker started in the second tick shows where the ticks lie in the file (the first is silent, as the
// device fades into what it plays first): a sound played in the third tick starts one tick of device frames after
// it.
TEST_F(DiskAudioOutputTest, ClipStartsAtItsTickAtItsLengthAndLevel)
{
    LPDIRECTSOUNDBUFFER marker = Make(std::vector<int16_t>(400, 1));
    LPDIRECTSOUNDBUFFER clip = Make(std::vector<int16_t>(100, 8000));
    PlayTicks(3, [&](int tick) {
        if (tick == 1) {
            ASSERT_EQ(marker->Play(0, 0, 0), DS_OK);
        }
        if (tick == 2) {
            ASSERT_EQ(clip->Play(0, 0, 0), DS_OK);
        }
    });
    const std::vector<LevelRun> runs = Runs(Finish());
    // marker, marker + clip, marker, silence
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].level, 1);
    EXPECT_EQ(runs[1].level, 8001);
    EXPECT_EQ(runs[2].level, 1);
    EXPECT_EQ(runs[3].level, 0);
    // Interpolated, a level's edges take a mixed frame's worth of device frames on either side.
    EXPECT_NEAR(static_cast<double>(runs[1].start - runs[0].start), kTickFrames, kRatio);
    EXPECT_NEAR(static_cast<double>(runs[1].length), 100 * kRatio, kRatio);
    EXPECT_NEAR(static_cast<double>(runs[3].start - runs[0].start), 400 * kRatio, kRatio);
}

TEST_F(DiskAudioOutputTest, OverlappingClipsAddUpWithClipping)
{
    LPDIRECTSOUNDBUFFER low = Make(std::vector<int16_t>(400, 8000));
    LPDIRECTSOUNDBUFFER high = Make(std::vector<int16_t>(200, 5000));
    LPDIRECTSOUNDBUFFER loud = Make(std::vector<int16_t>(40, 30000));
    PlayTicks(3, [&](int tick) {
        if (tick == 1) {
            ASSERT_EQ(low->Play(0, 0, 0), DS_OK);
        }
        if (tick == 2) {
            ASSERT_EQ(high->Play(0, 0, 0), DS_OK);
            ASSERT_EQ(loud->Play(0, 0, 0), DS_OK);
        }
    });
    const std::vector<int16_t> output = Finish();
    const std::vector<LevelRun> runs = Runs(output);
    std::vector<int16_t> levels;
    for (const LevelRun &run : runs)
        levels.push_back(run.level);
    // low; + high + loud (clipped); loud ends, then low, then high
    const std::vector<int16_t> expected = {8000, 32767, 13000, 5000, 0};
    ASSERT_EQ(levels, expected);
    EXPECT_NEAR(static_cast<double>(runs[1].start - runs[0].start), kTickFrames, kRatio);
    EXPECT_NEAR(static_cast<double>(runs[1].length), 40 * kRatio, kRatio);
    EXPECT_NEAR(static_cast<double>(runs[2].length), 120 * kRatio, kRatio);
    EXPECT_NEAR(static_cast<double>(runs[3].length), 40 * kRatio, kRatio);
    EXPECT_EQ(output.back(), 0);
}

} // namespace
