// Whole frames of the scene on the OpenGL device against recorded pictures, reached by playing the game with
// held keys from a fresh start: any change to the drawing path (shaders, state handling, skipped draws) must
// leave every pixel within one step of 255 of what was recorded. EGGCATCH_RECORD_FRAMES=1 writes the pictures
// afresh instead of comparing, after a change that is meant to alter them.
#include "support/gl_game_session.h"

#include "platform/dinput8/dinput8.h"
#include "platform/image/image_decoder.h"
#include "platform/image/png_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using testsupport::GLGameSession;

// Hold these keys (none for an empty list) for this many ticks.
struct Hold {
    std::vector<int> keys;
    int ticks;
};

// After the holds, the frame is compared with the picture of this name.
struct Shot {
    std::vector<Hold> holds;
    const char *name;
};

struct Scenario {
    const char *name;
    std::vector<Shot> shots;
};

// Leaves the intro for the menu, with the plate picture over it.
const Hold kSkipIntro = {{DIK_RETURN}, 1};
const Hold kRest = {{}, 4};

const Scenario kScenarios[] = {
    {"DetailOne",
     {
         {{{{}, 150}}, "intro_text"},
         {{kSkipIntro, {{}, 120}}, "menu_plate"},
         {{{{DIK_RETURN}, 1}, {{}, 90}}, "clock"},
         {{{{DIK_F1}, 2}, {{}, 95}}, "game_afterglow"},
         {{{{DIK_ADD}, 10}, {{DIK_SPACE, DIK_LSHIFT}, 6}}, "console_turned_zoomed"},
         // Nobody catches: the game ends, and its score enters the empty table.
         {{{{}, 3000}}, "name_entry"},
     }},
    {"DetailZero",
     {
         // Level EXTREME (the console wobbles) and detail 0 (no shadow, nearest texels).
         {{kSkipIntro,
           {{}, 120},
           {{DIK_DOWN}, 1},
           kRest,
           {{DIK_RIGHT}, 1},
           kRest,
           {{DIK_RIGHT}, 1},
           kRest,
           {{DIK_DOWN}, 1},
           kRest,
           {{DIK_LEFT}, 1},
           kRest},
          "menu_detail0"},
         {{{{DIK_UP}, 1}, kRest, {{DIK_UP}, 1}, kRest, {{DIK_RETURN}, 1}, {{}, 90}}, "clock_detail0"},
         {{{{DIK_F1}, 2}, {{}, 60}}, "game_extreme_detail0"},
     }},
};

std::string FramePath(const char *name)
{
    return std::string(EGGCATCH_SOURCE_DIR) + "/tests/display/reference_frames/" + name + ".png";
}

bool Recording()
{
    const char *value = std::getenv("EGGCATCH_RECORD_FRAMES");
    return value && std::string(value) == "1";
}

std::vector<BYTE> ReadBytes(const std::string &path)
{
    std::vector<BYTE> bytes;
    if (FILE *file = std::fopen(path.c_str(), "rb")) {
        BYTE buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(file);
    }
    return bytes;
}

class ReferenceFrameTest : public GLGameSession, public ::testing::WithParamInterface<Scenario> {
protected:
    void Hold(const std::vector<int> &keys, int ticks)
    {
        INT levels[CGame::KeyCount] = {};
        for (int code : keys)
            levels[code] = 1;
        for (int i = 0; i < ticks; ++i) {
            game->SetKeys(levels);
            game->Step();
            scene->Update(*game, device);
            LocalClockAdvance(30);
        }
    }

    void Record(const char *name)
    {
        IDirect3DSurface8 *back = nullptr;
        ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        EXPECT_TRUE(WriteSurfacePng(back, nullptr, FramePath(name).c_str())) << name;
        back->Release();
    }

    void Compare(const std::vector<DWORD> &picture, const char *name)
    {
        const std::vector<BYTE> bytes = ReadBytes(FramePath(name));
        DecodedImage reference;
        ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), &reference)) << "no reference picture " << name;
        ASSERT_EQ(reference.width, static_cast<UINT>(kWidth));
        ASSERT_EQ(reference.height, static_cast<UINT>(kHeight));
        int differing = 0, worst = 0, firstX = -1, firstY = -1;
        for (size_t i = 0; i < picture.size(); ++i) {
            int most = 0;
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>((picture[i] >> shift) & 255);
                const int b = static_cast<int>((reference.argb[i] >> shift) & 255);
                most = std::max(most, std::abs(a - b));
            }
            if (most > 1 && differing++ == 0) {
                firstX = static_cast<int>(i % kWidth);
                firstY = static_cast<int>(i / kWidth);
            }
            worst = std::max(worst, most);
        }
        EXPECT_EQ(differing, 0) << name << ": " << differing << " pixels differ by more than 1 (at most " << worst
                                << "), the first at (" << firstX << ", " << firstY << ")";
    }
};

TEST_P(ReferenceFrameTest, EachFrameMatchesItsRecordedPicture)
{
    for (const Shot &shot : GetParam().shots) {
        for (const ::Hold &hold : shot.holds)
            Hold(hold.keys, hold.ticks);
        const std::vector<DWORD> picture = Frame();
        if (Recording())
            Record(shot.name);
        else
            Compare(picture, shot.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ReferenceFrameTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario> &info) { return info.param.name; });

} // namespace
