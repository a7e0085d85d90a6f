// The picture key: ticks that leave the picture as it was keep it, and each thing the render pass shows
// changes it when it changes.
#include "support/game_session.h"
#include "support/memory_sheets.h"

#include "display/quad.h"
#include "game/lcd_layout.h"
#include "platform/dinput8/dinput8_keys.h"

#include <functional>

namespace {

using testsupport::GameSession;
using testsupport::ReadPixels;

class PictureKeyTest : public GameSession {};

// The clock at rest changes its picture only now and then (the wolf's idle moves and their afterglow); a key
// that took in anything counted per tick would ask for a frame every tick.
TEST_F(PictureKeyTest, TheClockAtRestChangesItsPictureSeldom)
{
    EnterClock();
    Ticks(40);
    uint64_t last = scene->PictureKey(*game);
    int changes = 0;
    constexpr int kTenSeconds = 333;
    for (int i = 0; i < kTenSeconds; ++i) {
        Tick();
        const uint64_t key = scene->PictureKey(*game);
        changes += key != last;
        last = key;
    }
    EXPECT_GT(changes, 0);
    EXPECT_LT(changes, kTenSeconds / 4);
}

// A frame owed for the LCD shows other pixels than the frame before: the LCD's part of the key changes in the
// ticks whose LCD picture differs from the last tick's and in no other, through the clock at rest (the wolf's
// idle moves and their afterglow, whose palest steps repeat one picture) and a game running by itself.
TEST_F(PictureKeyTest, TheLcdsKeyChangesExactlyWithItsPixels)
{
    struct Stretch {
        const char *name;
        std::function<void()> enter;
        int ticks;
    };
    const Stretch stretches[] = {
        {"the clock at rest", [&] { EnterClock(); }, 333},
        {"a game running by itself", [&] { EnterPlay(GameA); }, 333},
    };
    for (const Stretch &stretch : stretches) {
        SCOPED_TRACE(stretch.name);
        stretch.enter();
        Ticks(40);
        uint64_t lastKey = scene->SplitPictureKey(*game).lcd;
        std::vector<uint32_t> lastPixels = ReadPixels(scene->lcdSurface);
        int changes = 0;
        for (int i = 0; i < stretch.ticks; ++i) {
            Tick();
            const uint64_t key = scene->SplitPictureKey(*game).lcd;
            const std::vector<uint32_t> pixels = ReadPixels(scene->lcdSurface);
            ASSERT_EQ(key != lastKey, pixels != lastPixels) << "tick " << i;
            changes += key != lastKey;
            lastKey = key;
            lastPixels = pixels;
        }
        EXPECT_GT(changes, 0);
    }
}

TEST_F(PictureKeyTest, AMinuteLaterTheClockShowsOtherDigits)
{
    EnterClock();
    Ticks(40);
    const uint64_t before = scene->PictureKey(*game);
    LocalClockAdvance(60 * 1000);
    Tick();
    EXPECT_NE(scene->PictureKey(*game), before);
}

struct Change {
    const char *name;
    std::function<void(CGame &, CGameScene &)> apply;
    // The menu step the change is made in, for a picture only the menu shows; the clock without one.
    int32_t menuStep = kInClock;
    static constexpr int32_t kInClock = -1000;
};

// One pixel of a picture the ticks draw into, changed as a tick writing into it would.
void Scribble(IDirect3DSurface8 *surface)
{
    D3DLOCKED_RECT locked{};
    ASSERT_TRUE(surface && SUCCEEDED(surface->LockRect(&locked, nullptr, 0)));
    static_cast<BYTE *>(locked.pBits)[0] ^= 0xff;
    surface->UnlockRect();
}

// Each change is followed by the scene's update, as the tick that made it would be.
const Change kChanges[] = {
    {"state", [](CGame &g, CGameScene &) { g.gameState = Menu; }},
    {"menu stage", [](CGame &g, CGameScene &) { g.menu.menuStep = StartCovering; }, MenuTop},
    {"detail", [](CGame &g, CGameScene &) { g.detail = 0; }},
    {"tilt", [](CGame &g, CGameScene &) { g.pose.tiltUpDown += 0.01f; }},
    {"turn", [](CGame &g, CGameScene &) { g.pose.turnAngle += 0.1f; }},
    {"turn variant", [](CGame &g, CGameScene &) { g.pose.turnVariant = (g.pose.turnVariant + 1) % 4; }},
    {"distance", [](CGame &g, CGameScene &) { g.pose.viewDistance = 4; }},
    {"wobble", [](CGame &g, CGameScene &) { g.pose.wobble[2] = 0.05f; }},
    {"button", [](CGame &g, CGameScene &) { g.pose.buttonDepth[4] = 0.01f; }},
    {"fade", [](CGame &g, CGameScene &) { g.fade.Uncover(); }},
    {"plate wobble", [](CGame &g, CGameScene &) { g.menu.PlateWobbleUp(g); }},
    {"shadow corner",
     [](CGame &g, CGameScene &) {
         g.shadowCorners[0] = {1, 2, 3};
     }},
    {"lcd sprite",
     [](CGame &g, CGameScene &) {
         g.SwitchOff(LcdSlot::AmMark);
         g.ComposeLcd();
     }},
    {"plate picture", [](CGame &g, CGameScene &) { g.ShowPlatePicture("t5"); }, MenuTop},
    {"text screen", [](CGame &, CGameScene &s) { Scribble(s.screenSurface); }, MenuTop},
    {"score picture", [](CGame &, CGameScene &s) { Scribble(s.scoreSurface); }, ScoresShown},
};

TEST_F(PictureKeyTest, EachThingThePassShowsChangesTheKey)
{
    for (const Change &change : kChanges) {
        NewGameObject();
        EnterClock();
        Ticks(40);
        if (change.menuStep != Change::kInClock) {
            game->gameState = Menu;
            game->menu.menuStep = change.menuStep;
        }
        const uint64_t resting = scene->PictureKey(*game);
        EXPECT_EQ(scene->PictureKey(*game), resting) << change.name << ": the same picture gives the same key";
        change.apply(*game, *scene);
        scene->Update(*game, device);
        EXPECT_NE(scene->PictureKey(*game), resting) << change.name;
    }
}

// The name entry shows the text screen over the console: each letter typed is written there and must reach the
// picture, though the state, step and console stay as they were.
TEST_F(PictureKeyTest, EachLetterTypedChangesTheKey)
{
    EnterClock();
    Ticks(40);
    game->gameState = NameEntry;
    game->eggGame.score = 10;
    Ticks(2);
    for (int letter : {DIK_B, DIK_R, DIK_I}) {
        const uint64_t before = scene->PictureKey(*game);
        Tick({letter});
        EXPECT_NE(scene->PictureKey(*game), before) << game->nameEntry.playerName;
        const uint64_t typed = scene->PictureKey(*game);
        Tick();
        EXPECT_EQ(scene->PictureKey(*game), typed)
            << game->nameEntry.playerName << ": the key released changes nothing";
    }
    EXPECT_STREQ(game->nameEntry.playerName, "BRI");
}

// Pictures out of view are not read every tick: written to in the clock, the plate picture, text screen and
// score picture leave its key as it was.
TEST_F(PictureKeyTest, PicturesOutOfViewLeaveTheKey)
{
    EnterClock();
    Ticks(40);
    const uint64_t resting = scene->PictureKey(*game);
    game->ShowPlatePicture("t5");
    scene->Update(*game, device);
    Scribble(scene->screenSurface);
    Scribble(scene->scoreSurface);
    EXPECT_EQ(scene->PictureKey(*game), resting);
}

} // namespace
