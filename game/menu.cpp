// The menu: its top level, the picture sequences reached from it (start, help, credits, high scores,
// return from a game, quit) and the way back in from the other states.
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

void CGame::EnterMenu()
{
    gameState = Menu;
    EnterMenuStep(ReturnCovering);
}

void CGame::EnterMenuStep(int32_t step)
{
    menuStep = step;
    const MenuStage &stage = MenuStageOf(step);
    if (stage.platePicture)
        ShowPlatePicture(stage.platePicture);
    switch (stage.platePlace) {
    case PlatePlace::Upper:
        plateCorners = kUpperPlate;
        break;
    case PlatePlace::Full:
        plateCorners = kFullPlate;
        break;
    case PlatePlace::Help:
        plateCorners = kHelpPlate;
        break;
    case PlatePlace::Stays:
        break;
    }
    switch (stage.screenPlace) {
    case ScreenPlace::Menu:
        screenCorners = kMenuScreen;
        break;
    case ScreenPlace::Name:
        screenCorners = kNameScreen;
        break;
    case ScreenPlace::Quit:
        scoreCorners = kQuitScore;
        screenCorners = kQuitScreen;
        break;
    case ScreenPlace::Stays:
        break;
    }
    switch (stage.textPage) {
    case TextPage::MenuPage:
        DrawMenuPage();
        break;
    case TextPage::NamePrompt:
        textScreen.Clear(Display3);
        textScreen.WriteHighlighted(100, 190, kNamePrompt[language != 0]);
        break;
    case TextPage::HighScores:
        DrawHighScorePage();
        scorePicture.Tile(Display2, 2, 3);
        if (level >= LevelOriginal && level <= LevelExtreme) {
            const LevelName &name = kLevelNames[language != 0][level];
            scorePicture.Write(name.x, 64, name.text);
        }
        break;
    case TextPage::QuitStrip:
        scorePicture.Clear(Display2);
        scorePicture.Copy(Display1, kEndLogo, kEndLogoAt);
        textScreen.Clear(Display2);
        textScreen.Copy(Display1, kEndStrip, kEndStripAt);
        break;
    case TextPage::Stays:
        break;
    }
}

