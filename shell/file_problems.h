// The player's file problems said, and the saves still owed tried a last time as the program ends.
#pragma once

#include "platform/win32/win32_types.h"

// Says every problem told since the last call: each on standard error, and all of them together in the window's
// notice (a message box, the page's status line) when there is a window.
void SayFileProblems(HWND window);
// Writes what the disk has not taken yet (high scores, settings, the alarm) and says on standard error what
// still fails. True when everything is saved.
bool SaveOwedAtEnd();
