// The menu: its top level, the picture sequences reached from it (start, help, credits, high scores,
// return from a game, quit) and the way back in from the other states.
#include "game/menu.h"

#include "game/game.h"

#include "game/menu_keys.h"
#include "game/menu_stages.h"
#include "game/name_entry.h"
#include "game/plate_pictures.h"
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
    // The veil has got where the stage takes it; otherwise moveVeil takes it one game.level further.
    const bool arrived = stage.veil == Veil::Covers ? game.fade.Covered() : game.fade.Clear();
    const auto moveVeil = [&] {
        if (stage.veil == Veil::Covers)
            game.fade.Cover();
        else
            game.fade.Uncover();
    };
    const bool skipHeld = game.AnyKeyHeld(kSkipKeys, kSkipKeyCount);
    const auto releaseLatch = [&] {
        if (!game.AnyKeyHeld(kMenuKeys, kMenuKeyCount))
            menuLatch = 0;
    };
    // In the high-score page a key leaves the page at once, the overlay staying where it was.
    const auto skipTest = [&] {
        if (!menuLatch && skipHeld) {
            menuStep = ScoresShown;
            game.tickCounter = 901;
            menuLatch = 1;
        }
        releaseLatch();
    };
    const auto changeLevel = [&](int32_t value) {
        game.level = value;
        DrawPage(game);
        menuLatch = 1;
        game.WriteSettings();
    };
    const auto changeDetail = [&](int32_t value) {
        game.detail = value;
        DrawPage(game);
        menuLatch = 1;
        game.WriteSettings();
    };
    // A picture sequence begins with the plate at rest, wobbling up from there.
    const auto beginSequence = [&](int32_t step) {
        plateWobble = 0;
        PlateWobbleUp(game);
        EnterStep(game, step);
    };

    switch (menuStep) {
    case MenuTop:
        PlateWobbleUp(game);
        releaseLatch();
        if (game.KeyHeld(DIK_DOWN) && !menuLatch && menuCursor < 5) {
            ++menuCursor;
            DrawPage(game);
            menuLatch = 1;
        }
        if (game.KeyHeld(DIK_UP) && !menuLatch && menuCursor > 0) {
            --menuCursor;
            DrawPage(game);
            menuLatch = 1;
        }
        // A game.level or game.detail read from a hand-edited x05.dat outside its range moves by one, clamped at the
        // far end; the file is written even when the value stays.
        if (game.KeyHeld(DIK_LEFT) && !menuLatch && menuCursor == 1)
            changeLevel(StepDown(game.level, LevelOriginal));
        if (game.KeyHeld(DIK_RIGHT) && !menuLatch && menuCursor == 1)
            changeLevel(StepUp(game.level, LevelExtreme));
        if (game.KeyHeld(DIK_LEFT) && !menuLatch && menuCursor == 2)
            changeDetail(StepDown(game.detail, 0));
        if (game.KeyHeld(DIK_RIGHT) && !menuLatch && menuCursor == 2)
            changeDetail(StepUp(game.detail, 1));
        // Selection does not consult the latch: Enter still held when a page returns opens it again.
        if (game.KeyHeld(DIK_SPACE) || game.KeyHeld(DIK_RETURN)) {
            switch (menuCursor) {
            case 0:
                menuStep = StartCovering;
                menuLatch = 1;
                break;
            case 3:
                menuStep = ScoresCovering;
                menuLatch = 1;
                break;
            case 4:
                menuStep = CreditsCovering;
                menuLatch = 1;
                break;
            case 5:
                menuStep = HelpCovering;
                menuLatch = 1;
                break;
            default:
                break;
            }
        }
        break;

    // Start of play: cover, show the name prompt's screen before the console, fresh sheets, then uncover
    // onto the running clock.
    case StartCovering:
        PlateWobbleDown(game);
        if (arrived) {
            plateWobble = 0;
            EnterStep(game, StartUncovering);
            game.ReloadSheets();
            game.SwitchOn(LcdWolfSlot(game.eggGame.wolfPos));
        } else {
            moveVeil();
        }
        break;
    case StartUncovering:
        if (arrived) {
            game.gameState = Clock;
            for (int slot :
                 {LcdSlot::GameALabel, LcdSlot::GameBLabel, LcdSlot::MissMark3, LcdSlot::MissMark2, LcdSlot::MissMark1})
                game.SwitchOff(slot);
        } else {
            moveVeil();
        }
        break;

    // Help: stays until a key closes it or game.tickCounter wraps.
    case HelpCovering:
        if (arrived)
            beginSequence(HelpUncovering);
        else
            moveVeil();
        break;
    case HelpUncovering:
        if (arrived) {
            EnterStep(game, HelpShown);
            game.tickCounter = 1000;
        } else {
            moveVeil();
        }
        break;
    case HelpShown:
        if (arrived)
            EnterStep(game, HelpBackToMenu);
        else if (game.tickCounter < 100)
            moveVeil();
        break;

    // Credits: three pictures.
    case CreditsCovering:
        if (arrived)
            beginSequence(Credits1Uncovering);
        else
            moveVeil();
        break;
    case Credits1Uncovering:
    case Credits2Uncovering:
    case Credits3Uncovering:
        if (arrived) {
            EnterStep(game, menuStep + 1);
            game.tickCounter = 0;
        } else {
            moveVeil();
        }
        break;
    case Credits1Shown:
    case Credits2Shown:
        if (arrived)
            EnterStep(game, menuStep + 1);
        else if (game.tickCounter > 200)
            moveVeil();
        break;
    case Credits3Shown:
        if (arrived)
            EnterStep(game, CreditsBackToMenu);
        else if (game.tickCounter > 1000)
            moveVeil();
        break;

    // High scores: the tables on the text screen, the game.level's name on the score picture.
    case ScoresCovering:
        if (arrived) {
            beginSequence(ScoresUncovering);
        } else {
            moveVeil();
            skipTest();
        }
        break;
    case ScoresUncovering:
        if (arrived) {
            EnterStep(game, ScoresShown);
            game.tickCounter = 0;
        } else {
            moveVeil();
            game.tickCounter = 0;
            skipTest();
            PlateWobbleUp(game);
        }
        break;
    case ScoresShown:
        if (!menuLatch && skipHeld) {
            EnterStep(game, ScoresClosing);
            menuLatch = 1;
        }
        releaseLatch();
        PlateWobbleUp(game);
        break;
    case ScoresClosing:
        if (arrived) {
            beginSequence(ScoresBackToMenu);
        } else {
            moveVeil();
            PlateWobbleUp(game);
        }
        break;

    // Back from a game, the clock or the alarm setting (EnterMenu drew the page and placed the screen).
    case ReturnCovering:
        if (arrived)
            EnterStep(game, ReturnUncovering);
        else
            moveVeil();
        break;

    // Every way back to the top game.level uncovers the menu's page.
    case HelpBackToMenu:
    case CreditsBackToMenu:
    case ScoresBackToMenu:
    case ReturnUncovering:
        if (arrived)
            EnterStep(game, MenuTop);
        else
            moveVeil();
        break;

    // Quit: the end logo with its tune, the picture "t2", then the end; any of the three keys shortens each wait.
    case QuitCovering:
        releaseLatch();
        if (arrived) {
            EnterStep(game, QuitLogoUncovering);
            game.PlaySound(CSoundSet::Zaver);
        } else {
            moveVeil();
            if (!menuLatch && skipHeld)
                menuStep = QuitSkippedEarly;
        }
        break;
    case QuitLogoUncovering:
        releaseLatch();
        if (arrived) {
            EnterStep(game, QuitLogoShown);
            game.tickCounter = 0;
        } else {
            moveVeil();
        }
        if (!menuLatch && skipHeld) {
            menuStep = QuitLogoSkipped;
            game.tickCounter = 200;
        }
        break;
    case QuitLogoShown:
        if (skipHeld) {
            menuStep = QuitLogoSkipped;
            game.tickCounter = 200;
        }
        if (arrived)
            EnterStep(game, QuitPictureUncovering);
        else if (game.tickCounter > 80)
            moveVeil();
        break;
    case QuitPictureUncovering:
        releaseLatch();
        if (arrived) {
            EnterStep(game, QuitPictureShown);
            game.tickCounter = 0;
        } else {
            moveVeil();
        }
        if (!menuLatch && skipHeld) {
            menuStep = QuitPictureShown;
            game.tickCounter = 200;
        }
        break;
    case QuitSkippedEarly:
    case QuitLogoSkipped:
    case QuitPictureShown:
        if (skipHeld)
            game.tickCounter = 200;
        if (arrived)
            EnterStep(game, QuitDone);
        else if (game.tickCounter > 100)
            moveVeil();
        break;
    default:
        break;
    }

    // A key closes the credits or the help from any of their steps.
    if (skipHeld && menuStep >= Credits1Uncovering && menuStep <= Credits3Shown) {
        menuLatch = 1;
        menuStep = Credits3Shown;
        game.tickCounter = 1000;
    }
    if (skipHeld && (menuStep == HelpUncovering || menuStep == HelpShown)) {
        menuLatch = 1;
        menuStep = HelpShown;
        game.tickCounter = 10;
    }
}
