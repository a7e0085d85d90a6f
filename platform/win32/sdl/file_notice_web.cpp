// A file problem in the browser: the page's status line (web/library_eggcatch.js).
#include "platform/win32/file_notice.h"

extern "C" void eggcatch_show_file_notice(const char *text);

void ShowFileNotice(HWND, const char *text) { eggcatch_show_file_notice(text); }
