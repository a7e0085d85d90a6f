// One frame shows a tick: after each tick of a run through the intro, the menu, the clock and a game at EXTREME
// (the console wobbling every tick), a second frame drawn at once is the same as the first to the bit, so the
// first never shows anything a pass before it left behind; and the overlays after the console stand upright.
#include "support/gl_game_session.h"

#include "platform/dinput8/dinput8.h"

#include <cstring>
#include <vector>

namespace {

using testsupport::GLGameSession;

struct Hold {
    std::vector<int> keys;
    int ticks;
};

const Hold kRun[] = {
    {{}, 12},              // the intro's first pictures
    {{DIK_RETURN}, 1},     // the menu, with the plate picture and its backdrop
    {{}, 120},             //
    {{DIK_DOWN}, 1},       // the level line
    {{}, 4},               //
    {{DIK_RIGHT}, 1},      //
    {{}, 4},               //
    {{DIK_RIGHT}, 1},      // EXTREME
    {{}, 4},               //
    {{DIK_UP}, 1},         //
    {{}, 4},               //
    {{DIK_RETURN}, 1},     // the console comes in, wobbling, and shows the clock
    {{}, 90},              //
    {{DIK_F1}, 2},         // Game A at EXTREME
    {{}, 10},              //
    {{DIK_ADD}, 6},        // zoomed
    {{DIK_SPACE, DIK_LSHIFT}, 6}, // turned, wolf upper left
};

class OneFramePerTick : public GLGameSession {};

TEST_F(OneFramePerTick, ASecondFrameAfterAnyTickChangesNoPixel)
{
    D3DXMATRIX upright;
    D3DXMatrixRotationX(&upright, -1.57f);
    int tick = 0;
    for (const Hold &hold : kRun) {
        INT levels[CGame::KeyCount] = {};
        for (int code : hold.keys)
            levels[code] = 1;
        for (int i = 0; i < hold.ticks; ++i, ++tick) {
            game->SetKeys(levels);
            game->Step(device);
            LocalClockAdvance(30);
            DrawGameFrame(device, *game);
            // The overlays (fade, name entry) draw upright, whatever turn the console's shadow took before them.
            D3DMATRIX world;
            device->GetTransform(D3DTS_WORLD, &world);
            ASSERT_EQ(std::memcmp(&world, &upright, sizeof world), 0) << "tick " << tick;
            const std::vector<DWORD> first = Picture();
            DrawGameFrame(device, *game);
            const std::vector<DWORD> second = Picture();
            size_t differing = 0;
            for (size_t p = 0; p < first.size(); ++p)
                differing += first[p] != second[p];
            ASSERT_EQ(differing, 0u) << "tick " << tick << " (state " << game->gameState << ", menu step "
                                     << game->menuStep << ")";
        }
    }
    EXPECT_EQ(game->level, LevelExtreme);
    EXPECT_EQ(game->gameState, Play);
}

} // namespace
