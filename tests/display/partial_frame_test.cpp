// Frames that redraw only the LCD's rectangle over the last frame give the same pixels as whole frames, tick by
// tick, through the clock at rest and games at ORIGINAL where the player's keys now and then move the console.
#include "support/gl_game_session.h"

#include "platform/dinput8/dinput8.h"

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

    // Plays the holds from a whole frame. Where a tick changed the LCD's picture alone, its rectangle is drawn
    // over the last frame and must give the pixels of a whole frame drawn after it; the number of such ticks.
    template <class Holds>
    int CompareRectangleFrames(const Holds &holds)
    {
        DrawGameFrame(device, *game, *scene);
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
                const std::vector<DWORD> redrawn = Picture();
                DrawGameFrame(device, *game, *scene);
                ASSERT_EQ(DifferingPixels(Picture(), redrawn), 0u) << "tick " << tick;
                ++partial;
            } else if (keys.scene != drawn.scene) {
                DrawGameFrame(device, *game, *scene);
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
