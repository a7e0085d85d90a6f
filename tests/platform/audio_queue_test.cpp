// CAudioQueue: each tick's mix resampled to the device's rate and channels without drift or audible images, the
// start level, and a device that is late, stalled or early: frames dropped or padded, counted, and every seam
// faded so that the output never jumps (no click).
#include "platform/dsound8/audio_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The amplitude of a sine at `frequency` in a stretch of samples at `rate`: a Hann-windowed correlation, so that
// a tone elsewhere in the spectrum leaks nothing measurable into it.
double AmplitudeAt(const std::vector<int16_t> &samples, double frequency, double rate)
{
    const double pi = std::acos(-1.0);
    double re = 0, im = 0, weight = 0;
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * pi * static_cast<double>(i) / static_cast<double>(n - 1));
        const double angle = 2 * pi * frequency * static_cast<double>(i) / rate;
        re += window * samples[i] * std::cos(angle);
        im -= window * samples[i] * std::sin(angle);
        weight += window;
    }
    return 2 * std::hypot(re, im) / weight;
}

// Ticks of a sine at `frequency` (8000 Hz mono mix), with the clips' own 3 ms rise so it starts without a step.
std::vector<int16_t> Sine(double frequency, int ticks, double amplitude = 10000)
{
    const double pi = std::acos(-1.0);
    std::vector<int16_t> samples(static_cast<size_t>(ticks) * 240);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double rise = std::min(1.0, static_cast<double>(i) / 24);
        samples[i] = static_cast<int16_t>(
            std::lround(amplitude * rise * std::sin(2 * pi * frequency * static_cast<double>(i) / 8000)));
    }
    return samples;
}

// Pushes `samples` a tick (240 frames) at a time and takes every frame the queue then holds.
std::vector<int16_t> PushedAsTicks(CAudioQueue &queue, const std::vector<int16_t> &samples, WORD channels)
{
    for (size_t at = 0; at < samples.size(); at += 240)
        queue.Push(samples.data() + at, 240);
    return Pull(queue, static_cast<DWORD>(samples.size() * queue.OutputRate() / 8000), channels);
}

struct ChannelCase {
    WORD inputChannels;
    WORD outputChannels;
    std::vector<int16_t> frame; // the mix's frame, held for a while
    std::vector<int16_t> heard; // the device's frame once the filter has settled on it
};

// A mono mix goes to every speaker; a wider one gives its last channel to any speakers beyond it, and only its
// first channels to a narrower device.
const ChannelCase kChannels[] = {
    {1, 1, {1000}, {1000}},
    {1, 2, {-3000}, {-3000, -3000}},
    {2, 1, {7000, -7000}, {7000}},
    {2, 4, {500, -800}, {500, -800, -800, -800}},
};

TEST(AudioQueueTest, ASteadyFrameReachesEverySpeakerAsMixed)
{
    for (const ChannelCase &c : kChannels) {
        for (const DWORD rate : {48000u, 44100u, 8000u}) {
            SCOPED_TRACE(testing::Message() << c.inputChannels << " to " << c.outputChannels << " at " << rate);
            CAudioQueue queue(8000, c.inputChannels, rate, c.outputChannels, {1, 100000, 100000, 1});
            std::vector<int16_t> tick;
            for (int i = 0; i < 240; ++i)
                tick.insert(tick.end(), c.frame.begin(), c.frame.end());
            for (int n = 0; n < 4; ++n)
                queue.Push(tick.data(), 240);
            // The last tick's frames, well after the step from silence has rung out.
            const std::vector<int16_t> out = Pull(queue, rate * 120 / 1000, c.outputChannels);
            const std::vector<int16_t> last(out.end() - c.outputChannels, out.end());
            for (WORD ch = 0; ch < c.outputChannels; ++ch)
                EXPECT_NEAR(last[ch], c.heard[ch], 1) << "channel " << ch;
        }
    }
}

