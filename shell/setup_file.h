// setup.cfg, the device dialog's settings file: adapter, device, mode, window choice, language and score mail,
// six numbers on one line.
#pragma once

#include <cstdint>

extern const char kSetupFileName[];

struct SetupChoice {
    int adapter;
    int device;
    int mode;
    int windowed;
    int language;     // 0 English, 1 Czech
    int scoreMailOff; // 0 send the score mail, 1 do not
};

// How many of the six numbers the file gave (0 when it cannot be opened); the rest of the choice is untouched.
int ReadSetupFile(const char *path, SetupChoice *choice);
// Replaces the file as a whole; false when it could not be written.
bool WriteSetupFile(const char *path, const SetupChoice &choice);
// The two game settings, positions 5 and 6; each is taken only when it is 0 or 1.
void ReadSetupGameSettings(const char *path, int32_t *language, int32_t *mailOff);