void CGame::RunMenu()
{
    const MenuStage &stage = MenuStageOf(menuStep);
    // The veil has got where the stage takes it; otherwise moveVeil takes it one level further.
    const bool arrived = stage.veil == Veil::Covers ? fade.Covered() : fade.Clear();
    const auto moveVeil = [&] {
        if (stage.veil == Veil::Covers)
            fade.Cover();
        else
            fade.Uncover();
    };
    const bool skipHeld = AnyKeyHeld(kSkipKeys, kSkipKeyCount);
    const auto releaseLatch = [&] {
        if (!AnyKeyHeld(kMenuKeys, kMenuKeyCount))
            menuLatch = 0;
    };
    // In the high-score page a key leaves the page at once, the overlay staying where it was.
    const auto skipTest = [&] {
        if (!menuLatch && skipHeld) {
            menuStep = ScoresShown;
            tickCounter = 901;
            menuLatch = 1;
        }
        releaseLatch();
    };
    const auto changeLevel = [&](int32_t value) {
        level = value;
        DrawMenuPage();
        menuLatch = 1;
        WriteSettings();
    };
    const auto changeDetail = [&](int32_t value) {
        detail = value;
        DrawMenuPage();
        menuLatch = 1;
        WriteSettings();
    };
    // A picture sequence begins with the plate at rest, wobbling up from there.
    const auto beginSequence = [&](int32_t step) {
        plateWobble = 0;
        PlateWobbleUp();
        EnterMenuStep(step);
    };

    switch (menuStep) {
    case MenuTop:
        PlateWobbleUp();
        releaseLatch();
        if (KeyHeld(DIK_DOWN) && !menuLatch && menuCursor < 5) {
            ++menuCursor;
            DrawMenuPage();
            menuLatch = 1;
        }
        if (KeyHeld(DIK_UP) && !menuLatch && menuCursor > 0) {
            --menuCursor;
            DrawMenuPage();
            menuLatch = 1;
        }
        // A level or detail read from a hand-edited x05.dat outside its range moves by one, clamped at the far
        // end; the file is written even when the value stays.
        if (KeyHeld(DIK_LEFT) && !menuLatch && menuCursor == 1)
            changeLevel(StepDown(level, LevelOriginal));
        if (KeyHeld(DIK_RIGHT) && !menuLatch && menuCursor == 1)
            changeLevel(StepUp(level, LevelExtreme));
        if (KeyHeld(DIK_LEFT) && !menuLatch && menuCursor == 2)
            changeDetail(StepDown(detail, 0));
        if (KeyHeld(DIK_RIGHT) && !menuLatch && menuCursor == 2)
            changeDetail(StepUp(detail, 1));
        // Selection does not consult the latch: Enter still held when a page returns opens it again.
        if (KeyHeld(DIK_SPACE) || KeyHeld(DIK_RETURN)) {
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
        PlateWobbleDown();
        if (arrived) {
            plateWobble = 0;
            EnterMenuStep(StartUncovering);
            ReloadSheets();
            SwitchOn(LcdWolfSlot(wolfPos));
        } else {
            moveVeil();
        }
        break;
    case StartUncovering:
        if (arrived) {
            gameState = Clock;
            for (int slot :
                 {LcdSlot::GameALabel, LcdSlot::GameBLabel, LcdSlot::MissMark3, LcdSlot::MissMark2, LcdSlot::MissMark1})
                SwitchOff(slot);
        } else {
            moveVeil();
        }
        break;

    // Help: stays until a key closes it or tickCounter wraps.
    case HelpCovering:
        if (arrived)
            beginSequence(HelpUncovering);
        else
            moveVeil();
        break;
    case HelpUncovering:
        if (arrived) {
            EnterMenuStep(HelpShown);
            tickCounter = 1000;
        } else {
            moveVeil();
        }
        break;
    case HelpShown:
        if (arrived)
            EnterMenuStep(HelpBackToMenu);
        else if (tickCounter < 100)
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
            EnterMenuStep(menuStep + 1);
            tickCounter = 0;
        } else {
            moveVeil();
        }
        break;
    case Credits1Shown:
    case Credits2Shown:
        if (arrived)
            EnterMenuStep(menuStep + 1);
        else if (tickCounter > 200)
            moveVeil();
        break;
    case Credits3Shown:
        if (arrived)
            EnterMenuStep(CreditsBackToMenu);
        else if (tickCounter > 1000)
            moveVeil();
        break;

    // High scores: the tables on the text screen, the level's name on the score picture.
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
            EnterMenuStep(ScoresShown);
            tickCounter = 0;
        } else {
            moveVeil();
            tickCounter = 0;
            skipTest();
            PlateWobbleUp();
        }
        break;
    case ScoresShown:
        if (!menuLatch && skipHeld) {
            EnterMenuStep(ScoresClosing);
            menuLatch = 1;
        }
        releaseLatch();
        PlateWobbleUp();
        break;
    case ScoresClosing:
        if (arrived) {
            beginSequence(ScoresBackToMenu);
        } else {
            moveVeil();
            PlateWobbleUp();
        }
        break;

    // Back from a game, the clock or the alarm setting (EnterMenu drew the page and placed the screen).
    case ReturnCovering:
        if (arrived)
            EnterMenuStep(ReturnUncovering);
        else
            moveVeil();
        break;

    // Every way back to the top level uncovers the menu's page.
    case HelpBackToMenu:
    case CreditsBackToMenu:
    case ScoresBackToMenu:
    case ReturnUncovering:
        if (arrived)
            EnterMenuStep(MenuTop);
        else
            moveVeil();
        break;

    // Quit: the end logo with its tune, the picture "t2", then the end; any of the three keys shortens each wait.
    case QuitCovering:
        releaseLatch();
        if (arrived) {
            EnterMenuStep(QuitLogoUncovering);
            PlaySound(CSoundSet::Zaver);
        } else {
            moveVeil();
            if (!menuLatch && skipHeld)
                menuStep = QuitSkippedEarly;
        }
        break;
    case QuitLogoUncovering:
        releaseLatch();
        if (arrived) {
            EnterMenuStep(QuitLogoShown);
            tickCounter = 0;
        } else {
            moveVeil();
        }
        if (!menuLatch && skipHeld) {
            menuStep = QuitLogoSkipped;
            tickCounter = 200;
        }
        break;
    case QuitLogoShown:
        if (skipHeld) {
            menuStep = QuitLogoSkipped;
            tickCounter = 200;
        }
        if (arrived)
            EnterMenuStep(QuitPictureUncovering);
        else if (tickCounter > 80)
            moveVeil();
        break;
    case QuitPictureUncovering:
        releaseLatch();
        if (arrived) {
            EnterMenuStep(QuitPictureShown);
            tickCounter = 0;
        } else {
            moveVeil();
        }
        if (!menuLatch && skipHeld) {
            menuStep = QuitPictureShown;
            tickCounter = 200;
        }
        break;
    case QuitSkippedEarly:
    case QuitLogoSkipped:
    case QuitPictureShown:
        if (skipHeld)
            tickCounter = 200;
        if (arrived)
            EnterMenuStep(QuitDone);
        else if (tickCounter > 100)
            moveVeil();
        break;
    default:
        break;
    }

    // A key closes the credits or the help from any of their steps.
    if (skipHeld && menuStep >= Credits1Uncovering && menuStep <= Credits3Shown) {
        menuLatch = 1;
        menuStep = Credits3Shown;
        tickCounter = 1000;
    }
    if (skipHeld && (menuStep == HelpUncovering || menuStep == HelpShown)) {
        menuLatch = 1;
        menuStep = HelpShown;
        tickCounter = 10;
    }
}
