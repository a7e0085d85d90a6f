// The shell's folder lookup, as far as the program asks for one: where the player keeps pictures.
#pragma once

#include "platform/win32/win32_types.h"

#define CSIDL_MYPICTURES 0x0027
#define SHGFP_TYPE_CURRENT 0

// Writes the folder's path (at most MAX_PATH characters with the terminating zero) to path. E_FAIL when the
// player has no such folder or it does not exist; E_INVALIDARG for a folder the program does not ask for.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