// The filter runs on from one tick into the next: the ticks come out as the same mix pushed in one piece would.
TEST(AudioQueueTest, ResamplesTheTicksAsOneStream)
{
    const std::vector<int16_t> tone = Sine(1234.5, 10);
    CAudioQueue asTicks(8000, 1, 44100, 1, {1, 100000, 100000, 1});
    CAudioQueue whole(8000, 1, 44100, 1, {1, 100000, 100000, 1});
    whole.Push(tone.data(), static_cast<DWORD>(tone.size()));
    const std::vector<int16_t> expected = Pull(whole, 44100 * 3 / 10, 1);
    EXPECT_EQ(PushedAsTicks(asTicks, tone, 1), expected);
    EXPECT_EQ(asTicks.Counts().droppedFrames, 0u);
}

struct ToneCase {
    double frequency;
    bool keepsLevel; // within half a decibel; the clips' highest harmonics fall in the filter's edge
};

// The alarm's two tones, a low one, and the clips' highest harmonics.
const ToneCase kTones[] = {{440, true}, {2100, true}, {2600, true}, {3500, true}, {3790, false}};

// A tone of the mix at f also sounds, through a plain interpolation, at 8000 - f and 8000 + f Hz (the alarm's
// 2600 Hz at 5400 Hz only 15 dB under it); band-limited, every such image lies at least 60 dB under the tone, up
// to the highest harmonics the clips hold, and the tone itself keeps its level.
TEST(AudioQueueTest, ATonesImagesLieSixtyDecibelsUnderIt)
{
    for (const ToneCase &c : kTones) {
        SCOPED_TRACE(c.frequency);
        CAudioQueue queue(8000, 1, kRate, 2, {1, 100000, 100000, 1});
        std::vector<int16_t> heard = Left(PushedAsTicks(queue, Sine(c.frequency, 20), 2));
        heard.erase(heard.begin(), heard.begin() + kRate / 20);
        const double tone = AmplitudeAt(heard, c.frequency, kRate);
        if (c.keepsLevel)
            EXPECT_NEAR(tone, 10000, 10000 * 0.06);
        else
            EXPECT_GT(tone, 1000);
        for (const double image : {8000 - c.frequency, 8000 + c.frequency, 16000 - c.frequency})
            EXPECT_LT(20 * std::log10(AmplitudeAt(heard, image, kRate) / tone), -60) << image << " Hz";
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
    // A loud level reached through a clip's 3 ms rise, which leaves the filter nothing to ring at.
    std::vector<int16_t> loud(240, 20000);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 24; ++i)
        loud[i] = static_cast<int16_t>(std::lround(10000 - 10000 * std::cos(pi * i / 24)));
    queue.Push(loud.data(), 240);
    EXPECT_EQ(Left(Pull(queue, kPeriod)), std::vector<int16_t>(kPeriod, 0)) << "one tick is not enough to start";
    queue.Push(loud.data(), 240);
    const std::vector<int16_t> out = Left(Pull(queue, kPeriod));
    // Faded in from silence over 4 ms, then the tick's level.
    for (size_t i = 1; i < kLevels.fade; ++i)
        EXPECT_GE(out[i], out[i - 1] - 1) << i;
    EXPECT_LT(out[kLevels.fade / 2], 15000);
    EXPECT_NEAR(out[kPeriod - 1], 20000, 1);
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
    // A slow triangle wave from 0: steps of 100 per mixed frame, so about 17 per device frame.
    std::vector<int16_t> tone;
    for (int i = 0; i < 240 * 400; ++i)
        tone.push_back(static_cast<int16_t>(std::abs((i + 100) % 400 - 200) * 100 - 10000));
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
    // Two ticks, give or take a frame of the share of a tick.
    EXPECT_LE(figures.mostAhead, 2 * kTick + 1);
    EXPECT_EQ(figures.ticks, 1002u);
}

} // namespace
