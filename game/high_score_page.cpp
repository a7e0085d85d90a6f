// The menu's high-score page: the Game A and Game B tables of the current level side by side.
#include "game/menu.h"

#include "game/game.h"

#include "game/score_table.h"

void CMenu::DrawHighScorePage(CGame &game)
{
    game.textScreen.Clear(Display2);
    game.textScreen.Write(40, 20, "IGRA A");
    game.textScreen.Write(306, 20, "IGRA B");

    struct Column {
        int32_t kind;
        int nameX, scoreX;
    };
    for (const Column &column : {Column{GameA, 40, 180}, Column{GameB, 306, 446}}) {
        const CScoreTable *table = game.ScoreTableOf(game.level, column.kind);
        if (!table)
            continue;
        for (int i = 0; i < table->count; ++i) {
            const int y = 70 + 30 * i;
            game.textScreen.Write(column.nameX, y, table->entries[i].name.c_str());
            game.textScreen.Write(column.scoreX, y, table->ScoreText(i).c_str());
        }
    }
}
