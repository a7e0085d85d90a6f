// The menu: its top level, the picture sequences reached from it (start, help, credits, high scores,
// return from a game, quit) and the way back in from the other states.
#include "game/game.h"

#include "display/fade_overlay.h"
#include "display/lcd_panel.h"
#include "display/quad.h"
#include "display/sprite_font.h"
#include "game/menu_keys.h"
#include "game/menu_stages.h"
#include "game/name_entry.h"
#include "game/plate_pictures.h"
#include "sound/sound_set.h"

namespace {

constexpr int kCovered = CFadeOverlay::kLevels - 1;

const D3DXVECTOR3 kMenuScreen[4] = {{-7.5f, -9.5f, -6.5f}, {-7.5f, -9.5f, 0.5f}, {6.5f, -9.5f, -6.5f}, {6.5f, -9.5f, 0.5f}};
// The name-entry prompt glows just in front of the console's face.
const D3DXVECTOR3 kNameScreen[4] = {{-0.7f, 5.4f, -0.7f}, {-0.7f, 5.4f, 0}, {0.7f, 5.4f, -0.7f}, {0.7f, 5.4f, 0}};
const D3DXVECTOR3 kQuitScore[4] = {{-4, -9.5f, -1}, {-4, -9.5f, 3}, {4, -9.5f, -1}, {4, -9.5f, 3}};
const D3DXVECTOR3 kQuitScreen[4] = {{-7.5f, -9.5f, -8}, {-7.5f, -9.5f, -1}, {6.5f, -9.5f, -8}, {6.5f, -9.5f, -1}};

const RECT kBlankTile = {480, 0, 512, 32};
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

// Covers rows firstRow..lastRow of 32 x 32 tiles of a picture with the blank tile of a sheet.
void TileRows(IDirect3DDevice8 *device, IDirect3DSurface8 *sheet, IDirect3DSurface8 *target, int columns,
              int firstRow, int lastRow)
{
    for (int i = 0; i < columns; ++i)
        for (int j = firstRow; j <= lastRow; ++j) {
            const POINT at = {32 * i, 32 * j};
            device->CopyRects(sheet, &kBlankTile, 1, target, &at);
        }
}

// One step down, not below the lowest value; the comparison comes first so that no value read from a file
// can overflow.
int32_t StepDown(int32_t value, int32_t lowest)
{
    return value > lowest ? value - 1 : lowest;
}

int32_t StepUp(int32_t value, int32_t highest)
{
    return value < highest ? value + 1 : highest;
}

} // namespace

void CGame::EnterMenu(IDirect3DDevice8 *device)
{
    gameState = Menu;
    EnterMenuStep(device, ReturnCovering);
}

void CGame::EnterMenuStep(IDirect3DDevice8 *device, int32_t step)
{
    menuStep = step;
    const MenuStage &stage = MenuStageOf(step);
    if (stage.platePicture)
        LoadPlatePicture(device, stage.platePicture);
    switch (stage.platePlace) {
    case PlatePlace::Upper: PlaceQuad(plateQuad, kUpperPlate); break;
    case PlatePlace::Full: PlaceQuad(plateQuad, kFullPlate); break;
    case PlatePlace::Help: PlaceQuad(plateQuad, kHelpPlate); break;
    case PlatePlace::Stays: break;
    }
    switch (stage.screenPlace) {
    case ScreenPlace::Menu: PlaceQuad(screenQuad, kMenuScreen); break;
    case ScreenPlace::Name: PlaceQuad(screenQuad, kNameScreen); break;
    case ScreenPlace::Quit:
        PlaceQuad(scoreQuad, kQuitScore);
        PlaceQuad(screenQuad, kQuitScreen);
        break;
    case ScreenPlace::Stays: break;
    }
    switch (stage.textPage) {
    case TextPage::MenuPage:
        DrawMenuPage(device);
        break;
    case TextPage::NamePrompt:
        ClearTextScreen(device, sheetSurface[Display3]);
        if (font)
            font->WriteHighlighted(device, screenSurface, 100, 190, kNamePrompt[language != 0]);
        break;
    case TextPage::HighScores:
        DrawHighScorePage(device);
        TileRows(device, sheetSurface[Display2], scoreSurface, 8, 2, 3);
        if (font && level >= LevelOriginal && level <= LevelExtreme) {
            const LevelName &name = kLevelNames[language != 0][level];
            font->WriteText(device, scoreSurface, name.x, 64, name.text);
        }
        break;
    case TextPage::QuitStrip:
        TileRows(device, sheetSurface[Display2], scoreSurface, 8, 0, 3);
        device->CopyRects(sheetSurface[Display1], &kEndLogo, 1, scoreSurface, &kEndLogoAt);
        ClearTextScreen(device, sheetSurface[Display2]);
        device->CopyRects(sheetSurface[Display1], &kEndStrip, 1, screenSurface, &kEndStripAt);
        break;
    case TextPage::Stays:
        break;
    }
}

