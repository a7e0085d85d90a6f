// CSoundMixer: resampling to the device rate, levels, sums with clipping, and buffers stopping at their end.
#include "platform/dsound8/sound_mixer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Voices built over sample memory are attached to a CSoundMixer, and the tests check the 16-bit
// frames that Mix writes and the state it leaves behind. Mix is what moves a playing voice; at the
// end it clears playing and sets the position back to 0. MixLeft gathers the output in pieces for
// most of the tests. Voices and outputs are attached by address, so each is detached before it
// goes out of scope.
SoundVoice Voice(const std::vector<int16_t> &samples, DWORD rate = 8000)
{
    SoundVoice voice;
    voice.memory = std::make_shared<SoundMemory>(samples.size() * 2);
    std::memcpy(voice.memory->data(), samples.data(), samples.size() * 2);
    voice.samplesPerSec = rate;
    voice.frames = static_cast<DWORD>(samples.size());
    voice.playing = true;
    return voice;
}

// Output frames (left channel) of `frames` mixed frames, mixed in pieces of `piece`.
std::vector<int16_t> MixLeft(CSoundMixer &mixer, DWORD frames, DWORD piece = 480)
{
    const WORD channels = mixer.OutputChannels();
    std::vector<int16_t> out(static_cast<size_t>(frames) * channels);
    // The last piece is cut to what is left: 5800 frames in pieces of 333 end with one of 139.
    for (DWORD done = 0; done < frames; done += piece)
        mixer.Mix(out.data() + static_cast<size_t>(done) * channels, std::min(piece, frames - done));
    std::vector<int16_t> left(frames);
    for (DWORD i = 0; i < frames; ++i) {
        left[i] = out[static_cast<size_t>(i) * channels];
        // The other channels must equal the left one, which holds for mono sources only; the
        // stereo test therefore calls Mix itself.
        for (WORD c = 1; c < channels; ++c)
            EXPECT_EQ(out[static_cast<size_t>(i) * channels + c], left[i]) << "frame " << i;
    }
    return left;
}

size_t CountEqual(const std::vector<int16_t> &samples, size_t from, size_t to, int16_t level)
{
    size_t n = 0;
    // The range is also limited by the vector's size, so output that is too short gives a lower
    // count and no read past the end.
    for (size_t i = from; i < to && i < samples.size(); ++i)
        n += samples[i] == level;
    return n;
}

// The expected length is sourceFrames * outputRate / sourceRate, for example 800 * 44100 / 8000 =
// 4410. The rows are chosen so that this comes out whole.
struct RateCase {
    DWORD outputRate;
    WORD outputChannels;
    DWORD sourceRate;
    DWORD sourceFrames;
    DWORD expectedFrames;
};

const RateCase kRates[] = {
    {48000, 2, 8000, 800, 4800}, // the game's sounds on a usual device
    {44100, 2, 8000, 800, 4410},   {8000, 1, 8000, 800, 800},
    {48000, 1, 22050, 2205, 4800}, {22050, 2, 44100, 4410, 2205}, // downsampling
};

// Calls check(rate, mixer, voice) for a playing clip of level 12345 in each rate case.
template <typename Check>
void ForEachRate(Check check)
{
    for (const RateCase &rate : kRates) {
        SCOPED_TRACE(testing::Message() << rate.sourceRate << " Hz to " << rate.outputRate << " Hz");
        CSoundMixer mixer(rate.outputRate, rate.outputChannels);
        SoundVoice voice = Voice(std::vector<int16_t>(rate.sourceFrames, 12345), rate.sourceRate);
        mixer.Attach(&voice);
        check(rate, mixer, voice);
        mixer.Detach(&voice);
    }
}

TEST(SoundMixerTest, ConstantClipKeepsItsLevelAndLastsItsLength)
{
    ForEachRate([](const RateCase &rate, CSoundMixer &mixer, SoundVoice &voice) {
        // No expected length is a multiple of 333, so the clip ends inside a piece and Mix must
        // fill the rest of it with silence. The 1000 extra frames show that nothing is heard after
        // the end.
        const std::vector<int16_t> out = MixLeft(mixer, rate.expectedFrames + 1000, 333);
        // The level must hold up to the last frame, so the final sample may not be blended towards
        // silence.
        EXPECT_EQ(CountEqual(out, 0, rate.expectedFrames, 12345), rate.expectedFrames);
        EXPECT_EQ(CountEqual(out, rate.expectedFrames, out.size(), 0), 1000u);
        EXPECT_FALSE(voice.playing);
        EXPECT_EQ(voice.position, 0u);
    });
}

TEST(SoundMixerTest, ClipEndingWithTheChunkHasStoppedAfterIt)
{
    ForEachRate([](const RateCase &rate, CSoundMixer &mixer, SoundVoice &voice) {
        MixLeft(mixer, rate.expectedFrames - 1, rate.expectedFrames - 1);
        EXPECT_TRUE(voice.playing) << "one frame is left";
        // The clip must be marked as stopped by the same call that mixes its last frame, not by
        // the next one. From 8000 to 48000 Hz that is 4799 frames, then 1.
        MixLeft(mixer, 1, 1);
        EXPECT_FALSE(voice.playing);
        EXPECT_EQ(voice.position, 0u);
    });
}

TEST(SoundMixerTest, InterpolatesBetweenSamples)
{
    CSoundMixer mixer(48000, 2);
    // At 8000 Hz each sample spans six output frames, so the steps are 600 / 6 = 100 and then
    // -1200 / 6 = -200. The last sample has no successor and is held for its six frames.
    SoundVoice voice = Voice({0, 600, -600});
    mixer.Attach(&voice);
    const std::vector<int16_t> out = MixLeft(mixer, 18);
    const std::vector<int16_t> expected = {0, 100,  200,  300,  400,  500,  600,  400,  200,
                                           0, -200, -400, -600, -600, -600, -600, -600, -600};
    // One unit of tolerance allows for rounding, as a step of one sixth has no exact binary
    // fraction.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1) << "frame " << i;
    mixer.Detach(&voice);
}

