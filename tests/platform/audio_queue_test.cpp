// CAudioQueue: each tick's mix resampled to the device's rate and channels without drift, the start level, and a
// device that is late, stalled or early: frames dropped or padded, counted, and every seam faded so that the
// output never jumps (no click).
#include "platform/dsound8/audio_queue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The device of a usual machine: 48000 Hz stereo in 10 ms periods, for the game's 30 ms ticks of 8000 Hz mono.
constexpr DWORD kRate = 48000, kPeriod = 480, kTick = 1440;
const CAudioQueue::Levels kLevels = CAudioQueue::LevelsFor(kRate, kPeriod, 30);

std::vector<int16_t> Pull(CAudioQueue &queue, DWORD frames, WORD channels = 2)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * channels, -1);
    queue.Pull(out.data(), frames);
    return out;
}

// The left channel, after checking that every frame's channels agree (a mono mix goes to both speakers).
std::vector<int16_t> Left(const std::vector<int16_t> &stereo)
{
    std::vector<int16_t> left;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        EXPECT_EQ(stereo[i], stereo[i + 1]) << "frame " << i / 2;
        left.push_back(stereo[i]);
    }
    return left;
}

TEST(AudioQueueTest, LevelsFollowTheTickAndTheDevicePeriod)
{
    EXPECT_EQ(kLevels.start, 2 * kTick);
    EXPECT_EQ(kLevels.most, 3 * kTick + kPeriod);
    EXPECT_EQ(kLevels.keep, 2 * kTick);
    EXPECT_EQ(kLevels.fade, 192u);
    // A device that takes more than a tick at a time must find a period waiting after the next tick.
    const CAudioQueue::Levels browser = CAudioQueue::LevelsFor(44100, 4096, 30);
    EXPECT_EQ(browser.start, 1323u + 4096);
    EXPECT_EQ(browser.most, browser.start + 1323 + 4096);
}

struct ResampleCase {
    DWORD inputRate;
    WORD inputChannels;
    DWORD outputRate;
    WORD outputChannels;
    std::vector<int16_t> first, second; // two ticks of input
    std::vector<int16_t> expected;      // every output frame's first channel, then the rest duplicated
};

// Output frame k lies k * input rate / output rate input frames on from the previous tick's last frame (0 at first),
// interpolated linearly; the tick's frames follow each other as one stream.
const ResampleCase kResamples[] = {
    {8000, 1, 8000, 1, {100, 200, 300}, {400}, {0, 100, 200, 300}},
    {8000, 1, 24000, 1, {300, 600}, {900}, {0, 100, 200, 300, 400, 500, 600, 700, 800}},
    {8000, 1, 16000, 2, {1000, 2000}, {3000}, {0, 500, 1000, 1500, 2000, 2500}},
    {16000, 1, 8000, 1, {10, 20, 30, 40}, {50, 60}, {0, 20, 40}},
    {8000, 2, 8000, 1, {7, -7, 8, -8}, {9, -9}, {0, 7, 8}},
};

TEST(AudioQueueTest, ResamplesTheTicksAsOneStream)
{
    for (const ResampleCase &c : kResamples) {
        SCOPED_TRACE(testing::Message() << c.inputRate << " to " << c.outputRate << " Hz, " << c.outputChannels);
        // Starts at once and never drops, so the frames come out as they went in.
        CAudioQueue queue(c.inputRate, c.inputChannels, c.outputRate, c.outputChannels, {1, 1000, 1000, 1});
        queue.Push(c.first.data(), static_cast<DWORD>(c.first.size() / c.inputChannels));
        queue.Push(c.second.data(), static_cast<DWORD>(c.second.size() / c.inputChannels));
        const std::vector<int16_t> out = Pull(queue, static_cast<DWORD>(c.expected.size()), c.outputChannels);
        std::vector<int16_t> first;
        for (size_t i = 0; i < out.size(); i += c.outputChannels) {
            first.push_back(out[i]);
            for (WORD ch = 1; ch < c.outputChannels; ++ch)
                EXPECT_EQ(out[i + ch], out[i]);
        }
        EXPECT_EQ(first, c.expected);
        EXPECT_EQ(queue.Counts().droppedFrames, 0u);
    }
}

TEST(AudioQueueTest, EveryTickMakesItsShareOfDeviceFramesWithoutDrift)
{
    for (const DWORD rate : {48000u, 44100u, 22050u}) {
        SCOPED_TRACE(rate);
        CAudioQueue queue(8000, 1, rate, 1, {1, 10000000, 10000000, 1});
        const std::vector<int16_t> tick(240, 5);
        const int ticks = 2000; // a minute
        for (int n = 0; n < ticks; ++n)
            queue.Push(tick.data(), 240);
        std::vector<int16_t> out(static_cast<size_t>(rate) * 61, -1);
        queue.Pull(out.data(), rate * 61);
        // A minute of ticks is exactly a minute of device frames.
        EXPECT_EQ(queue.Counts().paddedFrames, rate * 61 - rate * 60);
    }
}

