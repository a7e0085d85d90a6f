// The menu page on the text screen: six lines of menu art, the selected one from the highlight sheet,
// with the pictures of the current level and detail.
#include "game/menu.h"

#include "game/game.h"

namespace {

struct MenuArt {
    RECT rect;
    POINT to;
};

struct MenuPiece {
    MenuArt english;
    MenuArt czech;
};

// By MenuLine: start, level, detail, high scores, credits, help.
const MenuPiece kMenuLines[MenuLineCount] = {
    {{{0, 0, 91, 37}, {168, 0}}, {{0, 405, 91, 442}, {168, 0}}},
    {{{0, 36, 111, 73}, {168, 36}}, {{0, 441, 91, 478}, {168, 36}}},
    {{{0, 72, 121, 109}, {168, 72}}, {{0, 477, 121, 512}, {168, 72}}},
    {{{0, 108, 160, 145}, {168, 108}}, {{220, 108, 383, 145}, {168, 108}}},
    {{{0, 144, 116, 175}, {168, 144}}, {{220, 144, 333, 175}, {168, 144}}},
    {{{0, 175, 80, 200}, {168, 180}}, {{220, 175, 370, 200}, {168, 180}}},
};

// ORIGINAL, HARD, EXTREME.
const MenuPiece kLevelValues[3] = {
    {{{113, 36, 211, 73}, {281, 36}}, {{97, 441, 191, 478}, {265, 36}}},
    {{{216, 36, 281, 73}, {281, 36}}, {{200, 441, 271, 478}, {265, 36}}},
    {{{284, 36, 381, 73}, {281, 36}}, {{277, 441, 385, 478}, {265, 36}}},
};

// Low, high.
const MenuPiece kDetailValues[2] = {
    {{{193, 72, 235, 109}, {298, 72}}, {{229, 477, 296, 512}, {296, 72}}},
    {{{130, 72, 186, 109}, {298, 72}}, {{128, 477, 221, 512}, {296, 72}}},
};

} // namespace

void CMenu::DrawPage(CGame &game) const
{
    game.textScreen.Clear(Display2);
    const auto copy = [&](LcdSheet sheet, const MenuPiece &piece) {
        const MenuArt &art = game.language == 0 ? piece.english : piece.czech;
        game.textScreen.Copy(sheet, art.rect, art.to);
    };
    for (int line = 0; line < MenuLineCount; ++line) {
        const LcdSheet sheet = line == menuCursor ? Display3 : Display2;
        copy(sheet, kMenuLines[line]);
        // A value read from a hand-edited x05.dat outside its range shows no picture.
        if (line == LevelLine && game.level >= 0 && game.level < 3)
            copy(sheet, kLevelValues[game.level]);
        if (line == DetailLine && game.detail >= 0 && game.detail < 2)
            copy(sheet, kDetailValues[game.detail]);
    }
}
