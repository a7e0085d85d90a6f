// Frames drawn as the application draws them, redrawing over the last frame only the LCD's rectangle or the
// rectangle of the plate that moved, give the same pixels as whole frames, tick by tick: through the clock at
// rest, games at ORIGINAL where the player's keys now and then move the console, the name entry, and the menu,
// whose plate sways every tick. Each frame is shown as the game shows it, so a window that is drawn into
// straight must keep its last frame through that. Run in a window under X11 (see CMakeLists.txt) as well as
// offscreen.
#include "support/gl_game_session.h"

#include "platform/d3d8/gl/gl_api.h"
#include "platform/dinput8/dinput8.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

namespace {

using testsupport::GLGameSession;
using testsupport::KeyHold;

const KeyHold kRun[] = {
    {{}, 90},             // the clock at rest
    {{DIK_LSHIFT}, 8},    // the console tilts with the wolf's key
    {{}, 40},             //
    {{DIK_F1}, 2},        // Game A
    {{}, 120},            //
    {{DIK_RCONTROL}, 20}, //
    {{}, 120},            //
};

// The name entry, its text screen blended over the console while the time runs on in the LCD.
const KeyHold kNaming[] = {
    {{}, 2100}, // past the next minute
};

class PartialFrame : public GLGameSession {
protected:
    void EnterClock()
    {
        game->gameState = Clock;
        game->menu.menuStep = StartUncovering;
    }

    void ShowWholeFrame()
    {
        DrawGameFrame(device, *game, *scene);
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }

    struct RectangleFrames {
        int lcd = 0;   // only the LCD's picture had changed
        int plate = 0; // the plate had moved
    };

    // Plays the holds from a whole frame, each tick's frame drawn over the last one as the application draws
    // it. Every frame but those of a changed scene is a rectangle, which, shown, must hold the pixels of a whole
    // frame drawn after it; the rectangle frames, by what had changed.
    template <class Holds>
    RectangleFrames CompareRectangleFrames(const Holds &holds)
    {
        CFramePlan plan;
        plan.FollowTick(*game, *scene);
        PictureKeyParts drawn = scene->SplitPictureKey(*game);
        EXPECT_EQ(plan.Draw(device, *game, *scene, false), nullptr) << "no last frame to draw over";
        device->Present(nullptr, nullptr, nullptr, nullptr);
        RectangleFrames frames;
        PlayHolds(holds, [&](int tick) {
            const bool whole = plan.FollowTick(*game, *scene) == FrameOwed::Whole;
            const PictureKeyParts keys = scene->SplitPictureKey(*game);
            const RECT *part = plan.Draw(device, *game, *scene, true);
            device->Present(part, part, nullptr, nullptr);
            ASSERT_EQ(part == nullptr, keys.scene != drawn.scene) << "tick " << tick;
            ASSERT_EQ(whole, keys.scene != drawn.scene) << "tick " << tick;
            if (part) {
                const bool moved = keys.plate != drawn.plate;
                // The swaying plate leaves out the text screen below it; the LCD is a small part of the picture.
                const LONG area = (part->right - part->left) * (part->bottom - part->top);
                EXPECT_LT(area, moved ? kWidth * kHeight * 2 / 3 : kWidth * kHeight / 4) << "tick " << tick;
                const std::vector<DWORD> redrawn = Picture();
                ShowWholeFrame();
                ASSERT_EQ(DifferingPixels(Picture(), redrawn), 0u) << "tick " << tick << (moved ? ", moved" : "");
                ++(moved ? frames.plate : frames.lcd);
            }
            drawn = keys;
        });
        return frames;
    }
};

TEST_F(PartialFrame, RedrawingTheRectanglesGivesTheWholeFramesPixels)
{
    EnterClock();
    EXPECT_GT(CompareRectangleFrames(kRun).lcd, 20) << "the LCD alone changed in many ticks";
}

TEST_F(PartialFrame, TheSwayingPlateIsRedrawnInItsRectangle)
{
    // Past the intro into the menu, where the plate sways every tick.
    const KeyHold menu[] = {{{DIK_RETURN}, 1}, {{}, 150}};
    EXPECT_GT(CompareRectangleFrames(menu).plate, 100);
}

TEST_F(PartialFrame, UnderTheNameScreenTooTheRectangleGivesTheWholeFramesPixels)
{
    EnterClock();
    game->gameState = NameEntry;
    game->eggGame.score = 10;
    EXPECT_GT(CompareRectangleFrames(kNaming).lcd, 0) << "the LCD alone changed under the name screen";
}

// The device draws straight into a window that keeps its back buffer when shown (X11's, by copies), and into a
// framebuffer of its own elsewhere (SDL's offscreen driver), so the comparisons above cover both where they run.
TEST_F(PartialFrame, TheWindowTakesTheDrawingWhereItKeepsItsLastFrame)
{
    EnterClock();
    DrawGameFrame(device, *game, *scene);
    GLint target = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    EXPECT_EQ(target == 0, x11) << "drawn into framebuffer " << target << " under " << SDL_GetCurrentVideoDriver();
}

// Where the console is not shown, or the LCD lies behind the eye, no rectangle is told.
TEST_F(PartialFrame, NoRectangleWithoutTheConsole)
{
    RECT part{};
    game->gameState = Intro;
    EXPECT_FALSE(scene->LcdScreenRect(*game, &part));
    EnterClock();
    EXPECT_TRUE(scene->LcdScreenRect(*game, &part));
}

} // namespace
