// The game object's tick: counters, the LCD composition by state, Esc into the menu, and the x05.dat settings.
#include "tests/support/game_session.h"

#include "platform/dinput8/dinput8_keys.h"

using testsupport::GameSession;

namespace {

using GameStep = GameSession;

// A session starts in the intro with its settings file already written: "0 1" is the level, then
// the detail.
TEST_F(GameStep, ConstructionDefaults)
{
    EXPECT_EQ(game->gameState, Intro);
    EXPECT_EQ(game->eggGame.wolfPos, 0);
    EXPECT_TRUE(Lit(LcdSlot::WolfUpperLeft));
    EXPECT_EQ(game->eggGame.stepTicks, 17);
    EXPECT_EQ(game->eggGame.maxEggs, 1);
    EXPECT_EQ(game->pose.viewDistance, 7.0f);
    // The variant is not pinned to one value, so only its range of 0 to 3 is checked.
    EXPECT_GE(game->pose.turnVariant, 0);
    EXPECT_LT(game->pose.turnVariant, 4);
    EXPECT_EQ(game->level, LevelOriginal);
    EXPECT_EQ(game->detail, 1);
    EXPECT_EQ(ReadFile("x05.dat"), "0 1");
}

// Both counters run from 0 to 35999. The case from 35998 shows that 35999 itself is reached, and
// the next tick gives 0 instead of 36000.
TEST_F(GameStep, CountersWrapAt36000)
{
    const struct {
        int32_t before;
        int32_t after;
    } cases[] = {{0, 1}, {35998, 35999}, {35999, 0}};
    for (const auto &c : cases) {
        // The counters are set after entering the clock, so nothing that happens on the way there
        // can change the start value.
        EnterClock();
        game->tickCounter = c.before;
        game->frameCounter = c.before;
        Tick();
        // The clock's demo never sets the counter, so only the wrap acts on it.
        EXPECT_EQ(game->tickCounter, c.after);
        EXPECT_EQ(game->frameCounter, c.after);
    }
}

TEST_F(GameStep, EscapeLeavesEveryStateButIntroForTheMenu)
{
    for (GameState state : {Clock, Play, GameOver, AlarmSet, NameEntry}) {
        game->gameState = state;
        // A step other than ReturnCovering is set first, so finding ReturnCovering after the tick
        // proves that Esc put it there.
        game->menu.menuStep = StartUncovering;
        EXPECT_FALSE(Tick({DIK_ESCAPE}));
        EXPECT_EQ(game->gameState, Menu) << "from " << state;
        EXPECT_EQ(game->menu.menuStep, ReturnCovering);
    }
    // The intro has its own skip; Step neither quits nor enters the menu from it.
    game->gameState = Intro;
    game->intro.introStep = IntroOpening;
    int ticks = 0;
    // Esc stays held on each tick. The limit ends the loop if the intro never finishes; a skip
    // needs at most one cover and one uncover, 2 * 40 ticks, so 200 leaves room.
    while (game->gameState == Intro && ticks < 200) {
        EXPECT_FALSE(Tick({DIK_ESCAPE}));
        ++ticks;
    }
    EXPECT_EQ(game->gameState, Menu);
    // ReturnCovering is the way back from the other states; the intro must reach the menu by its
    // own path.
    EXPECT_NE(game->menu.menuStep, ReturnCovering);
}

TEST_F(GameStep, EscapeAtTheMenuTopStartsTheQuitSequence)
{
    game->gameState = Menu;
    game->menu.menuStep = MenuTop;
    Tick({DIK_ESCAPE});
    EXPECT_EQ(game->menu.menuStep, QuitCovering);
    EXPECT_EQ(game->menu.menuLatch, 1);
}

TEST_F(GameStep, StepReturnsTrueOnlyAtTheEndOfTheQuitSequence)
{
    game->gameState = Menu;
    game->menu.menuStep = QuitCovering;
    bool quit = false;
    int ticks = 0;
    // Esc is held through the whole sequence, so this also shows that a held key does not stop it.
    // The limit keeps a sequence that never ends from hanging the test.
    while (!quit && ticks < 2000) {
        quit = Tick({DIK_ESCAPE});
        ++ticks;
        if (!quit) {
            // QuitDone must not show on a tick that returned false: the step and the true result
            // have to arrive on the same tick.
            EXPECT_NE(game->menu.menuStep, QuitDone);
        }
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(game->menu.menuStep, QuitDone);
}

// The LCD picture is composed after the handler, except in the intro and in the menu outside its step 2.
TEST_F(GameStep, LcdComposedOnlyOutsideIntroAndMenu)
{
    // Play, GameOver and AlarmSet compose at menuStep 0 while Menu does not, so the step counts
    // only in the menu. Step 202 shows that other menu steps stay without a picture.
    const struct {
        GameState state;
        int32_t menuStep;
        bool composed;
    } cases[] = {{Intro, 0, false}, {Menu, 0, false}, {Menu, 2, true},     {Menu, 202, false},
                 {Clock, 2, true},  {Play, 0, true},  {GameOver, 0, true}, {AlarmSet, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " menuStep " << c.menuStep);
        game->gameState = c.state;
        game->menu.menuStep = c.menuStep;
        // The cases share one game and its picture count keeps running, so each case compares the
        // difference over its own tick.
        const uint32_t before = game->lcd->pictures;
        Tick();
        EXPECT_EQ(game->lcd->pictures - before, c.composed ? 1u : 0u);
    }
}

TEST_F(GameStep, TimeKeyShowsTheAlarmTimeInTheClock)
{
    EnterClock();
    game->tickCounter = 1;
    // With the timer at 0, a hare still out from earlier cannot be the reason the figure is lit.
    game->eggGame.hareTimer = 0;
    Tick({DIK_F3});
    EXPECT_TRUE(Lit(LcdSlot::Hare));
    EXPECT_TRUE(Lit(LcdSlot::HareArmUp));
    Tick();
    EXPECT_FALSE(Lit(LcdSlot::HareArmUp));
    // Once the key is up the raised arm must go out, but the hare itself may stay if its timer is
    // running, so its figure is compared with the timer.
    EXPECT_EQ(Lit(LcdSlot::Hare), game->eggGame.hareTimer > 0);
}

TEST_F(GameStep, SettingsFile)
{
    const struct {
        const char *file; // null: no file
        int32_t level;
        int32_t detail;
        DWORD filter;
    } cases[] = {
        {nullptr, 0, 1, D3DTEXF_LINEAR},
        {"2 0", 2, 0, D3DTEXF_POINT},
        {"1 1", 1, 1, D3DTEXF_LINEAR},
        // Taken without range checks, as a hand edit left them.
        {"5 7", 5, 7, D3DTEXF_LINEAR},
        // A short or empty file keeps the defaults for what it lacks and is left as it is.
        {"2", 2, 1, D3DTEXF_LINEAR},
        {"", 0, 1, D3DTEXF_LINEAR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        // The file has to be in place before the new game object is made, because the settings are
        // read during construction. Removing it first keeps one case's file from reaching the
        // next.
        remove("x05.dat");
        if (c.file)
            WriteFile("x05.dat", c.file);
        NewGameObject();
        EXPECT_EQ(game->level, c.level);
        EXPECT_EQ(game->detail, c.detail);
        // Zero is D3DTEXF_NONE, which no case expects, so a query that leaves the variable alone
        // fails the checks below.
        DWORD minFilter = 0, magFilter = 0;
        device->GetTextureStageState(0, D3DTSS_MINFILTER, &minFilter);
        device->GetTextureStageState(0, D3DTSS_MAGFILTER, &magFilter);
        EXPECT_EQ(minFilter, c.filter);
        EXPECT_EQ(magFilter, c.filter);
        // Only a missing file is created with the defaults. "2" gives level 2 and detail 1 in
        // memory, yet stays "2" on disk.
        EXPECT_EQ(ReadFile("x05.dat"), c.file ? c.file : "0 1");
    }
}

TEST_F(GameStep, SettingsRoundTrip)
{
    game->level = LevelExtreme;
    game->detail = 0;
    game->WriteSettings();
    EXPECT_EQ(ReadFile("x05.dat"), "2 0");
    NewGameObject();
    EXPECT_EQ(game->level, LevelExtreme);
    EXPECT_EQ(game->detail, 0);
}

TEST_F(GameStep, GameObjectSavesTheAlarmWhenDestroyed)
{
    EXPECT_EQ(ReadFile("x04.dat"), "0 0 1");
    game->lcd->alarmHour = 7;
    game->lcd->alarmMinute = 5;
    game->lcd->alarmOn = false;
    // The new alarm values exist only in memory until the old object is replaced; its destruction
    // writes hour, minute and the on flag as 1 or 0.
    NewGameObject();
    EXPECT_EQ(ReadFile("x04.dat"), "7 5 0");
}

} // namespace
