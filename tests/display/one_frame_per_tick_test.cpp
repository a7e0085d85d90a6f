// One frame shows a tick: after each tick of a run through the intro, the menu, the clock and a game at EXTREME
// (the console wobbling every tick), a second frame drawn at once is the same as the first to the bit, so the
// first never shows anything a pass before it left behind; and the overlays after the console stand upright.
#include "support/gl_game_session.h"

#include "platform/dinput8/dinput8.h"

#include <cstring>
#include <vector>

namespace {

using testsupport::GLGameSession;
using testsupport::KeyHold;

const KeyHold kRun[] = {
    {{}, 12},                     // the intro's first pictures
    {{DIK_RETURN}, 1},            // the menu, with the plate picture and its backdrop
    {{}, 120},                    //
    {{DIK_DOWN}, 1},              // the level line
    {{}, 4},                      //
    {{DIK_RIGHT}, 1},             //
    {{}, 4},                      //
    {{DIK_RIGHT}, 1},             // EXTREME
    {{}, 4},                      //
    {{DIK_UP}, 1},                //
    {{}, 4},                      //
    {{DIK_RETURN}, 1},            // the console comes in, wobbling, and shows the clock
    {{}, 90},                     //
    {{DIK_F1}, 2},                // Game A at EXTREME
    {{}, 10},                     //
    {{DIK_ADD}, 6},               // zoomed
    {{DIK_SPACE, DIK_LSHIFT}, 6}, // turned, wolf upper left
};

class OneFramePerTick : public GLGameSession {};

TEST_F(OneFramePerTick, ASecondFrameAfterAnyTickChangesNoPixel)
{
    D3DXMATRIX upright;
    D3DXMatrixRotationX(&upright, -1.57f);
    PlayHolds(kRun, [&](int tick) {
        DrawGameFrame(device, *game, *scene);
        // The overlays (fade, name entry) draw upright, whatever turn the console's shadow took before them.
        D3DMATRIX world;
        device->GetTransform(D3DTS_WORLD, &world);
        ASSERT_EQ(std::memcmp(&world, &upright, sizeof world), 0) << "tick " << tick;
        const std::vector<DWORD> first = Picture();
        DrawGameFrame(device, *game, *scene);
        ASSERT_EQ(DifferingPixels(first, Picture()), 0u)
            << "tick " << tick << " (state " << game->gameState << ", menu step " << game->menu.menuStep << ")";
    });
    EXPECT_EQ(game->level, LevelExtreme);
    EXPECT_EQ(game->gameState, Play);
}

} // namespace
