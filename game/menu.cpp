// The menu: its top level, the picture sequences reached from it (start, help, credits, high scores,
// return from a game, quit) and the way back in from the other states.
#include "game/game.h"

#include "display/fade_overlay.h"
#include "display/lcd_panel.h"
#include "display/quad.h"
#include "display/sprite_font.h"
#include "game/menu_keys.h"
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
    menuStep = -2;
    PlaceQuad(screenQuad, kMenuScreen);
    DrawMenuPage(device);
}

void CGame::RunMenu(IDirect3DDevice8 *device)
{
    const bool covered = fade->GetLevel() == kCovered;
    const bool clear = fade->GetLevel() == 0;
    const bool skipHeld = AnyKeyHeld(kSkipKeys, kSkipKeyCount);
    const auto releaseLatch = [&] {
        if (!AnyKeyHeld(kMenuKeys, kMenuKeyCount))
            menuLatch = 0;
    };
    // In the high-score page a key leaves the page at once, the overlay staying where it was.
    const auto skipTest = [&] {
        if (!menuLatch && skipHeld) {
            menuStep = 202;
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

    switch (menuStep) {
    // The top level.
    case 0:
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
            case 0: menuStep = 1; menuLatch = 1; break;
            case 3: menuStep = 200; menuLatch = 1; break;
            case 4: menuStep = 100; menuLatch = 1; break;
            case 5: menuStep = 50; menuLatch = 1; break;
            default: break;
            }
        }
        break;

    // Start of play: cover, show the name prompt's screen before the console, fresh sheets, then uncover
    // onto the running clock.
    case 1:
        PlateWobbleDown();
        if (covered) {
            menuStep = 2;
            plateWobble = 0;
            PlaceQuad(plateQuad, kFullPlate);
            ClearTextScreen(device, sheetSurface[Display3]);
            if (font)
                font->WriteHighlighted(device, screenSurface, 100, 190, kNamePrompt[language != 0]);
            PlaceQuad(screenQuad, kNameScreen);
            ReloadSheets(device);
            if (lcd)
                lcd->Sprite(LcdWolfSlot(wolfPos))->SwitchOn();
        } else {
            fade->FadeIn();
        }
        break;
    case 2:
        if (clear) {
            gameState = Clock;
            if (lcd)
                for (int slot : {LcdSlot::GameALabel, LcdSlot::GameBLabel, LcdSlot::MissMark3, LcdSlot::MissMark2,
                                 LcdSlot::MissMark1})
                    lcd->Sprite(slot)->SwitchOff();
        } else {
            fade->FadeOut();
        }
        break;

    // Help: stays until a key closes it or tickCounter wraps.
    case 50:
        if (covered) {
            plateWobble = 0;
            PlateWobbleUp();
            menuStep = 51;
            ShowPlatePicture(*this, device, "help", kHelpPlate);
        } else {
            fade->FadeIn();
        }
        break;
    case 51:
        if (clear) {
            menuStep = 52;
            tickCounter = 1000;
        } else {
            fade->FadeOut();
        }
        break;
    case 52:
        if (covered) {
            menuStep = 53;
            ShowPlatePicture(*this, device, "t5", kUpperPlate);
        } else if (tickCounter < 100) {
            fade->FadeIn();
        }
        break;
    case 53:
        if (clear)
            menuStep = 0;
        else
            fade->FadeOut();
        break;

    // Credits: three pictures.
    case 100:
        if (covered) {
            plateWobble = 0;
            PlateWobbleUp();
            menuStep = 101;
            ShowPlatePicture(*this, device, "1CR", kFullPlate);
        } else {
            fade->FadeIn();
        }
        break;
    case 101:
    case 103:
    case 105:
        if (clear) {
            ++menuStep;
            tickCounter = 0;
        } else {
            fade->FadeOut();
        }
        break;
    case 102:
    case 104:
        if (covered) {
            LoadPlatePicture(device, menuStep == 102 ? "2CR" : "3CR");
            ++menuStep;
        } else if (tickCounter > 200) {
            fade->FadeIn();
        }
        break;
    case 106:
        if (covered) {
            menuStep = 107;
            ShowPlatePicture(*this, device, "t5", kUpperPlate);
        } else if (tickCounter > 1000) {
            fade->FadeIn();
        }
        break;
    case 107:
        if (clear)
            menuStep = 0;
        else
            fade->FadeOut();
        break;

    // High scores: the tables on the text screen, the level's name on the score picture.
    case 200:
        if (covered) {
            plateWobble = 0;
            PlateWobbleUp();
            menuStep = 201;
            DrawHighScorePage(device);
            TileRows(device, sheetSurface[Display2], scoreSurface, 8, 2, 3);
            if (font && level >= LevelOriginal && level <= LevelExtreme) {
                const LevelName &name = kLevelNames[language != 0][level];
                font->WriteText(device, scoreSurface, name.x, 64, name.text);
            }
        } else {
            fade->FadeIn();
            skipTest();
        }
        break;
    case 201:
        if (clear) {
            menuStep = 202;
            tickCounter = 0;
        } else {
            fade->FadeOut();
            tickCounter = 0;
            skipTest();
            PlateWobbleUp();
        }
        break;
    case 202:
        if (!menuLatch && skipHeld) {
            menuStep = 203;
            menuLatch = 1;
        }
        releaseLatch();
        PlateWobbleUp();
        break;
    case 203:
        if (covered) {
            plateWobble = 0;
            PlateWobbleUp();
            menuStep = 204;
            DrawMenuPage(device);
        } else {
            fade->FadeIn();
            PlateWobbleUp();
        }
        break;
    case 204:
        if (clear)
            menuStep = 0;
        else
            fade->FadeOut();
        break;

    // Back from a game, the clock or the alarm setting (EnterMenu drew the page and placed the screen).
    case -2:
        if (covered) {
            menuStep = -1;
            ShowPlatePicture(*this, device, "t5", kUpperPlate);
        } else {
            fade->FadeIn();
        }
        break;
    case -1:
        if (clear)
            menuStep = 0;
        else
            fade->FadeOut();
        break;

    // Quit: the end logo with its tune, the picture "t2", then the end; any of the three keys shortens each wait.
    case -10:
        releaseLatch();
        if (covered) {
            menuStep = -9;
            PlaySound(CSoundSet::Zaver);
            PlaceQuad(scoreQuad, kQuitScore);
            PlaceQuad(screenQuad, kQuitScreen);
            TileRows(device, sheetSurface[Display2], scoreSurface, 8, 0, 3);
            device->CopyRects(sheetSurface[Display1], &kEndLogo, 1, scoreSurface, &kEndLogoAt);
            ClearTextScreen(device, sheetSurface[Display2]);
            device->CopyRects(sheetSurface[Display1], &kEndStrip, 1, screenSurface, &kEndStripAt);
        } else {
            fade->FadeIn();
            if (!menuLatch && skipHeld)
                menuStep = -6;
        }
        break;
    case -9:
        releaseLatch();
        if (clear) {
            menuStep = -8;
            tickCounter = 0;
        } else {
            fade->FadeOut();
        }
        if (!menuLatch && skipHeld) {
            menuStep = -5;
            tickCounter = 200;
        }
        break;
    case -8:
        if (skipHeld) {
            menuStep = -5;
            tickCounter = 200;
        }
        if (covered) {
            menuStep = -7;
            ShowPlatePicture(*this, device, "t2", kFullPlate);
        } else if (tickCounter > 80) {
            fade->FadeIn();
        }
        break;
    case -7:
        releaseLatch();
        if (clear) {
            menuStep = -4;
            tickCounter = 0;
        } else {
            fade->FadeOut();
        }
        if (!menuLatch && skipHeld) {
            menuStep = -4;
            tickCounter = 200;
        }
        break;
    case -6:
    case -5:
    case -4:
        if (skipHeld)
            tickCounter = 200;
        if (covered)
            menuStep = -3;
        else if (tickCounter > 100)
            fade->FadeIn();
        break;
    default:
        break;
    }

    // A key closes the credits or the help from any of their steps.
    if (skipHeld && menuStep >= 101 && menuStep <= 106) {
        menuLatch = 1;
        menuStep = 106;
        tickCounter = 1000;
    }
    if (skipHeld && (menuStep == 51 || menuStep == 52)) {
        menuLatch = 1;
        menuStep = 52;
        tickCounter = 10;
    }
}
