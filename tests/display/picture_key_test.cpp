// The picture key: ticks that leave the picture as it was keep it, and each thing the render pass shows
// changes it when it changes.
#include "support/game_session.h"

#include "display/fade_overlay.h"
#include "display/lcd_layout.h"
#include "display/quad.h"
#include "platform/dinput8/dinput8_keys.h"

#include <functional>

namespace {

using testsupport::GameSession;

class PictureKeyTest : public GameSession {};

// The clock at rest changes its picture only now and then (the wolf's idle moves and their afterglow); a key
// that took in anything counted per tick would ask for a frame every tick.
TEST_F(PictureKeyTest, TheClockAtRestChangesItsPictureSeldom)
{
    EnterClock();
    Ticks(40);
    uint64_t last = game->PictureKey();
    int changes = 0;
    constexpr int kTenSeconds = 333;
    for (int i = 0; i < kTenSeconds; ++i) {
        Tick();
        const uint64_t key = game->PictureKey();
        changes += key != last;
        last = key;
    }
    EXPECT_GT(changes, 0);
    EXPECT_LT(changes, kTenSeconds / 4);
}

TEST_F(PictureKeyTest, AMinuteLaterTheClockShowsOtherDigits)
{
    EnterClock();
    Ticks(40);
    const uint64_t before = game->PictureKey();
    LocalClockAdvance(60 * 1000);
    Tick();
    EXPECT_NE(game->PictureKey(), before);
}

struct Change {
    const char *name;
    std::function<void(CGame &, IDirect3DDevice8 *)> apply;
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

const Change kChanges[] = {
    {"state", [](CGame &g, IDirect3DDevice8 *) { g.gameState = Menu; }},
    {"menu step", [](CGame &g, IDirect3DDevice8 *) { g.menuStep = -2; }},
    {"detail", [](CGame &g, IDirect3DDevice8 *) { g.detail = 0; }},
    {"tilt", [](CGame &g, IDirect3DDevice8 *) { g.tiltUpDown += 0.01f; }},
    {"turn", [](CGame &g, IDirect3DDevice8 *) { g.turnAngle += 0.1f; }},
    {"turn variant", [](CGame &g, IDirect3DDevice8 *) { g.turnVariant = (g.turnVariant + 1) % 4; }},
    {"distance", [](CGame &g, IDirect3DDevice8 *) { g.viewDistance = 4; }},
    {"wobble", [](CGame &g, IDirect3DDevice8 *) { g.wobble[2] = 0.05f; }},
    {"button", [](CGame &g, IDirect3DDevice8 *) { g.buttonDepth[4] = 0.01f; }},
    {"fade", [](CGame &g, IDirect3DDevice8 *) { g.fade->FadeOut(); }},
    {"plate wobble", [](CGame &g, IDirect3DDevice8 *) { g.PlateWobbleUp(); }},
    {"shadow corner", [](CGame &g, IDirect3DDevice8 *) { g.shadowQuad->SetCorner(0, 1, 2, 3); }},
    {"lcd sprite", [](CGame &g, IDirect3DDevice8 *device) {
         g.SwitchOff(LcdSlot::AmMark);
         g.ComposeLcd(device);
     }},
    {"plate picture", [](CGame &g, IDirect3DDevice8 *device) { g.LoadPlatePicture(device, "t5"); }, 0},
    {"text screen", [](CGame &g, IDirect3DDevice8 *) { Scribble(g.screenSurface); }, 0},
    {"score picture", [](CGame &g, IDirect3DDevice8 *) { Scribble(g.scoreSurface); }, 201},
};

TEST_F(PictureKeyTest, EachThingThePassShowsChangesTheKey)
{
    for (const Change &change : kChanges) {
        NewGameObject();
        EnterClock();
        Ticks(40);
        if (change.menuStep != Change::kInClock) {
            game->gameState = Menu;
            game->menuStep = change.menuStep;
        }
        const uint64_t resting = game->PictureKey();
        EXPECT_EQ(game->PictureKey(), resting) << change.name << ": the same picture gives the same key";
        change.apply(*game, device);
        EXPECT_NE(game->PictureKey(), resting) << change.name;
    }
}

// The name entry shows the text screen over the console: each letter typed is written there and must reach the
// picture, though the state, step and console stay as they were.
TEST_F(PictureKeyTest, EachLetterTypedChangesTheKey)
{
    EnterClock();
    Ticks(40);
    game->gameState = NameEntry;
    game->score = 10;
    Ticks(2);
    for (int letter : {DIK_B, DIK_R, DIK_I}) {
        const uint64_t before = game->PictureKey();
        Tick({letter});
        EXPECT_NE(game->PictureKey(), before) << game->playerName;
        const uint64_t typed = game->PictureKey();
        Tick();
        EXPECT_EQ(game->PictureKey(), typed) << game->playerName << ": the key released changes nothing";
    }
    EXPECT_STREQ(game->playerName, "BRI");
}

// Pictures out of view are not read every tick: written to in the clock, the plate picture, text screen and
// score picture leave its key as it was.
TEST_F(PictureKeyTest, PicturesOutOfViewLeaveTheKey)
{
    EnterClock();
    Ticks(40);
    const uint64_t resting = game->PictureKey();
    game->LoadPlatePicture(device, "t5");
    Scribble(game->screenSurface);
    Scribble(game->scoreSurface);
    EXPECT_EQ(game->PictureKey(), resting);
}

} // namespace
