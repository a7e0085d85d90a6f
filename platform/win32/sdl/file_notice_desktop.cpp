// A file problem on the desktop: a warning box over the game's window.
#include "platform/win32/file_notice.h"

#include "platform/win32/win32_ui.h"

void ShowFileNotice(HWND owner, const char *text) { MessageBoxA(owner, text, "Eggcatch!3D", MB_OK | MB_ICONWARNING); }
