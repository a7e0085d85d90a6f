// CSoundSet: the twelve sounds by index, their lengths, a missing sound and a missing device.
#include "sound/sound_set.h"

#include "platform/dsound8/dsound8.h"
#include "platform/win32/resource_table.h"
#include "support/trace_recorder.h"
#include "support/wave_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

struct SoundEntry {
    const char *resource;
    size_t dataBytes;
};

// The game's sounds in index order with their data lengths.
const SoundEntry kSounds[CSoundSet::Count] = {
    {"UVOD", 64130}, {"V1", 370},    {"V2", 450},       {"V3", 296},    {"V4", 310},     {"ZAVER", 64298},
    {"GOOD", 1754},  {"BAD", 2640},  {"KOHEU", 11326}, {"BAD_CHIC", 33698}, {"BUDIK", 15904}, {"H200", 13102},
};

class SoundSetTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const SoundEntry &sound : kSounds) {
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
        for (int j = 0; j < CSoundSet::Count; ++j)
            if (j > i && sounds.IsEffectPlaying(j))
                ADD_FAILURE() << "index " << j << " plays after PlayEffect(" << i << ")";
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

TEST_F(SoundSetTest, MissingSoundIsSilentAndTheOthersWork)
{
    RemoveResourceOverride("WAVE", "V3", true);
    CSoundSet sounds(nullptr);
    EXPECT_EQ(sounds.PlayEffect(3), CO_E_NOTINITIALIZED);
    EXPECT_FALSE(sounds.IsEffectPlaying(3));
    for (int i = 0; i < CSoundSet::Count; ++i) {
        if (i == 3)
            continue;
        EXPECT_EQ(sounds.PlayEffect(i), S_OK) << i;
        EXPECT_TRUE(sounds.IsEffectPlaying(i)) << i;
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
