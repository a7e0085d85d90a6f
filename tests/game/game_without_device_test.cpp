// The rules need no device: a game made and stepped with no scene at all goes from the intro through the menu
// into the clock and a game, and writes what it shows for a scene to draw later.
#include "game/game.h"
#include "game/menu_stages.h"
#include "platform/clock/local_clock.h"
#include "platform/crt/crt_rand.h"
#include "platform/dinput8/dinput8_keys.h"
#include "support/game_session.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using testsupport::CScratchFolder;
using testsupport::LocalTime;

class GameWithoutDevice : public testing::Test {
protected:
    void SetUp() override
    {
        LocalClockSetFixed(LocalTime(10, 0, 0));
        crt::srand(1);
    }
    void TearDown() override { LocalClockUseSystem(); }

    void Tick(CGame &game, std::initializer_list<int> held = {})
    {
        INT levels[CGame::KeyCount] = {};
        for (int code : held)
            levels[code] = 1;
        game.SetKeys(levels);
        game.Step();
        LocalClockAdvance(30);
    }

    CScratchFolder folder;
};

TEST_F(GameWithoutDevice, PlaysFromTheIntroIntoAGame)
{
    CGame game(nullptr);
    const uint64_t firstStrokes = game.textScreen.Count();
    EXPECT_GT(firstStrokes, 0u) << "the text screen's first page is written at once";
    Tick(game, {DIK_RETURN});
    for (int i = 0; i < 300 && !(game.gameState == Menu && game.menu.menuStep == MenuTop); ++i)
        Tick(game);
    ASSERT_EQ(game.gameState, Menu);
    EXPECT_EQ(game.platePicture, "t5");
    EXPECT_GT(game.textScreen.Count(), firstStrokes) << "the menu's page";
    Tick(game, {DIK_RETURN});
    for (int i = 0; i < 300 && game.gameState != Clock; ++i)
        Tick(game);
    ASSERT_EQ(game.gameState, Clock);
    EXPECT_EQ(game.sheetLoads, 1u);
    const uint32_t pictures = game.lcd->pictures;
    Tick(game, {DIK_F1});
    EXPECT_EQ(game.gameState, Play);
    EXPECT_EQ(game.lcd->pictures, pictures + 1);
    EXPECT_EQ(game.lcd->readout.kind, LcdReadout::Number);
    EXPECT_TRUE(game.Shows(LayerConsole));
}

} // namespace
