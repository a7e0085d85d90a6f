// Device selection: the "Setup device" dialog's control ids and the settings file setup.cfg it keeps
// (adapter, device, mode, window choice, language, score mail), six numbers on one line.
#pragma once

#include <cstdint>

enum {
    IDC_DEVICE_COMBO = 1000,
    IDC_ADAPTER_COMBO = 1002,
    IDC_FULLSCREENMODES_COMBO = 1003,
    IDC_MULTISAMPLE_COMBO = 1005,
    IDC_WINDOW = 1016,
    IDC_LANGUAGE_EN = 1017,
    IDC_FULLSCREEN = 1018,
    IDC_LANGUAGE_CZ = 1019,
    IDC_SCORE_MAIL_YES = 1020,
    IDC_SCORE_MAIL_NO = 1021
};

extern const char SetupFileName[];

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
