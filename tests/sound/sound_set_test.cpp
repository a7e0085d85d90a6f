// CSoundSet: the twelve sounds by index, their lengths, the five buffers of each, a missing sound, a missing device
// and a missing sound object.
#include "sound/sound_set.h"

#include "platform/crt/crt_rand.h"
#include "platform/dsound8/dsound8.h"
#include "platform/win32/resource_table.h"
#include "sound/game_sound_table.h"
#include "support/audio_driver.h"
#include "support/tick_sound_set.h"
#include "support/trace_recorder.h"
#include "support/wave_bytes.h"

#include <gtest/gtest.h>

namespace {

class SoundSetTest : public testing::Test {
protected:
    void SetUp() override { ProvideSounds(0); }
    // Every sound at its own length, or at `frames` frames when not 0.
    static void ProvideSounds(size_t frames)
    {
        for (const GameSound &sound : kGameSounds) {
            const Bytes file = PcmWave(Constant(frames ? frames : sound.dataBytes / 2, 1000));
            SetResourceOverride("WAVE", sound.resource, file.data(), static_cast<DWORD>(file.size()));
        }
    }
    void TearDown() override { ClearResourceOverrides(); }
};

TEST_F(SoundSetTest, EveryIndexPlaysItsOwnSound)
{
    testsupport::CTickSoundSet tick;
    CSoundSet &sounds = *tick.Set();
    for (int i = 0; i < CSoundSet::Count; ++i) {
        EXPECT_FALSE(sounds.IsEffectPlaying(i)) << i;
        EXPECT_EQ(sounds.PlayEffect(i), S_OK) << i;
        EXPECT_TRUE(sounds.IsEffectPlaying(i)) << i;
        for (int j = i + 1; j < CSoundSet::Count; ++j)
            EXPECT_FALSE(sounds.IsEffectPlaying(j)) << "index " << j << " plays after PlayEffect(" << i << ")";
    }
}

TEST_F(SoundSetTest, MissingSoundLeavesOnlyItsSlotSilent)
{
    for (int missing = 0; missing < CSoundSet::Count; ++missing) {
        SCOPED_TRACE(kGameSounds[missing].resource);
        RemoveResourceOverride("WAVE", kGameSounds[missing].resource, true);
        testsupport::CTickSoundSet tick;
        CSoundSet &sounds = *tick.Set();
        for (int i = 0; i < CSoundSet::Count; ++i)
            EXPECT_EQ(sounds.PlayEffect(i), i == missing ? CO_E_NOTINITIALIZED : S_OK) << i;
        EXPECT_FALSE(sounds.IsEffectPlaying(missing));
        SetUp();
    }
}

// 819 ms: the tune is heard for 28 ticks from the end of the tick it was played in, whatever the device does.
TEST_F(SoundSetTest, BonusSoundEndsAfterItsLength)
{
    testsupport::CTickSoundSet tick;
    CSoundSet &sounds = *tick.Set();
    ASSERT_EQ(sounds.PlayEffect(CSoundSet::H200), S_OK);
    ASSERT_EQ(testsupport::ClipTicks(CSoundSet::H200), 28);
    for (int ticks = 0; ticks < 28; ++ticks) {
        EXPECT_TRUE(sounds.IsEffectPlaying(CSoundSet::H200)) << "after " << ticks << " ticks";
        tick.EndTick();
    }
    EXPECT_FALSE(sounds.IsEffectPlaying(CSoundSet::H200));
}

// With the sounds mixed tick by tick the five-buffer limit is exact: five plays start buffers 0 to 4, a sixth
// takes one of them over where it stands, so every buffer still ends when its own play ends.
TEST_F(SoundSetTest, FiveBuffersPerSoundThenOneIsTakenOverWhereItStands)
{
    using testsupport::PlayedSound;
    const struct {
        int index;
        long sixthAt; // the tick of the sixth play, counted from the first five's
    } cases[] = {
        {CSoundSet::V1, 1}, {CSoundSet::H200, 1}, {CSoundSet::H200, 11}, {CSoundSet::Bad, 6}, {CSoundSet::Bad, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << CSoundSet::Name(c.index) << ", sixth in tick " << c.sixthAt);
        testsupport::CTickSoundSet tick;
        CSoundSet &sounds = *tick.Set();
        for (int n = 0; n < 5; ++n)
            ASSERT_EQ(sounds.PlayEffect(c.index), S_OK);
        for (long t = 1; t < c.sixthAt; ++t)
            tick.EndTick();
        const bool busy = sounds.IsEffectPlaying(c.index);
        // The busy buffer taken is the game's next random number modulo 5.
        crt::srand(77);
        const DWORD pick = static_cast<DWORD>(crt::rand() % 5);
        crt::srand(77);
        ASSERT_EQ(sounds.PlayEffect(c.index), S_OK);
        ASSERT_EQ(tick.played.size(), 6u);
        for (DWORD n = 0; n < 5; ++n)
            EXPECT_EQ(tick.played[n], (PlayedSound{1, c.index, n}));
        EXPECT_EQ(tick.played[5].tick, c.sixthAt);
        if (busy)
            EXPECT_EQ(tick.played[5].buffer, pick);
        else
            EXPECT_EQ(tick.played[5].buffer, 0u) << "every buffer had ended";
        // Taken over, a buffer ends with the first five; started afresh, it would end later.
        const long end = busy ? testsupport::ClipTicks(c.index) : c.sixthAt - 1 + testsupport::ClipTicks(c.index);
        while (tick.ticks < end) {
            EXPECT_TRUE(sounds.IsEffectPlaying(c.index)) << "tick " << tick.ticks + 1;
            tick.EndTick();
        }
        EXPECT_FALSE(sounds.IsEffectPlaying(c.index));
    }
}

// No audio device at all: the same sounds are played, on the same buffers, for the same ticks; nothing is traced.
TEST_F(SoundSetTest, WithoutDeviceEverySoundPlaysAsWithOne)
{
    std::vector<std::vector<testsupport::PlayedSound>> played;
    std::vector<std::vector<std::vector<int>>> playing;
    for (const char *driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        testsupport::UseAudioDriver(driver);
        CTraceRecorder traces;
        testsupport::CTickSoundSet tick;
        testsupport::UseAudioDriver("dummy");
        CSoundSet &sounds = *tick.Set();
        // The sixth play of each takes a busy buffer by the game's next random number.
        crt::srand(31);
        playing.emplace_back();
        for (int i = 0; i < CSoundSet::Count; ++i) {
            for (int n = 0; n < 6; ++n)
                EXPECT_EQ(sounds.PlayEffect(i), S_OK) << i;
            tick.EndTick();
            playing.back().push_back(tick.Playing());
        }
        for (int t = 0; t < 150; ++t) {
            tick.EndTick();
            playing.back().push_back(tick.Playing());
        }
        EXPECT_TRUE(traces.Messages().empty());
        played.push_back(tick.played);
    }
    EXPECT_EQ(played[0], played[1]);
    EXPECT_EQ(playing[0], playing[1]);
    EXPECT_EQ(playing[0].back(), std::vector<int>{});
}

// Without a sound clock there is no sound object: every sound is silent and none is ever playing.
TEST_F(SoundSetTest, WithoutSoundObjectEverySoundIsSilent)
{
    CTraceRecorder traces;
    CSoundSet sounds(nullptr);
    for (int i = 0; i < CSoundSet::Count; ++i) {
        EXPECT_EQ(sounds.PlayEffect(i), CO_E_NOTINITIALIZED) << i;
        EXPECT_FALSE(sounds.IsEffectPlaying(i)) << i;
    }
    EXPECT_EQ(traces.Messages(), std::vector<std::string>{"DirectSoundCreate8"});
}

} // namespace
