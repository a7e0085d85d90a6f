// The egg game, as a sub-machine of the game: a game started, the Play handler (beats, catches, misses, hare,
// speed, bonus), the GameOver handler and the self-running demo the clock shows; game/egg_game.cpp.
#pragma once

#include <cstdint>

class CGame;

enum GameKind : int32_t { GameA = 0, GameB = 1 };

class CEggGame {
public:
    // A new game of the kind at the current level, from the clock or a game over.
    void NewGame(CGame &game, GameKind kind);
    void RunPlay(CGame &game);
    void RunGameOver(CGame &game);
    // The wolf at the position the wolf keys point to, or at a given one.
    void PlaceWolf(CGame &game);
    void ShowWolf(CGame &game, int32_t position);
    // The hare that now and then looks out, in a game and in the clock.
    void RunHare(CGame &game);
    // The clock's demo: the wolf jumps every 50 ticks, the eggs roll without a catch.
    void DemoWolf(CGame &game);
    void DemoStep(CGame &game);

    int32_t playPhase = 0;
    int32_t wolfPos = 0;
    GameKind gameKind = GameA;
    int32_t stepTicks = 17;
    int32_t score = 0;
    int32_t eggsInPlay = 0;
    int32_t misses = 0;
    int32_t maxEggs = 1;
    int32_t chuteCursor = 0;
    int32_t hareTimer = 0;
    uint8_t goodPending = 0;
    uint8_t spawnPending[4] = {};
    uint8_t halfMiss = 0;
    int32_t bonusPlays = 0;
    int32_t bonusBlinkTicks = 0;
};