void CGame::RunMenu(IDirect3DDevice8 *device)
{
    const MenuStage &stage = MenuStageOf(menuStep);
    // The veil has got where the stage takes it; otherwise moveVeil takes it one level further.
    const bool arrived = stage.veil == Veil::Covers ? fade->GetLevel() == kCovered : fade->GetLevel() == 0;
    const auto moveVeil = [&] {
        if (stage.veil == Veil::Covers)
            fade->FadeIn();
        else
            fade->FadeOut();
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
        DrawMenuPage(device);
        menuLatch = 1;
        WriteSettings();
    };
    const auto changeDetail = [&](int32_t value) {
        detail = value;
        ApplyTextureFilter(device);
        DrawMenuPage(device);
        menuLatch = 1;
        WriteSettings();
    };
    // A picture sequence begins with the plate at rest, wobbling up from there.
    const auto beginSequence = [&](int32_t step) {
        plateWobble = 0;
        PlateWobbleUp();
        EnterMenuStep(device, step);
    };

    switch (menuStep) {
    case MenuTop:
        PlateWobbleUp();
        releaseLatch();
        if (KeyHeld(DIK_DOWN) && !menuLatch && menuCursor < 5) {
            ++menuCursor;
            DrawMenuPage(device);
            menuLatch = 1;
        }
        if (KeyHeld(DIK_UP) && !menuLatch && menuCursor > 0) {
            --menuCursor;
            DrawMenuPage(device);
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
            case 0: menuStep = StartCovering; menuLatch = 1; break;
            case 3: menuStep = ScoresCovering; menuLatch = 1; break;
            case 4: menuStep = CreditsCovering; menuLatch = 1; break;
            case 5: menuStep = HelpCovering; menuLatch = 1; break;
            default: break;
            }
        }
        break;

    // Start of play: cover, show the name prompt's screen before the console, fresh sheets, then uncover
    // onto the running clock.
    case StartCovering:
        PlateWobbleDown();
        if (arrived) {
            plateWobble = 0;
            EnterMenuStep(device, StartUncovering);
            ReloadSheets(device);
            if (lcd)
                lcd->Sprite(LcdWolfSlot(wolfPos))->SwitchOn();
        } else {
            moveVeil();
        }
        break;
    case StartUncovering:
        if (arrived) {
            gameState = Clock;
            if (lcd)
                for (int slot : {LcdSlot::GameALabel, LcdSlot::GameBLabel, LcdSlot::MissMark3, LcdSlot::MissMark2,
                                 LcdSlot::MissMark1})
                    lcd->Sprite(slot)->SwitchOff();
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
            EnterMenuStep(device, HelpShown);
            tickCounter = 1000;
        } else {
            moveVeil();
        }
        break;
    case HelpShown:
        if (arrived)
            EnterMenuStep(device, HelpBackToMenu);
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
            EnterMenuStep(device, menuStep + 1);
            tickCounter = 0;
        } else {
            moveVeil();
        }
        break;
    case Credits1Shown:
    case Credits2Shown:
        if (arrived)
            EnterMenuStep(device, menuStep + 1);
        else if (tickCounter > 200)
            moveVeil();
        break;
    case Credits3Shown:
        if (arrived)
            EnterMenuStep(device, CreditsBackToMenu);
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
            EnterMenuStep(device, ScoresShown);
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
            EnterMenuStep(device, ScoresClosing);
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
            EnterMenuStep(device, ReturnUncovering);
        else
            moveVeil();
        break;

    // Every way back to the top level uncovers the menu's page.
    case HelpBackToMenu:
    case CreditsBackToMenu:
    case ScoresBackToMenu:
    case ReturnUncovering:
        if (arrived)
            EnterMenuStep(device, MenuTop);
        else
            moveVeil();
        break;

    // Quit: the end logo with its tune, the picture "t2", then the end; any of the three keys shortens each wait.
    case QuitCovering:
        releaseLatch();
        if (arrived) {
            EnterMenuStep(device, QuitLogoUncovering);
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
            EnterMenuStep(device, QuitLogoShown);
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
            EnterMenuStep(device, QuitPictureUncovering);
        else if (tickCounter > 80)
            moveVeil();
        break;
    case QuitPictureUncovering:
        releaseLatch();
        if (arrived) {
            EnterMenuStep(device, QuitPictureShown);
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
            EnterMenuStep(device, QuitDone);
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
