// The game's twelve sounds as the tests know them: name passed by the sound set, stored resource name,
// data bytes. Index order.
#pragma once

#include <cstddef>

struct GameSound {
    const char *name;
    const char *resource;
    size_t dataBytes;
};

const GameSound kGameSounds[] = {
    {"Uvod", "UVOD", 64130},   {"v1", "V1", 370},
    {"v2", "V2", 450},         {"v3", "V3", 296},
    {"v4", "V4", 310},         {"Zaver", "ZAVER", 64298},
    {"Good", "GOOD", 1754},    {"Bad", "BAD", 2640},
    {"Koheu", "KOHEU", 11326}, {"Bad_chic", "BAD_CHIC", 33698},
    {"Budik", "BUDIK", 15904}, {"H200", "H200", 13102},
};
