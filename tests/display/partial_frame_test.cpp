// Frames that redraw only the LCD's rectangle over the last frame give the same pixels as whole frames, tick by
// tick, through the clock at rest and games at ORIGINAL where the player's keys now and then move the console;
// each frame is shown as the game shows it, so a window that is drawn into straight must keep its last frame
// through that. Run in a window under X11 (see CMakeLists.txt) as well as offscreen.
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
        game->menuStep = StartUncovering;
    }

    void ShowWholeFrame()
    {
        DrawGameFrame(device, *game, *scene);
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }

    // Plays the holds from a whole frame. Where a tick changed the LCD's picture alone, its rectangle is drawn
    // over the last frame and must give the pixels of a whole frame drawn after it; the number of such ticks.
    template <class Holds>
    int CompareRectangleFrames(const Holds &holds)
    {
        ShowWholeFrame();
        PictureKeyParts drawn = scene->SplitPictureKey(*game);
        int partial = 0;
        PlayHolds(holds, [&](int tick) {
            const PictureKeyParts keys = scene->SplitPictureKey(*game);
            RECT part{};
            if (keys.scene == drawn.scene && keys.lcd != drawn.lcd) {
                ASSERT_TRUE(scene->LcdScreenRect(*game, device, &part)) << "tick " << tick;
                EXPECT_LT((part.right - part.left) * (part.bottom - part.top), kWidth * kHeight / 4)
                    << "tick " << tick << ": the LCD is a small part of the picture";
                DrawGameFrame(device, *game, *scene, &part);
                device->Present(&part, &part, nullptr, nullptr);
                const std::vector<DWORD> redrawn = Picture();
                ShowWholeFrame();
                ASSERT_EQ(DifferingPixels(Picture(), redrawn), 0u) << "tick " << tick;
                ++partial;
            } else if (keys.scene != drawn.scene) {
                ShowWholeFrame();
            }
            drawn = keys;
        });
        return partial;
    }
};

TEST_F(PartialFrame, RedrawingTheLcdRectangleGivesTheWholeFramesPixels)
{
    EnterClock();
    EXPECT_GT(CompareRectangleFrames(kRun), 20) << "the LCD alone changed in many ticks";
}

TEST_F(PartialFrame, UnderTheNameScreenTooTheRectangleGivesTheWholeFramesPixels)
{
    EnterClock();
    game->gameState = NameEntry;
    game->score = 10;
    EXPECT_GT(CompareRectangleFrames(kNaming), 0) << "the LCD alone changed under the name screen";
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
    EXPECT_FALSE(scene->LcdScreenRect(*game, device, &part));
    EnterClock();
    EXPECT_TRUE(scene->LcdScreenRect(*game, device, &part));
}

} // namespace
