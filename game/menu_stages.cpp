// The table of the menu's stages.
#include "game/menu_stages.h"

namespace {

// Describes each menu step as one row of plain data and finds that row by its step value. Nothing
// here acts: CGame::ShownLayers takes the layers from the current row, and the other columns say
// what changes as a stage begins. A covering stage such as HelpCovering keeps the old page under
// the veil, and the uncovering stage after it brings the new picture. What a sequence replaces,
// its way back has to restore: ScoresBackToMenu rewrites the menu page, while HelpBackToMenu puts
// back only the plate's picture and place.
constexpr StageLayers kPage = LayerTextScreen | LayerPlate | LayerBackdrop;
// Both sets must stay constexpr, because OR yields an int and a braced row accepts that for its
// uint8_t layers only as a constant that fits. This one leaves out the text screen (8 + 32 = 40),
// so ReturnCovering can write the menu page and move the screen unseen before ReturnUncovering
// shows them through kPage.
constexpr StageLayers kPicture = LayerPlate | LayerVeil;

// clang-format off
const MenuStage kMenuStages[] = {
    // step                  veil            plate picture  place               text page             screen               layers
    {MenuTop,               Veil::Still,    nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage},
    {StartCovering,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil},
    {StartUncovering,       Veil::Uncovers, nullptr, PlatePlace::Full,  TextPage::NamePrompt, ScreenPlace::Name,  LayerConsole | kPicture},
    {HelpCovering,          Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil},
    {HelpUncovering,        Veil::Uncovers, "help",  PlatePlace::Help,  TextPage::Stays,      ScreenPlace::Stays, kPicture | LayerBackdrop},
    {HelpShown,             Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture | LayerBackdrop},
    {HelpBackToMenu,        Veil::Uncovers, "t5",    PlatePlace::Upper, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil},
    {CreditsCovering,       Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil},
    {Credits1Uncovering,    Veil::Uncovers, "1CR",   PlatePlace::Full,  TextPage::Stays,      ScreenPlace::Stays, kPicture},
    {Credits1Shown,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture},
    {Credits2Uncovering,    Veil::Uncovers, "2CR",   PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture},
    {Credits2Shown,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture},
    {Credits3Uncovering,    Veil::Uncovers, "3CR",   PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture},
    {Credits3Shown,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture},
    {CreditsBackToMenu,     Veil::Uncovers, "t5",    PlatePlace::Upper, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil},
    {ScoresCovering,        Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil},
    {ScoresUncovering,      Veil::Uncovers, nullptr, PlatePlace::Stays, TextPage::HighScores, ScreenPlace::Stays, kPage | LayerScorePicture | LayerVeil},
    {ScoresShown,           Veil::Still,    nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerScorePicture | LayerVeil},
    {ScoresClosing,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerScorePicture | LayerVeil},
    {ScoresBackToMenu,      Veil::Uncovers, nullptr, PlatePlace::Stays, TextPage::MenuPage,   ScreenPlace::Stays, kPage | LayerVeil},
    {ReturnCovering,        Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::MenuPage,   ScreenPlace::Menu,  LayerConsole | kPicture},
    {ReturnUncovering,      Veil::Uncovers, "t5",    PlatePlace::Upper, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil},
    {QuitDone,              Veil::Still,    nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture},
    {QuitPictureShown,      Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPicture | LayerBackdrop},
    {QuitLogoSkipped,       Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, LayerScorePicture | LayerTextScreen | LayerBackdrop | LayerVeil},
    {QuitSkippedEarly,      Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil},
    {QuitPictureUncovering, Veil::Uncovers, "t2",    PlatePlace::Full,  TextPage::Stays,      ScreenPlace::Stays, kPicture | LayerBackdrop},
    {QuitLogoShown,         Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, LayerScorePicture | LayerTextScreen | LayerBackdrop | LayerVeil},
    {QuitLogoUncovering,    Veil::Uncovers, nullptr, PlatePlace::Stays, TextPage::QuitStrip,  ScreenPlace::Quit,  LayerScorePicture | LayerTextScreen | LayerBackdrop | LayerVeil},
    {QuitCovering,          Veil::Covers,   nullptr, PlatePlace::Stays, TextPage::Stays,      ScreenPlace::Stays, kPage | LayerVeil},
};
// clang-format on

const MenuStage kUnknownStage = {MenuTop,         Veil::Still,        nullptr, PlatePlace::Stays,
                                 TextPage::Stays, ScreenPlace::Stays, kPicture};

} // namespace

// Takes a plain int32_t rather than a MenuStep, so a value that names no stage is valid input. The
// reference is to a constant row that lasts as long as the program, so callers may keep it.
const MenuStage &MenuStageOf(int32_t step)
{
    // Steps run from -10 to 204 with wide gaps, so they cannot index the table. The first match
    // wins, which makes a second row for the same step dead: step 52 stops at the sixth row,
    // HelpShown.
    for (const MenuStage &stage : kMenuStages)
        if (stage.step == step)
            return stage;
    // This row also carries MenuTop as its step, so a caller cannot tell a failed lookup by that
    // field. Step 7, for example, comes back as MenuTop but with layers 40, not the 28 of the real
    // top row.
    return kUnknownStage;
}
