// Device selection: the "Setup device" dialog's control ids; the dialog keeps its choice in setup.cfg
// (shell/setup_file.h).
#pragma once

#include "shell/setup_file.h"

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
