// What the audio device is given, captured with SDL's disk audio driver: each tick's mix, resampled to the
// device's 48000 Hz, in the order and at the places the ticks made it; a played sound starts at its tick's place,
// lasts its length at its level, and overlapping sounds add up.
#include "platform/dsound8/dsound8.h"
#include "platform/dsound8/tick_locked_audio.h"
#include "support/filled_sound_buffer.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

    // Where the output steps from each of `levels` to the next (the first being silence): the first frame past
    // the step before that lies across the middle of the two levels, and stays there for four mixed frames. The
    // band-limited filter rings for a few milliseconds either side of a step of the mix, as long before it as
    // after, in swings shorter than that, so the middle is crossed for good where the mix stepped. Fails the test
    // if a step is missing.
    static std::vector<size_t> Steps(const std::vector<int16_t> &samples, const std::vector<int> &levels)
    {
        std::vector<size_t> steps;
        size_t at = 0;
        for (size_t n = 1; n < levels.size(); ++n) {
            const int twiceMiddle = levels[n - 1] + levels[n];
            const bool up = levels[n] > levels[n - 1];
            const auto across = [&](size_t i) {
                return up ? 2 * samples[i] >= twiceMiddle : 2 * samples[i] <= twiceMiddle;
            };
            const auto stays = [&](size_t i) {
                for (size_t k = i; k < std::min(samples.size(), i + 4 * kRatio); ++k)
                    if (!across(k))
                        return false;
                return true;
            };
            while (at < samples.size() && !(across(at) && stays(at)))
                ++at;
            EXPECT_LT(at, samples.size()) << "no step to " << levels[n];
            steps.push_back(at++);
        }
        return steps;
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
    const std::vector<int16_t> output = Finish();
    // marker, marker + clip, marker, silence
    const std::vector<size_t> steps = Steps(output, {0, 1, 8001, 1, 0});

    ASSERT_EQ(steps.size(), 4u);
    EXPECT_NEAR(static_cast<double>(steps[1] - steps[0]), kTickFrames, kRatio);
    EXPECT_NEAR(static_cast<double>(steps[2] - steps[1]), 100 * kRatio, kRatio);
    EXPECT_NEAR(static_cast<double>(steps[3] - steps[0]), 400 * kRatio, kRatio);
    // Halfway between steps the ringing has died away, all but a last swing of the clip's end.
    EXPECT_EQ(output[(steps[0] + steps[1]) / 2], 1);
    EXPECT_NEAR(output[(steps[1] + steps[2]) / 2], 8001, 1);
    EXPECT_NEAR(output[(steps[2] + steps[3]) / 2], 1, 1);
    EXPECT_EQ(output.back(), 0);
}

TEST_F(DiskAudioOutputTest, OverlappingClipsAddUpWithClipping)
{
    // Every sound ends 40 mixed frames before the last tick does, as the filter looks that far ahead.
    LPDIRECTSOUNDBUFFER low = Make(std::vector<int16_t>(360, 8000));
    LPDIRECTSOUNDBUFFER high = Make(std::vector<int16_t>(160, 5000));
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
    // low; + high + loud (clipped); loud ends, then low, then high
    const std::vector<int> levels = {0, 8000, 32767, 13000, 5000, 0};
    const std::vector<size_t> steps = Steps(output, levels);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_NEAR(static_cast<double>(steps[1] - steps[0]), kTickFrames, kRatio);
    EXPECT_NEAR(static_cast<double>(steps[2] - steps[1]), 40 * kRatio, kRatio);
    EXPECT_NEAR(static_cast<double>(steps[3] - steps[2]), 80 * kRatio, kRatio);
    EXPECT_NEAR(static_cast<double>(steps[4] - steps[3]), 40 * kRatio, kRatio);
    // Halfway through a level of 40 mixed frames the neighbouring steps still ring a little.
    const int ringing[] = {1, 200, 1, 200};
    for (size_t n = 0; n + 1 < steps.size(); ++n)
        EXPECT_NEAR(output[(steps[n] + steps[n + 1]) / 2], levels[n + 1], ringing[n]) << "level " << n + 1;
    EXPECT_EQ(output.back(), 0);
}

} // namespace
