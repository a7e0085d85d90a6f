// The tick-locked audio: DirectSoundCreate8 makes its objects over it, buffers move only when a tick is mixed, each
// tick is the frames of 30 ms at the output rate, and a sound lasts its length rounded up to whole ticks.
#include "platform/dsound8/tick_locked_audio.h"

#include "platform/dsound8/dsound8.h"
#include "support/device_played.h"
#include "support/filled_sound_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TickLockedAudioTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (LPDIRECTSOUNDBUFFER buffer : buffers)
            buffer->Release();
        if (ds)
            ds->Release();
    }

    // Makes the DirectSound object over `audio`, installed only for the creation.
    void Open(CTickLockedAudio &audio)
    {
        audio.Install();
        ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
        audio.Uninstall();
        ASSERT_EQ(ds->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }
    // A mono 16-bit buffer at 8000 Hz holding these samples.
    LPDIRECTSOUNDBUFFER Make(const std::vector<int16_t> &samples)
    {
        LPDIRECTSOUNDBUFFER buffer = testsupport::MakeFilledSoundBuffer(ds, samples);
        if (buffer)
            buffers.push_back(buffer);
        return buffer;
    }
    static bool Playing(LPDIRECTSOUNDBUFFER buffer)
    {
        DWORD status = 0;
        EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
        return (status & DSBSTATUS_PLAYING) != 0;
    }
    static DWORD Position(LPDIRECTSOUNDBUFFER buffer)
    {
        DWORD position = 0;
        EXPECT_EQ(buffer->GetCurrentPosition(&position, nullptr), DS_OK);
        return position;
    }

    LPDIRECTSOUND8 ds = nullptr;
    std::vector<LPDIRECTSOUNDBUFFER> buffers;
};

struct TickFramesCase {
    DWORD rate;
    WORD channels;
    std::vector<DWORD> firstTicks; // frames of the first ticks
};

const TickFramesCase kTickFrames[] = {
    {8000, 1, {240, 240, 240}},
    {48000, 2, {1440, 1440, 1440}},
    {44100, 2, {1323, 1323, 1323}},
    // 661.5 frames a tick: the half frame falls to every other tick.
    {22050, 1, {661, 662, 661, 662}},
    {11025, 1, {330, 331, 331, 331, 330}},
};

TEST_F(TickLockedAudioTest, EachTickIsThirtyMillisecondsOfFramesAtTheOutputRate)
{
    for (const TickFramesCase &c : kTickFrames) {
        SCOPED_TRACE(c.rate);
        CTickLockedAudio audio(c.rate, c.channels, 30);
        std::vector<DWORD> frames;
        audio.SetSink([&](const int16_t *, DWORD count) { frames.push_back(count); });
        for (size_t i = 0; i < c.firstTicks.size(); ++i)
            audio.MixTick();
        EXPECT_EQ(frames, c.firstTicks);
        // A minute of ticks is exactly a minute of frames.
        for (int i = static_cast<int>(c.firstTicks.size()); i < 2000; ++i)
            audio.MixTick();
        EXPECT_EQ(audio.FramesMixed(), uint64_t{c.rate} * 60);
    }
}

TEST_F(TickLockedAudioTest, BuffersMoveOnlyWhenATickIsMixed)
{
    CTickLockedAudio audio(8000, 1, 30);
    Open(audio);
    LPDIRECTSOUNDBUFFER buffer = Make(std::vector<int16_t>(8000, 100));
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    // A device (even SDL's dummy one) that moved buffers would have moved it on by now.
    ASSERT_TRUE(testsupport::DevicePlayedFor(ds, 100)) << "the device never played";
    EXPECT_EQ(Position(buffer), 0u);
    audio.MixTick();
    EXPECT_EQ(Position(buffer), 240u * 2);
    audio.MixTick();
    audio.MixTick();
    EXPECT_EQ(Position(buffer), 720u * 2);
    EXPECT_TRUE(Playing(buffer));
}

TEST_F(TickLockedAudioTest, SoundPlaysItsLengthRoundedUpToWholeTicks)
{
    const struct {
        size_t frames;
        int ticks;
    } cases[] = {{2, 1}, {185, 1}, {239, 1}, {240, 1}, {241, 2}, {480, 2}, {877, 4}, {6551, 28}};
    CTickLockedAudio audio(8000, 1, 30);
    Open(audio);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frames);
        LPDIRECTSOUNDBUFFER buffer = Make(std::vector<int16_t>(c.frames, 100));
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        for (int tick = 1; tick < c.ticks; ++tick) {
            audio.MixTick();
            EXPECT_TRUE(Playing(buffer)) << "after tick " << tick;
        }
        audio.MixTick();
        EXPECT_FALSE(Playing(buffer));
        EXPECT_EQ(Position(buffer), 0u);
    }
}

TEST_F(TickLockedAudioTest, OutputHoldsTheSoundsFromTheTickTheyWerePlayedIn)
{
    CTickLockedAudio audio(8000, 1, 30);
    std::vector<int16_t> output;
    audio.SetSink(
        [&](const int16_t *samples, DWORD frames) { output.insert(output.end(), samples, samples + frames); });
    Open(audio);
    std::vector<int16_t> ramp(300);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<int16_t>(i * 10);
    LPDIRECTSOUNDBUFFER first = Make(ramp);
    LPDIRECTSOUNDBUFFER second = Make(std::vector<int16_t>(100, 30000));
    audio.MixTick();
    ASSERT_EQ(first->Play(0, 0, 0), DS_OK);
    audio.MixTick();
    ASSERT_EQ(second->Play(0, 0, 0), DS_OK);
    audio.MixTick();
    audio.MixTick();
    ASSERT_EQ(output.size(), 4u * 240);
    std::vector<int16_t> expected(4 * 240, 0);
    for (size_t i = 0; i < ramp.size(); ++i)
        expected[240 + i] = ramp[i];
    // Added up and clipped to 16 bits.
    for (size_t i = 0; i < 100; ++i)
        expected[480 + i] = static_cast<int16_t>(std::min(32767, expected[480 + i] + 30000));
    EXPECT_EQ(output, expected);
}

TEST_F(TickLockedAudioTest, ObjectsAreMadeOnlyWhileAnAudioIsInstalledAndKeepPlayingIntoIt)
{
    CTickLockedAudio audio(8000, 1, 30);
    Open(audio);
    EXPECT_EQ(CTickLockedAudio::InstalledMixer(), nullptr);
    EXPECT_EQ(CTickLockedAudio::InstalledTickMilliseconds(), 0u);
    LPDIRECTSOUND8 none = reinterpret_cast<LPDIRECTSOUND8>(1);
    EXPECT_EQ(DirectSoundCreate8(nullptr, &none, nullptr), DSERR_UNINITIALIZED);
    EXPECT_EQ(none, nullptr);
    // Made while it was installed, the object plays into it still.
    LPDIRECTSOUNDBUFFER buffer = Make(std::vector<int16_t>(8000, 100));
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    audio.MixTick();
    EXPECT_EQ(Position(buffer), 480u);
    // An audio destroyed while installed leaves none installed.
    {
        CTickLockedAudio other(11025, 1, 20);
        other.Install();
        EXPECT_NE(CTickLockedAudio::InstalledMixer(), nullptr);
        EXPECT_EQ(CTickLockedAudio::InstalledTickMilliseconds(), 20u);
    }
    EXPECT_EQ(CTickLockedAudio::InstalledMixer(), nullptr);
}

} // namespace
