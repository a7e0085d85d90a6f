// The intro after start: texts and pictures between fades, ending in the menu; Esc, Space or Enter skips it.
#include "game/intro.h"

#include "game/game.h"
#include "game/menu_keys.h"
#include "game/menu_stages.h"
#include "game/plate_pictures.h"
#include "sound/sound_set.h"

namespace {

enum IntroAction { Nothing, RestartWait, WriteLine, StartTune, ShowMenu, EnterTheMenu };

// Odd steps wait, then cover the view and exchange what is shown; even steps uncover it again.
struct IntroStage {
    IntroStep step;
    bool fadeIn; // cover the view (else uncover it)
    int wait;    // covering starts once tickCounter is above this
    IntroAction action;
    const char *text[2]; // English, Czech (code page 1250)
    int textX[2];
    IntroStep next;
    StageLayers layers;
    // Where a skip key leads from the step, covering the view at once: the menu's picture while the plate
    // shows, else the menu's page behind the text screen.
    IntroStep skipTo;
};

constexpr IntroStep kNoSkip = static_cast<IntroStep>(-1);
// The counter a skip sets: the covering waits no more.
constexpr int32_t kSkipCounter = 600;

constexpr StageLayers kText = LayerTextScreen | LayerBackdrop | LayerVeil;
constexpr StageLayers kPlate = LayerPlate | LayerBackdrop | LayerVeil;

// Indexed by step. The plate shows "t3" until the tune changes it.
// clang-format off
const IntroStage kIntroSteps[] = {
    {IntroOpening,            false, 0,   RestartWait, {nullptr, nullptr}, {0, 0}, IntroIsBack, kText, IntroSkippedToMenu},
    {IntroIsBack,             true,  50,  WriteLine, {"IS BACK", "JE ZP\xECT"}, {235, 235}, IntroIsBackShown, kText, IntroSkippedToMenu},
    {IntroIsBackShown,        false, 0,   RestartWait, {nullptr, nullptr}, {0, 0}, IntroCooperation, kText, IntroSkippedToMenu},
    {IntroCooperation,        true,  50,  WriteLine, {"AND IN COOPERATION WITH...", "A V KOOPERACI S..."}, {120, 160},
     IntroCooperationShown, kText, IntroSkippedToMenu},
    {IntroCooperationShown,   false, 0,   RestartWait, {nullptr, nullptr}, {0, 0}, IntroLogo, kText, IntroSkippedToMenu},
    {IntroLogo,               true,  50,  Nothing, {nullptr, nullptr}, {0, 0}, IntroLogoShown, kText, IntroSkippedToMenu},
    {IntroLogoShown,          false, 0,   RestartWait, {nullptr, nullptr}, {0, 0}, IntroPresents, kPlate, IntroMenu},
    {IntroPresents,           true,  50,  WriteLine, {"  PRESENTS...", "    UV\xE1" "D\xED..."}, {180, 180},
     IntroPresentsShown, kPlate, IntroMenu},
    {IntroPresentsShown,      false, 0,   RestartWait, {nullptr, nullptr}, {0, 0}, IntroTitle, kText, IntroSkippedToMenu},
    {IntroTitle,              true,  50,  StartTune, {nullptr, nullptr}, {0, 0}, IntroTitleShown, kText, IntroSkippedToMenu},
    {IntroTitleShown,         false, 0,   RestartWait, {nullptr, nullptr}, {0, 0}, IntroMenu, kPlate, IntroMenu},
    {IntroMenu,               true,  500, ShowMenu, {nullptr, nullptr}, {0, 0}, IntroMenuShown, kPlate, IntroMenu},
    {IntroMenuShown,          false, 0,   EnterTheMenu, {nullptr, nullptr}, {0, 0}, IntroMenuShown, kText | LayerPlate, kNoSkip},
    {IntroSkippedToMenu,      true,  500, ShowMenu, {nullptr, nullptr}, {0, 0}, IntroMenuShown, kText, kNoSkip},
};
// clang-format on
constexpr int kIntroStepCount = sizeof kIntroSteps / sizeof kIntroSteps[0];

} // namespace

StageLayers IntroStageLayers(int32_t step)
{
    return step >= 0 && step < kIntroStepCount ? kIntroSteps[step].layers : LayerBackdrop | LayerVeil;
}

void CIntro::Run(CGame &game)
{
    if (introStep >= 0 && introStep < kIntroStepCount) {
        const IntroStage &step = kIntroSteps[introStep];
        const bool done = step.fadeIn ? game.fade.Covered() : game.fade.Clear();
        if (!done) {
            if (!step.fadeIn)
                game.fade.Uncover();
            else if (game.tickCounter > step.wait)
                game.fade.Cover();
        } else {
            switch (step.action) {
            case Nothing:
                break;
            case RestartWait:
                game.tickCounter = 0;
                break;
            case WriteLine:
                game.textScreen.Clear(Display2);
                game.textScreen.Write(step.textX[game.language != 0], 0, step.text[game.language != 0]);
                break;
            case StartTune:
                game.PlaySound(CSoundSet::Uvod);
                game.ShowPlatePicture("t4");
                break;
            case ShowMenu:
                game.menu.DrawPage(game);
                game.ShowPlatePicture("t5");
                game.plateCorners = kUpperPlate;
                break;
            case EnterTheMenu:
                game.gameState = Menu;
                game.menu.menuStep = MenuTop;
                break;
            }
            introStep = step.next;
        }
    }

    // The skip is the step's just entered.
    if (introStep >= 0 && introStep < kIntroStepCount && kIntroSteps[introStep].skipTo != kNoSkip &&
        game.AnyKeyHeld(kSkipKeys, kSkipKeyCount)) {
        introStep = kIntroSteps[introStep].skipTo;
        game.tickCounter = kSkipCounter;
    }
}