TEST(AudioQueueTest, StartsOnlyWithTwoTicksQueuedAndFadesIntoThem)
{
    CAudioQueue queue(8000, 1, kRate, 2, kLevels);
    const std::vector<int16_t> loud(240, 20000);
    queue.Push(loud.data(), 240);
    EXPECT_EQ(Left(Pull(queue, kPeriod)), std::vector<int16_t>(kPeriod, 0)) << "one tick is not enough to start";
    queue.Push(loud.data(), 240);
    const std::vector<int16_t> out = Left(Pull(queue, kPeriod));
    // Faded in from silence over 4 ms, then the tick's level (after the first frame's interpolation from 0).
    for (size_t i = 1; i < kLevels.fade; ++i)
        EXPECT_GE(out[i], out[i - 1]) << i;
    EXPECT_LT(out[kLevels.fade / 2], 15000);
    EXPECT_EQ(out[kLevels.fade + 10], 20000);
    EXPECT_EQ(queue.Counts().underruns, 0u);
    EXPECT_EQ(queue.Counts().paddedFrames, kPeriod);
}

// A device's side of things, one step at a time: ticks pushed, periods pulled.
struct Step {
    int ticks;   // ticks pushed
    int periods; // then device periods pulled
};

struct DeviceCase {
    const char *what;
    std::vector<Step> steps;
    uint64_t underruns;
    bool drops;
    bool pads;
};

const DeviceCase kDevices[] = {
    {"steady: a tick, then its three periods", {{2, 0}, {1, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 3}}, 0, false, false},
    {"early: the device takes more than the ticks give", {{2, 0}, {1, 6}, {1, 6}, {1, 6}, {2, 3}}, 1, false, true},
    {"late: a tick's periods come after the next tick", {{2, 0}, {1, 3}, {1, 0}, {1, 3}, {1, 6}}, 0, true, false},
    {"stalled for seconds, then back", {{2, 0}, {1, 3}, {150, 0}, {1, 3}, {1, 3}, {1, 3}}, 0, true, false},
    {"suspended from the start, then resumed", {{100, 0}, {1, 3}, {1, 3}, {1, 3}}, 0, true, false},
    {"gone for a while, then back", {{2, 0}, {1, 3}, {0, 200}, {2, 0}, {1, 3}, {1, 3}}, 1, false, true},
};

// Whatever the device does, a loud steady tone never jumps by more than a 4 ms fade's step (or its own step), the
// queue never holds a new tick behind more than two ticks and a period, and what was dropped or padded is counted.
TEST(AudioQueueTest, LateStalledOrEarlyDevicesNeverHearAClick)
{
    // A slow triangle wave: steps of 100 per mixed frame, so about 17 per device frame.
    std::vector<int16_t> tone;
    for (int i = 0; i < 240 * 400; ++i)
        tone.push_back(static_cast<int16_t>(std::abs(i % 400 - 200) * 100 - 10000));
    for (const DeviceCase &c : kDevices) {
        SCOPED_TRACE(c.what);
        CAudioQueue queue(8000, 1, kRate, 2, kLevels);
        size_t toneAt = 0;
        std::vector<int16_t> heard;
        for (const Step &step : c.steps) {
            for (int t = 0; t < step.ticks; ++t, toneAt = (toneAt + 240) % (tone.size() - 240))
                queue.Push(tone.data() + toneAt, 240);
            for (int p = 0; p < step.periods; ++p) {
                const std::vector<int16_t> period = Left(Pull(queue, kPeriod));
                heard.insert(heard.end(), period.begin(), period.end());
            }
        }
        int jump = 0;
        for (size_t i = 1; i < heard.size(); ++i)
            jump = std::max(jump, std::abs(heard[i] - heard[i - 1]));
        // Fading 20000 over 192 frames moves by about 105 a frame, on top of the tone's own 17.
        EXPECT_LE(jump, 20000 / static_cast<int>(kLevels.fade) + 40);
        const CAudioQueue::Figures figures = queue.Counts();
        EXPECT_EQ(figures.underruns, c.underruns);
        EXPECT_EQ(figures.droppedFrames > 0, c.drops);
        EXPECT_EQ(figures.paddedFrames > 0, c.pads) << figures.paddedFrames;
        EXPECT_LE(figures.mostAhead, 2 * kTick + kPeriod + 1);
    }
}

TEST(AudioQueueTest, ASteadyDeviceHearsEachTickWithinTwoTicks)
{
    CAudioQueue queue(8000, 1, kRate, 2, kLevels);
    const std::vector<int16_t> silence(240, 0);
    queue.Push(silence.data(), 240);
    queue.Push(silence.data(), 240);
    for (int tick = 0; tick < 1000; ++tick) {
        queue.Push(silence.data(), 240);
        for (int p = 0; p < 3; ++p)
            Pull(queue, kPeriod);
    }
    const CAudioQueue::Figures figures = queue.Counts();
    EXPECT_EQ(figures.underruns, 0u);
    EXPECT_EQ(figures.droppedFrames, 0u);
    // Two ticks, give or take the frame the interpolation holds back.
    EXPECT_LE(figures.mostAhead, 2 * kTick + 1);
    EXPECT_EQ(figures.ticks, 1002u);
}

} // namespace
