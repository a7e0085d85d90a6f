// The table of the menu's stages.
#include "game/menu_stages.h"

namespace {

// Holds the menu's picture sequences as constant rows and finds the row for a step number.
// CMenu::EnterStep plays a row's first half once, putting up picture, text and places; CMenu::Run
// plays the other half tick by tick, moving the veil until Arrive enters the row named by next.
// Rows link by step, through next and skipTo, and keep no state: the step and latch live in CMenu,
// the fade and tickCounter in CGame. A wait relies on the counter handed over before it:
// Credits1Uncovering passes on 0, and Credits1Shown, with Wait::Above and 200, starts covering
// once tickCounter reaches 201.
constexpr StageLayers kPage = LayerTextScreen | LayerPlate | LayerBackdrop;
// This set already contains the veil, while kPage does not, so a row built on kPage must add
// LayerVeil itself if its fade is to be seen. MenuTop is the one row that uses kPage bare.
// ScoresShown adds the veil although its own veil is Still, because Skip::Leave can jump there
// from ScoresUncovering with the fade only partly done, and ScoresClosing then covers from that
// same level. Taking the veil out of this constant would hide the fades between the credits
// pictures, whose rows name no other layers.
constexpr StageLayers kPicture = LayerPlate | LayerVeil;

// clang-format off
const MenuStage kMenuStages[] = {
    // step                  veil            plate picture  place               text page             screen               layers
    //    next                    arrival                 counter       wait              skip                                          sway
    {MenuTop,               Veil::Still,    nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage,
         kNoMenuStep,           Arrival::Enter,         kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    {StartCovering,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil,
         StartUncovering,       Arrival::StartPlay,     kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::Down},
    {StartUncovering,       Veil::Uncovers, nullptr, PlatePlace::Full,  TextPage::NamePrompt, ScreenPlace::Name,  LayerConsole | kPicture,
         kNoMenuStep,           Arrival::ToClock,       kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    {HelpCovering,          Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil,
         HelpUncovering,        Arrival::BeginSequence, kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    // Help stays until a key closes it or tickCounter wraps.
    {HelpUncovering,        Veil::Uncovers, "help",  PlatePlace::Help,  TextPage::Stays,      ScreenPlace::Stays, kPicture | LayerBackdrop,
         HelpShown,             Arrival::Enter,         1000,         Wait::None, 0,     Skip::Close,  HelpShown,        10,           Sway::None},
    {HelpShown,             Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture | LayerBackdrop,
         HelpBackToMenu,        Arrival::Enter,         kKeepCounter, Wait::Below, 100,  Skip::Close,  HelpShown,        10,           Sway::None},
    {HelpBackToMenu,        Veil::Uncovers, "t5",    PlatePlace::Upper, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil,
         MenuTop,               Arrival::Enter,         kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    {CreditsCovering,       Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil,
         Credits1Uncovering,    Arrival::BeginSequence, kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    {Credits1Uncovering,    Veil::Uncovers, "1CR",   PlatePlace::Full,  TextPage::Stays,      ScreenPlace::Stays, kPicture,
         Credits1Shown,         Arrival::Enter,         0,            Wait::None, 0,     Skip::Close,  Credits3Shown,    1000,         Sway::None},
    {Credits1Shown,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture,
         Credits2Uncovering,    Arrival::Enter,         kKeepCounter, Wait::Above, 200,  Skip::Close,  Credits3Shown,    1000,         Sway::None},
    {Credits2Uncovering,    Veil::Uncovers, "2CR",   PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture,
         Credits2Shown,         Arrival::Enter,         0,            Wait::None, 0,     Skip::Close,  Credits3Shown,    1000,         Sway::None},
    {Credits2Shown,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture,
         Credits3Uncovering,    Arrival::Enter,         kKeepCounter, Wait::Above, 200,  Skip::Close,  Credits3Shown,    1000,         Sway::None},
    {Credits3Uncovering,    Veil::Uncovers, "3CR",   PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture,
         Credits3Shown,         Arrival::Enter,         0,            Wait::None, 0,     Skip::Close,  Credits3Shown,    1000,         Sway::None},
    {Credits3Shown,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture,
         CreditsBackToMenu,     Arrival::Enter,         kKeepCounter, Wait::Above, 1000, Skip::Close,  Credits3Shown,    1000,         Sway::None},
    {CreditsBackToMenu,     Veil::Uncovers, "t5",    PlatePlace::Upper, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil,
         MenuTop,               Arrival::Enter,         kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    // In the high scores a key leaves the page at once, the veil staying where it was.
    {ScoresCovering,        Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil,
         ScoresUncovering,      Arrival::BeginSequence, kKeepCounter, Wait::None, 0,     Skip::Leave,  ScoresShown,      901,          Sway::None},
    {ScoresUncovering,      Veil::Uncovers, nullptr, PlatePlace::Stays, TextPage::HighScores, ScreenPlace::Stays, kPage | LayerScorePicture | LayerVeil,
         ScoresShown,           Arrival::Enter,         0,            Wait::Held, 0,     Skip::Leave,  ScoresShown,      901,          Sway::UpWhileMoving},
    {ScoresShown,           Veil::Still,    nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerScorePicture | LayerVeil,
         kNoMenuStep,           Arrival::Enter,         kKeepCounter, Wait::None, 0,     Skip::Page,   ScoresClosing,    kKeepCounter, Sway::Up},
    {ScoresClosing,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerScorePicture | LayerVeil,
         ScoresBackToMenu,      Arrival::BeginSequence, kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::UpWhileMoving},
    {ScoresBackToMenu,      Veil::Uncovers, nullptr, PlatePlace::Stays, TextPage::MenuPage,   ScreenPlace::Stays, kPage | LayerVeil,
         MenuTop,               Arrival::Enter,         kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    // Back from a game, the clock or the alarm setting.
    {ReturnCovering,        Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::MenuPage,   ScreenPlace::Menu,  LayerConsole | kPicture,
         ReturnUncovering,      Arrival::Enter,         kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    {ReturnUncovering,      Veil::Uncovers, "t5",    PlatePlace::Upper, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil,
         MenuTop,               Arrival::Enter,         kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    // The quit: the end logo with its tune, the picture "t2", then the end; a key shortens each wait.
    {QuitDone,              Veil::Still,    nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture,
         kNoMenuStep,           Arrival::Enter,         kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None},
    {QuitPictureShown,      Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture | LayerBackdrop,
         QuitDone,              Arrival::Enter,         kKeepCounter, Wait::Above, 100,  Skip::Hasten, kNoMenuStep,      200,          Sway::None},
    {QuitLogoSkipped,       Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, LayerScorePicture | LayerTextScreen | LayerBackdrop | LayerVeil,
         QuitDone,              Arrival::Enter,         kKeepCounter, Wait::Above, 100,  Skip::Hasten, kNoMenuStep,      200,          Sway::None},
    {QuitSkippedEarly,      Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil,
         QuitDone,              Arrival::Enter,         kKeepCounter, Wait::Above, 100,  Skip::Hasten, kNoMenuStep,      200,          Sway::None},
    {QuitPictureUncovering, Veil::Uncovers, "t2",    PlatePlace::Full,  TextPage::Stays,      ScreenPlace::Stays, kPicture | LayerBackdrop,
         QuitPictureShown,      Arrival::Enter,         0,            Wait::None, 0,     Skip::Cut,    QuitPictureShown, 200,          Sway::None},
    {QuitLogoShown,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, LayerScorePicture | LayerTextScreen | LayerBackdrop | LayerVeil,
         QuitPictureUncovering, Arrival::Enter,         kKeepCounter, Wait::Above, 80,   Skip::Hasten, QuitLogoSkipped,  200,          Sway::None},
    {QuitLogoUncovering,    Veil::Uncovers, nullptr, PlatePlace::Stays, TextPage::QuitStrip,  ScreenPlace::Quit,  LayerScorePicture | LayerTextScreen | LayerBackdrop | LayerVeil,
         QuitLogoShown,         Arrival::Enter,         0,            Wait::None, 0,     Skip::Cut,    QuitLogoSkipped,  200,          Sway::None},
    {QuitCovering,          Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil,
         QuitLogoUncovering,    Arrival::EndTune,       kKeepCounter, Wait::None, 0,     Skip::Hurry,  QuitSkippedEarly, kKeepCounter, Sway::None},
};

// With this row CMenu::EnterStep changes nothing but menuStep, and CMenu::Run does nothing at all:
// Veil::Still keeps MoveOn from being called, so next and arrival are not read, and Skip::None and
// Sway::None rule out the rest. The MenuTop in the first field does not bring the top level's keys
// to life, since Run compares menuStep itself and not the row's step. The menu therefore rests on
// such a step until something else sets menuStep, as Enter does. The values are positional and
// must follow the field order of MenuStage.
const MenuStage kUnknownStage =
    {MenuTop,               Veil::Still,    nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture,
         kNoMenuStep,           Arrival::Enter,         kKeepCounter, Wait::None, 0,     Skip::None,   kNoMenuStep,      kKeepCounter, Sway::None};
// clang-format on

} // namespace

// The parameter is a plain int32_t because CMenu::menuStep is one and may hold a number that no
// MenuStep names. The reference returned is to a constant that lives as long as the program, so a
// caller may hold it while the step changes. CMenu::Run depends on this: it keeps the row it began
// the tick with, and looks up a second one after the moves. When CreditsCovering arrives, the
// first reference still gives that row while the second gives Credits1Uncovering, whose
// Skip::Close can act in the same tick.
const MenuStage &MenuStageOf(int32_t step)
{
    // The step cannot serve as an index: the values run from -10 to 204 with gaps, and the quit
    // rows stand in neither rising nor falling order throughout. Searching by value lets rows be
    // moved freely, as long as no two share a step, since the first match wins and a later
    // duplicate would not be reached. Step 52, for example, passes over 0, 1, 2, 50 and 51 and
    // stops at the sixth row, HelpShown. A new MenuStep needs a row here, or its lookup ends in
    // the fallback.
    for (const MenuStage &stage : kMenuStages)
        if (stage.step == step)
            return stage;
    // Reached for a number between the groups, such as 3, and for kNoMenuStep, which has no row of
    // its own. Callers read the result without a check, so there must be a row to return on this
    // path too; falling off the end of the function would be undefined behaviour.
    return kUnknownStage;
}