struct SumCase {
    int16_t a;
    int16_t b;
    int16_t sum;
};

const SumCase kSums[] = {
    {8000, 5000, 13000},
    {-8000, 3000, -5000},
    {30000, 30000, 32767},    // clipped high
    {-30000, -30000, -32768}, // clipped low
};

TEST(SoundMixerTest, OverlappingClipsAddUpWithClipping)
{
    for (const SumCase &sum : kSums) {
        SCOPED_TRACE(sum.sum);
        CSoundMixer mixer(48000, 2);
        // At six output frames a sample, the first clip lasts 600 frames and the second 1200. That
        // gives the sum, then the second alone, then 300 frames of silence. In the clipped row
        // 30000 + 30000 = 60000 would wrap to -5536 if it were merely cut to 16 bits.
        SoundVoice a = Voice(std::vector<int16_t>(100, sum.a));
        SoundVoice b = Voice(std::vector<int16_t>(200, sum.b));
        mixer.Attach(&a);
        mixer.Attach(&b);
        const std::vector<int16_t> out = MixLeft(mixer, 1500);
        EXPECT_EQ(CountEqual(out, 0, 600, sum.sum), 600u);
        EXPECT_EQ(CountEqual(out, 600, 1200, sum.b), 600u);
        EXPECT_EQ(CountEqual(out, 1200, 1500, 0), 300u);
        mixer.Detach(&a);
        mixer.Detach(&b);
    }
}

TEST(SoundMixerTest, StartsFromThePositionAndSkipsStoppedBuffers)
{
    CSoundMixer mixer(8000, 1);
    std::vector<int16_t> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<int16_t>(i + 1);
    SoundVoice playing = Voice(ramp);
    // The whole frame is in the upper 32 bits of the position and the fraction in the lower. Frame
    // 40 of the ramp holds 41, and 60 frames remain before the silence.
    playing.position = uint64_t{40} << 32;
    SoundVoice stopped = Voice(std::vector<int16_t>(100, 1000));
    // If this buffer were mixed, its 1000 would show in each sum; its position must stay at 0 as
    // well.
    stopped.playing = false;
    mixer.Attach(&playing);
    mixer.Attach(&stopped);
    const std::vector<int16_t> out = MixLeft(mixer, 70);
    for (size_t i = 0; i < 60; ++i)
        EXPECT_EQ(out[i], static_cast<int16_t>(41 + i));
    EXPECT_EQ(CountEqual(out, 60, 70, 0), 10u);
    EXPECT_EQ(stopped.position, 0u);
    mixer.Detach(&playing);
    mixer.Detach(&stopped);
}

// An output that keeps what it is handed.
class CKeptOutput final : public CAudioOutput {
public:
    // The samples are copied, so the caller's chunk need not outlive the call. Adding frames to
    // the pointer covers the chunk only with one channel, as in the mono mixer below.
    void Play(const int16_t *samples, DWORD frames) override { kept.insert(kept.end(), samples, samples + frames); }
    void Hold(bool) override {}
    bool Figures(CAudioQueue::Figures &, DWORD &) const override { return false; }
    std::vector<int16_t> kept;
};

TEST(SoundMixerTest, AttachedOutputsHearWhatIsPlayedUntilDetached)
{
    CSoundMixer mixer(8000, 1);
    CKeptOutput first, second;
    mixer.AttachOutput(&first);
    mixer.AttachOutput(&second);
    const std::vector<int16_t> chunk = {1, 2, 3};
    mixer.Play(chunk.data(), 3);
    mixer.DetachOutput(&first);
    // This chunk starts at the second sample, so only the output that is still attached receives 2
    // and 3 again.
    mixer.Play(chunk.data() + 1, 2);
    EXPECT_EQ(first.kept, (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ(second.kept, (std::vector<int16_t>{1, 2, 3, 2, 3}));
    mixer.DetachOutput(&second);
}

TEST(SoundMixerTest, EightBitAndStereoSources)
{
    CSoundMixer mixer(8000, 2);
    SoundVoice eight;
    // Eight-bit samples are unsigned with silence at 128, so 138 stands for 10 and 108 for -20; a
    // factor of 256 brings them to the 16-bit scale.
    eight.memory = std::make_shared<SoundMemory>(SoundMemory{128 + 10, 128 + 10, 128 - 20});
    eight.bitsPerSample = 8;
    eight.blockAlign = 1;
    eight.frames = 3;
    eight.playing = true;
    SoundVoice stereo = Voice({100, -100, 200, -200});
    // Voice counted the four values as four mono frames. As stereo they are two frames of 4 bytes,
    // and the count must be halved to keep the mixer inside the memory.
    stereo.channels = 2;
    stereo.blockAlign = 4;
    stereo.frames = 2;
    mixer.Attach(&eight);
    mixer.Attach(&stereo);
    std::vector<int16_t> out(8);
    mixer.Mix(out.data(), 4);
    // The mono clip goes to both channels, so the first frame is 2560 + 100 and 2560 - 100. The
    // stereo clip ends after two frames, the third holds -5120 alone, and the fourth is silent.
    const std::vector<int16_t> expected = {
        10 * 256 + 100, 10 * 256 - 100, 10 * 256 + 200, 10 * 256 - 200, -20 * 256, -20 * 256, 0, 0};
    EXPECT_EQ(out, expected);
    mixer.Detach(&eight);
    mixer.Detach(&stereo);
}

} // namespace
