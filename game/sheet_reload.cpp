// Fresh LCD sheets for a new game: the harder levels ask for the damaged glass, and every figure fades out.
#include "game/game.h"

void CGame::ReloadSheets()
{
    ++sheetLoads;
    damagedGlass = level > LevelOriginal;
    lcd->AllOff();
}
