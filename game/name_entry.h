// Name entry, as a sub-machine of the game: the name of a high score typed one character per press, and the
// prompt it shares with the menu that starts a game.
#pragma once

#include <cstdint>

class CGame;

// English, Czech (code page 1250).
extern const char *const kNamePrompt[2];

class CNameEntry {
public:
    enum { MaxNameLength = 6 };

    // An empty name, as a game over that qualifies for the table begins it.
    void Begin()
    {
        playerName[0] = '\0';
        playerNameLength = 0;
    }
    // One tick of the NameEntry state: the characters typed, the confirmation into the score table, the prompt.
    void Run(CGame &game);

    int32_t nameKeyLatch = 0;
    char playerName[12] = {};
    int32_t playerNameLength = 0;
};
