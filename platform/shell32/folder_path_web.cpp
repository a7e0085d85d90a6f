// The browser has no pictures folder of the player's: pictures stay with the game's own files.
#include "platform/shell32/shlobj.h"

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path)
{
    if (!path)
        return E_INVALIDARG;
    path[0] = '\0';
    return folder == CSIDL_MYPICTURES ? E_FAIL : E_INVALIDARG;
}
