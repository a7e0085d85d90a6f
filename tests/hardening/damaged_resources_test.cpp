// Damaged program data: a sound or picture resource replaced by garbage leaves only that sound silent or that
// picture missing, and the game goes on.
#include "tests/game/game_harness.h"

#include "sound/game_sound_table.h"
#include "sound/sound_set.h"
#include "support/tick_sound_set.h"
#include "support/wave_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::GameHarness;

// Garbage of the kinds a broken copy or a careless edit leaves: noise, a cut header, headers whose sizes lie.
std::vector<Bytes> GarbageFiles()
{
    Bytes noise(300);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 37 + 11);
    const Bytes wave = PcmWave(Constant(64, 500));
    Bytes cut(wave.begin(), wave.begin() + 30);
    Bytes hugeFormat = wave;
    hugeFormat[16] = 0xFF; // the fmt chunk claims nearly 4 GiB
    hugeFormat[17] = 0xFF;
    hugeFormat[18] = 0xFF;
    hugeFormat[19] = 0x7F;
    Bytes hugeData = wave;
    hugeData[40] = 0xFF; // the data chunk claims more than the file holds
    hugeData[41] = 0xFF;
    hugeData[42] = 0xFF;
    hugeData[43] = 0xFF;
    Bytes badBitmap = {'B', 'M', 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    54,   0, 0, 0,  40,
                       0,   0,   0,    0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 24, 0};
    return {noise, cut, hugeFormat, hugeData, badBitmap, Bytes{}};
}

class DamagedSoundTest : public testing::Test {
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

TEST_F(DamagedSoundTest, GarbageSoundLeavesOnlyItsSlotSilent)
{
    const std::vector<Bytes> garbage = GarbageFiles();
    for (size_t g = 0; g < garbage.size(); ++g) {
        for (int damaged = 0; damaged < CSoundSet::Count; ++damaged) {
            SCOPED_TRACE(testing::Message() << kGameSounds[damaged].resource << " garbage " << g);
            SetUp();
            const Bytes &bytes = garbage[g];
            SetResourceOverride("WAVE", kGameSounds[damaged].resource, bytes.empty() ? nullptr : bytes.data(),
                                static_cast<DWORD>(bytes.size()));
            testsupport::CTickSoundSet tick;
            CSoundSet &sounds = *tick.Set();
            for (int i = 0; i < CSoundSet::Count; ++i) {
                const HRESULT played = sounds.PlayEffect(i);
                if (i == damaged)
                    EXPECT_FALSE(sounds.IsEffectPlaying(i));
                else
                    EXPECT_EQ(played, S_OK) << i;
            }
        }
    }
}

// The bitmaps the game object makes textures of at start, with the texture each one becomes.
struct PictureCase {
    const char *resource;
    IDirect3DTexture8 *CGameScene::*texture;
};
const PictureCase kPictures[] = {
    {"SHADOW", &CGameScene::shadowTexture},
    {"SCORE", &CGameScene::scoreTexture},
    {"T3", &CGameScene::plateTexture},
    {"DISPLAY1", nullptr},
    {"DISPLAY2", nullptr},
};

class DamagedPictureTest : public GameHarness {
protected:
    void BeforeGame() override
    {
        if (damaged)
            SetResourceOverride(RT_BITMAP, damaged, garbage.data(), static_cast<DWORD>(garbage.size()));
    }

    const char *damaged = nullptr;
    Bytes garbage;
};

TEST_F(DamagedPictureTest, GarbagePictureIsMissingAloneAndTheGameRuns)
{
    const std::vector<Bytes> kinds = GarbageFiles();
    for (const PictureCase &picture : kPictures) {
        for (size_t g = 0; g < kinds.size(); ++g) {
            SCOPED_TRACE(testing::Message() << picture.resource << " garbage " << g);
            TearDown();
            damaged = picture.resource;
            garbage = kinds[g];
            SetUp();
            for (const PictureCase &other : kPictures) {
                if (!other.texture)
                    continue;
                if (&other == &picture)
                    EXPECT_EQ((*scene).*other.texture, nullptr) << other.resource;
                else
                    EXPECT_NE((*scene).*other.texture, nullptr) << other.resource;
            }
            // The other sheets stay; the game reaches its menu and starts a game as usual.
            for (int sheet = 0; sheet < SheetCount; ++sheet)
                EXPECT_EQ(scene->sheetTexture[sheet] == nullptr,
                          std::string(picture.resource) == "DISPLAY" + std::to_string(sheet + 1))
                    << sheet;
            ReachMenu();
            Tick({DIK_RETURN});
            EXPECT_GT(TicksUntil([&] { return game->gameState == Clock; }), 0);
            Ticks(50, {DIK_F1});
        }
    }
    damaged = nullptr;
}

} // namespace
