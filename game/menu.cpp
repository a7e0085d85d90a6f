// The menu: its top level, the way in from the other states, and the interpreter that walks the picture
// sequences (start, help, credits, high scores, return from a game, quit) through the rows of the stage table.
#include "game/menu.h"

#include "game/game.h"
#include "game/menu_keys.h"
#include "game/menu_stages.h"
#include "game/name_entry.h"
#include "game/plate_pictures.h"
#include "platform/dinput8/dinput8_keys.h"
#include "sound/sound_set.h"

namespace {

const QuadCorners kMenuScreen = {
    {{-7.5f, -9.5f, -6.5f}, {-7.5f, -9.5f, 0.5f}, {6.5f, -9.5f, -6.5f}, {6.5f, -9.5f, 0.5f}}};
// The name-entry prompt glows just in front of the console's face.
const QuadCorners kNameScreen = {{{-0.7f, 5.4f, -0.7f}, {-0.7f, 5.4f, 0}, {0.7f, 5.4f, -0.7f}, {0.7f, 5.4f, 0}}};
const QuadCorners kQuitScore = {{{-4, -9.5f, -1}, {-4, -9.5f, 3}, {4, -9.5f, -1}, {4, -9.5f, 3}}};
const QuadCorners kQuitScreen = {{{-7.5f, -9.5f, -8}, {-7.5f, -9.5f, -1}, {6.5f, -9.5f, -8}, {6.5f, -9.5f, -1}}};

const RECT kEndLogo = {222, 418, 418, 500};
const POINT kEndLogoAt = {30, 40};
const RECT kEndStrip = {0, 470, 200, 504};
const POINT kEndStripAt = {178, 180};

struct LevelName {
    const char *text;
    int x;
};
// English, then Czech, for ORIGINAL, HARD, EXTREME; written on the score picture above the high scores.
const LevelName kLevelNames[2][3] = {
    {{"ORIGINAL", 80}, {" HARD", 80}, {"EXTREME", 80}},
    {{"ORIGIN\xE1L", 80}, {"T\xEC\x9EK\xFD", 80}, {"EXTR\xE9MN\xED", 75}},
};

// One step down, not below the lowest value; the comparison comes first so that no value read from a file
// can overflow.
int32_t StepDown(int32_t value, int32_t lowest) { return value > lowest ? value - 1 : lowest; }

int32_t StepUp(int32_t value, int32_t highest) { return value < highest ? value + 1 : highest; }

// The lines whose value Left and Right change, and the range of each.
struct ValueLine {
    MenuLine line;
    int32_t CGame::*value;
    int32_t lowest, highest;
};
const ValueLine kValueLines[] = {
    {LevelLine, &CGame::level, LevelOriginal, LevelExtreme},
    {DetailLine, &CGame::detail, 0, 1},
};

// The lines that Space or Enter opens, and the stage each begins with.
struct LineOpening {
    MenuLine line;
    MenuStep step;
};
const LineOpening kLineOpenings[] = {
    {StartLine, StartCovering},
    {ScoresLine, ScoresCovering},
    {CreditsLine, CreditsCovering},
    {HelpLine, HelpCovering},
};

} // namespace

void CMenu::Enter(CGame &game)
{
    game.gameState = Menu;
    EnterStep(game, ReturnCovering);
}

void CMenu::EnterStep(CGame &game, int32_t step)
{
    menuStep = step;
    const MenuStage &stage = MenuStageOf(step);
    if (stage.platePicture)
        game.ShowPlatePicture(stage.platePicture);
    switch (stage.platePlace) {
    case PlatePlace::Upper:
        game.plateCorners = kUpperPlate;
        break;
    case PlatePlace::Full:
        game.plateCorners = kFullPlate;
        break;
    case PlatePlace::Help:
        game.plateCorners = kHelpPlate;
        break;
    case PlatePlace::Stays:
        break;
    }
    switch (stage.screenPlace) {
    case ScreenPlace::Menu:
        game.screenCorners = kMenuScreen;
        break;
    case ScreenPlace::Name:
        game.screenCorners = kNameScreen;
        break;
    case ScreenPlace::Quit:
        game.scoreCorners = kQuitScore;
        game.screenCorners = kQuitScreen;
        break;
    case ScreenPlace::Stays:
        break;
    }
    switch (stage.textPage) {
    case TextPage::MenuPage:
        DrawPage(game);
        break;
    case TextPage::NamePrompt:
        game.textScreen.Clear(Display3);
        game.textScreen.WriteHighlighted(100, 190, kNamePrompt[game.language != 0]);
        break;
    case TextPage::HighScores:
        DrawHighScorePage(game);
        game.scorePicture.Tile(Display2, 2, 3);
        if (game.level >= LevelOriginal && game.level <= LevelExtreme) {
            const LevelName &name = kLevelNames[game.language != 0][game.level];
            game.scorePicture.Write(name.x, 64, name.text);
        }
        break;
    case TextPage::QuitStrip:
        game.scorePicture.Clear(Display2);
        game.scorePicture.Copy(Display1, kEndLogo, kEndLogoAt);
        game.textScreen.Clear(Display2);
        game.textScreen.Copy(Display1, kEndStrip, kEndStripAt);
        break;
    case TextPage::Stays:
        break;
    }
}

