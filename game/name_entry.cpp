// Typing the name of a high score: one character per press, letters and digits by key position, up to six.
#include "game/name_entry.h"

#include "game/game.h"
#include "game/score_table.h"
#include "platform/dinput8/dinput8_keys.h"

#include <cstring>

namespace {

struct NameKey {
    uint8_t code;
    char character;
};

// Taken in this order when several are held, so the earlier key wins.
constexpr NameKey kNameKeys[] = {
    {DIK_A, 'A'}, {DIK_B, 'B'}, {DIK_C, 'C'}, {DIK_D, 'D'}, {DIK_E, 'E'}, {DIK_F, 'F'}, {DIK_G, 'G'}, {DIK_H, 'H'},
    {DIK_I, 'I'}, {DIK_J, 'J'}, {DIK_K, 'K'}, {DIK_L, 'L'}, {DIK_M, 'M'}, {DIK_N, 'N'}, {DIK_O, 'O'}, {DIK_P, 'P'},
    {DIK_Q, 'Q'}, {DIK_R, 'R'}, {DIK_S, 'S'}, {DIK_T, 'T'}, {DIK_U, 'U'}, {DIK_V, 'V'}, {DIK_W, 'W'}, {DIK_X, 'X'},
    {DIK_Y, 'Y'}, {DIK_Z, 'Z'}, {DIK_0, '0'}, {DIK_1, '1'}, {DIK_2, '2'}, {DIK_3, '3'}, {DIK_4, '4'}, {DIK_5, '5'},
    {DIK_6, '6'}, {DIK_7, '7'}, {DIK_8, '8'}, {DIK_9, '9'},
};

} // namespace

// The sheets have accented letters only in lower case, hence the lower-case é in the Czech prompt.
const char *const kNamePrompt[2] = {"ENTER YOUR NAME: ", "ZADEJ SV\xE9 JM\xE9NO: "};

void CNameEntry::Run(CGame &game)
{
    if (game.KeyHeld(DIK_ESCAPE) || game.KeyHeld(DIK_RETURN)) {
        if (playerName[0] == '\0')
            std::strcpy(playerName, "<>");
        if (CScoreTable *table = game.ScoreTableOf(game.level, game.eggGame.gameKind))
            table->Insert(playerName, game.eggGame.score);
        game.gameState = GameOver;
    }

    bool anyHeld = false;
    for (int k = 0; k < CGame::KeyCount && !anyHeld; ++k)
        anyHeld = game.keys[k] != 0;
    if (!anyHeld)
        nameKeyLatch = 0;

    for (const NameKey &key : kNameKeys) {
        if (!nameKeyLatch && playerNameLength >= 0 && playerNameLength < MaxNameLength && game.KeyHeld(key.code)) {
            nameKeyLatch = 1;
            playerName[playerNameLength++] = key.character;
            playerName[playerNameLength] = '\0';
        }
    }
    if (!nameKeyLatch && playerNameLength > 0 && playerNameLength <= MaxNameLength && game.KeyHeld(DIK_BACK)) {
        nameKeyLatch = 1;
        playerName[--playerNameLength] = '\0';
    }

    game.textScreen.Clear(Display3);
    game.textScreen.WriteHighlighted(100, 190, kNamePrompt[game.language != 0]);
    game.textScreen.WriteHighlighted(360, 190, playerName);
}
