// CSoundSet: the twelve sounds by index, their lengths, a missing sound and a missing device.
#include "sound/sound_set.h"

#include "platform/dsound8/dsound8.h"
#include "platform/win32/resource_table.h"
#include "support/trace_recorder.h"
#include "support/wave_bytes.h"
#include "sound/game_sound_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class SoundSetTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const GameSound &sound : kGameSounds) {
            const Bytes file = PcmWave(Constant(sound.dataBytes / 2, 1000));
            SetResourceOverride("WAVE", sound.resource, file.data(), static_cast<DWORD>(file.size()));
        }
    }
    void TearDown() override { ClearResourceOverrides(); }
};

TEST_F(SoundSetTest, EveryIndexPlaysItsOwnSound)
{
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
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(elapsed.count(), 810);
    EXPECT_LE(elapsed.count(), 1100); // the device may run late on a busy machine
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