void CMenu::Run(CGame &game)
{
    const MenuStage &stage = MenuStageOf(menuStep);
    const bool skipHeld = game.AnyKeyHeld(kSkipKeys, kSkipKeyCount);
    const bool freshSkip = !menuLatch && skipHeld;
    if (menuStep == MenuTop)
        RunTopLevel(game);
    if (stage.skip == Skip::Hasten && skipHeld)
        SkipTo(game, stage, false);
    if (stage.skip == Skip::Hurry || stage.skip == Skip::Cut)
        ReleaseLatch(game);
    if (stage.sway == Sway::Down)
        PlateWobbleDown(game);
    if (stage.veil != Veil::Still)
        MoveOn(game, stage, freshSkip);
    if (stage.skip == Skip::Cut && freshSkip)
        SkipTo(game, stage, false);
    if (stage.skip == Skip::Page) {
        if (freshSkip) {
            EnterStep(game, stage.skipTo);
            menuLatch = 1;
        }
        ReleaseLatch(game);
    }
    if (stage.sway == Sway::Up)
        PlateWobbleUp(game);
    // A key closes the credits or the help from any of their steps, the one just entered among them.
    const MenuStage &now = MenuStageOf(menuStep);
    if (now.skip == Skip::Close && skipHeld)
        SkipTo(game, now, true);
}

void CMenu::MoveOn(CGame &game, const MenuStage &stage, bool freshSkip)
{
    // The veil has got where the stage takes it; otherwise it moves one level further once the wait allows.
    const bool covers = stage.veil == Veil::Covers;
    if (covers ? game.fade.Covered() : game.fade.Clear()) {
        Arrive(game, stage);
        return;
    }
    if ((stage.wait == Wait::Above && game.tickCounter <= stage.waitTicks) ||
        (stage.wait == Wait::Below && game.tickCounter >= stage.waitTicks))
        return;
    if (covers)
        game.fade.Cover();
    else
        game.fade.Uncover();
    if (stage.wait == Wait::Held)
        game.tickCounter = 0;
    if (stage.skip == Skip::Leave) {
        if (freshSkip)
            SkipTo(game, stage, true);
        ReleaseLatch(game);
    }
    if (stage.skip == Skip::Hurry && freshSkip)
        SkipTo(game, stage, false);
    if (stage.sway == Sway::UpWhileMoving)
        PlateWobbleUp(game);
}

void CMenu::Arrive(CGame &game, const MenuStage &stage)
{
    switch (stage.arrival) {
    case Arrival::Enter:
        EnterStep(game, stage.next);
        break;
    case Arrival::BeginSequence:
        plateWobble = 0;
        PlateWobbleUp(game);
        EnterStep(game, stage.next);
        break;
    case Arrival::StartPlay:
        plateWobble = 0;
        EnterStep(game, stage.next);
        game.ReloadSheets();
        game.SwitchOn(LcdWolfSlot(game.eggGame.wolfPos));
        break;
    case Arrival::ToClock:
        game.gameState = Clock;
        for (int slot :
             {LcdSlot::GameALabel, LcdSlot::GameBLabel, LcdSlot::MissMark3, LcdSlot::MissMark2, LcdSlot::MissMark1})
            game.SwitchOff(slot);
        break;
    case Arrival::EndTune:
        EnterStep(game, stage.next);
        game.PlaySound(CSoundSet::Zaver);
        break;
    }
    if (stage.counter != kKeepCounter)
        game.tickCounter = stage.counter;
}

void CMenu::SkipTo(CGame &game, const MenuStage &stage, bool latch)
{
    // The step is set, not entered: the stage skipped to shows what the stage before it put up.
    if (stage.skipTo != kNoMenuStep)
        menuStep = stage.skipTo;
    if (stage.skipCounter != kKeepCounter)
        game.tickCounter = stage.skipCounter;
    if (latch)
        menuLatch = 1;
}

void CMenu::ReleaseLatch(const CGame &game)
{
    if (!game.AnyKeyHeld(kMenuKeys, kMenuKeyCount))
        menuLatch = 0;
}

void CMenu::RunTopLevel(CGame &game)
{
    PlateWobbleUp(game);
    ReleaseLatch(game);
    if (game.KeyHeld(DIK_DOWN) && !menuLatch && menuCursor < MenuLineCount - 1) {
        ++menuCursor;
        DrawPage(game);
        menuLatch = 1;
    }
    if (game.KeyHeld(DIK_UP) && !menuLatch && menuCursor > 0) {
        --menuCursor;
        DrawPage(game);
        menuLatch = 1;
    }
    // A level or detail read from a hand-edited x05.dat outside its range moves by one, clamped at the far end;
    // the file is written even when the value stays.
    for (const ValueLine &line : kValueLines) {
        if (menuCursor != line.line)
            continue;
        int32_t &value = game.*line.value;
        if (game.KeyHeld(DIK_LEFT) && !menuLatch)
            ChangeValue(game, value, StepDown(value, line.lowest));
        if (game.KeyHeld(DIK_RIGHT) && !menuLatch)
            ChangeValue(game, value, StepUp(value, line.highest));
    }
    // Selection does not consult the latch: Enter still held when a page returns opens it again.
    if (game.KeyHeld(DIK_SPACE) || game.KeyHeld(DIK_RETURN)) {
        for (const LineOpening &opening : kLineOpenings) {
            if (menuCursor == opening.line) {
                menuStep = opening.step;
                menuLatch = 1;
            }
        }
    }
}

void CMenu::ChangeValue(CGame &game, int32_t &value, int32_t changed)
{
    value = changed;
    DrawPage(game);
    menuLatch = 1;
    game.WriteSettings();
}
