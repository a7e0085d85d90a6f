// CSoundSet: the twelve sounds by index, their lengths, the five buffers of each, a missing sound and a missing device.
#include "sound/sound_set.h"

#include "platform/crt/crt_rand.h"
#include "platform/dsound8/dsound8.h"
#include "platform/win32/resource_table.h"
#include "support/tick_sound_set.h"
#include "support/trace_recorder.h"
#include "support/wave_bytes.h"
#include "sound/game_sound_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
    // Two seconds each (the shortest of the game's lasts 18 ms), so none ends before it is checked
    // however slowly the test runs.
    ProvideSounds(16000);
    CSoundSet sounds(nullptr);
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
        CSoundSet sounds(nullptr);
        for (int i = 0; i < CSoundSet::Count; ++i)
            EXPECT_EQ(sounds.PlayEffect(i), i == missing ? CO_E_NOTINITIALIZED : S_OK) << i;
        EXPECT_FALSE(sounds.IsEffectPlaying(missing));
        SetUp();
    }
}

TEST_F(SoundSetTest, BonusSoundEndsAfterItsLength)
{
    CSoundSet sounds(nullptr);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(sounds.PlayEffect(CSoundSet::H200), S_OK);
    while (sounds.IsEffectPlaying(CSoundSet::H200)) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The device plays in real time, never faster; how late it ends depends on the machine's load, and
    // its exact length in output frames is checked on the disk driver.
    EXPECT_GE(elapsed.count(), 810);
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

TEST_F(SoundSetTest, WithoutDeviceEverySoundIsSilent)
{
    CTraceRecorder traces;
    DirectSoundSetDeviceEnabled(false);
    CSoundSet sounds(nullptr);
    DirectSoundSetDeviceEnabled(true);
    for (int i = 0; i < CSoundSet::Count; ++i) {
        EXPECT_EQ(sounds.PlayEffect(i), CO_E_NOTINITIALIZED) << i;
        EXPECT_FALSE(sounds.IsEffectPlaying(i)) << i;
    }
    EXPECT_EQ(traces.Messages(), std::vector<std::string>{"DirectSoundCreate8"});
}

} // namespace
