// How many frames a tick owes: one when it changed the picture, none when it did not, never more, whatever it
// changed (the console's wobble about Z and a new state among it), as the pass draws everything from the tick;
// and whether all of the picture is owed or only the LCD's part of it.
#include "game/game.h"
#include "shell/game_app.h"
#include "support/fake_frame.h"
#include "support/game_session.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::CBoxRecorder;
using testsupport::CFakeDirect3D;
using testsupport::CScratchFolder;

class COwingApp : public CGameApp {
public:
    using CAppFrame::framesOwed;
    using CAppFrame::wholePictureOwed;
};

struct OwingCase {
    const char *name;
    std::function<void(CGame &)> enter; // puts the game where the case's ticks run
    int ticks;
    bool everyTickChanges; // every one of the ticks changes the picture
};

const OwingCase kCases[] = {
    {"clock at rest", [](CGame &g) { g.gameState = Clock, g.menu.menuStep = StartUncovering; }, 120, false},
    {"clock at EXTREME, wobbling every tick",
     [](CGame &g) { g.gameState = Clock, g.menu.menuStep = StartUncovering, g.level = LevelExtreme; }, 60, true},
    {"game at EXTREME",
     [](CGame &g) {
         g.gameState = Clock, g.menu.menuStep = StartUncovering, g.level = LevelExtreme, g.eggGame.NewGame(g, GameA);
     },
     60, true},
    // The plate sways by a fraction of a pixel every tick.
    {"menu", [](CGame &g) { g.gameState = Menu, g.menu.menuStep = MenuTop; }, 120, true},
    {"intro", [](CGame &g) { g.gameState = Intro, g.intro.introStep = IntroOpening; }, 200, false},
};

class FramesOwed : public ::testing::TestWithParam<OwingCase> {
protected:
    void SetUp() override
    {
        deviceDialogShown = 0;
        ASSERT_EQ(testsupport::OpenOnFake(app, fake, {D3DDEVTYPE_HAL}), S_OK);
        ASSERT_NE(app.game, nullptr);
    }
    void TearDown() override { testsupport::CloseFrame(app, fake); }

    // One tick; the frames it owes, as the loop finds them (the frames owed before it taken as drawn).
    int OwedByTick()
    {
        app.framesOwed = 0;
        app.wholePictureOwed = false;
        app.Tick();
        return app.framesOwed;
    }

    CScratchFolder folder;
    CBoxRecorder boxes;
    COwingApp app;
    CFakeDirect3D *fake = nullptr;
};

TEST_P(FramesOwed, ATickOwesOneFrameWhenItChangedThePictureAndNoneOtherwise)
{
    const OwingCase &c = GetParam();
    c.enter(*app.game);
    // The first tick in the new state changes the picture, as entering it did.
    EXPECT_EQ(OwedByTick(), 1) << c.name;
    int changed = 0;
    for (int i = 0; i < c.ticks; ++i) {
        const PictureKeyParts before = app.scene->SplitPictureKey(*app.game);
        const int owed = OwedByTick();
        const PictureKeyParts after = app.scene->SplitPictureKey(*app.game);
        const bool change = after.scene != before.scene || after.plate != before.plate || after.lcd != before.lcd;
        changed += change;
        EXPECT_EQ(owed, change ? 1 : 0) << c.name << ", tick " << i;
        // Only a change besides the plate's and the LCD's owes all of the picture.
        EXPECT_EQ(app.wholePictureOwed, after.scene != before.scene) << c.name << ", tick " << i;
    }
    if (c.everyTickChanges)
        EXPECT_EQ(changed, c.ticks) << c.name;
    else
        EXPECT_LT(changed, c.ticks) << c.name << ": some ticks leave the picture as it was";
}

INSTANTIATE_TEST_SUITE_P(States, FramesOwed, ::testing::ValuesIn(kCases));

// An expose, a resize or a reset owes one frame too, and one more such event owes no second one.
TEST_F(FramesOwed, AnExposeOwesOneFrame)
{
    app.framesOwed = 0;
    app.InvalidatePicture();
    app.InvalidatePicture();
    EXPECT_EQ(app.framesOwed, 1);
}

} // namespace
