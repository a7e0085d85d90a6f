// The intro after start: texts and pictures between fades, ending in the menu; Esc, Space or Enter skips it.
#include "game/game.h"

#include "display/fade_overlay.h"
#include "display/sprite_font.h"
#include "game/menu_keys.h"
#include "game/plate_pictures.h"
#include "sound/sound_set.h"

namespace {

enum IntroAction { Nothing, RestartWait, WriteLine, StartTune, ShowMenu, EnterTheMenu };

// Odd steps wait, then cover the view and exchange what is shown; even steps uncover it again.
struct IntroStep {
    bool fadeIn;    // cover the view (else uncover it)
    int wait;       // covering starts once tickCounter is above this
    IntroAction action;
    const char *text[2]; // English, Czech (code page 1250)
    int textX[2];
    int next;
};

constexpr int kCovered = CFadeOverlay::kLevels - 1;

const IntroStep kIntroSteps[] = {
    /* 0 */ {false, 0, RestartWait, {nullptr, nullptr}, {0, 0}, 1},
    /* 1 */ {true, 50, WriteLine, {"IS BACK", "JE ZP\xECT"}, {235, 235}, 2},
    /* 2 */ {false, 0, RestartWait, {nullptr, nullptr}, {0, 0}, 3},
    /* 3 */ {true, 50, WriteLine, {"AND IN COOPERATION WITH...", "A V KOOPERACI S..."}, {120, 160}, 4},
    /* 4 */ {false, 0, RestartWait, {nullptr, nullptr}, {0, 0}, 5},
    /* 5 */ {true, 50, Nothing, {nullptr, nullptr}, {0, 0}, 6},
    /* 6 */ {false, 0, RestartWait, {nullptr, nullptr}, {0, 0}, 7},
    /* 7 */ {true, 50, WriteLine, {"  PRESENTS...", "    UV\xE1" "D\xED..."}, {180, 180}, 8},
    /* 8 */ {false, 0, RestartWait, {nullptr, nullptr}, {0, 0}, 9},
    /* 9 */ {true, 50, StartTune, {nullptr, nullptr}, {0, 0}, 10},
    /* 10 */ {false, 0, RestartWait, {nullptr, nullptr}, {0, 0}, 11},
    /* 11 */ {true, 500, ShowMenu, {nullptr, nullptr}, {0, 0}, 12},
    /* 12 */ {false, 0, EnterTheMenu, {nullptr, nullptr}, {0, 0}, 12},
    /* 13 */ {true, 500, ShowMenu, {nullptr, nullptr}, {0, 0}, 12},
};
constexpr int kIntroStepCount = sizeof kIntroSteps / sizeof kIntroSteps[0];

} // namespace

void CGame::RunIntro(IDirect3DDevice8 *device)
{
    if (introStep >= 0 && introStep < kIntroStepCount) {
        const IntroStep &step = kIntroSteps[introStep];
        const bool done = step.fadeIn ? fade->GetLevel() == kCovered : fade->GetLevel() == 0;
        if (!done) {
            if (!step.fadeIn)
                fade->FadeOut();
            else if (tickCounter > step.wait)
                fade->FadeIn();
        } else {
            switch (step.action) {
            case Nothing:
                break;
            case RestartWait:
                tickCounter = 0;
                break;
            case WriteLine:
                ClearTextScreen(device, sheetSurface[Display2]);
                if (font)
                    font->WriteText(device, screenSurface, step.textX[language != 0], 0, step.text[language != 0]);
                break;
            case StartTune:
                PlaySound(CSoundSet::Uvod);
                LoadPlatePicture(device, "t4");
                break;
            case ShowMenu:
                DrawMenuPage(device);
                ShowPlatePicture(*this, device, "t5", kUpperPlate);
                break;
            case EnterTheMenu:
                gameState = Menu;
                menuStep = 0;
                break;
            }
            introStep = step.next;
        }
    }

    // A skip covers the view at once and shows the menu; while the plate shows it goes back to step 11,
    // otherwise to 13, which shows the text screen while covering.
    if (AnyKeyHeld(kSkipKeys, kSkipKeyCount) && introStep <= 11) {
        const bool plateShown = introStep == 6 || introStep == 7 || introStep == 10 || introStep == 11;
        introStep = plateShown ? 11 : 13;
        tickCounter = 600;
    }
}
