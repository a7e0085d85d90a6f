// Where the player reads of a problem with the game's own files while the game goes on: each target says it
// its own way (sdl/file_notice_desktop.cpp a message box over the window, sdl/file_notice_web.cpp the page's
// status line, as a box on the canvas would stop the game in a tab that may be in the background).
#pragma once

#include "platform/win32/win32_types.h"

void ShowFileNotice(HWND owner, const char *text);
