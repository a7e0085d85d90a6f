// The player's folder on Windows: eggcatch in the roaming application-data folder (%APPDATA%), the place SDL's
// SDL_GetPrefPath gives too; asked in the ANSI code page, the one the C library's file calls take. A save is
// lasting once its replacing move is written through, so nothing more is done after it.
#include "platform/stdio/player_folder.h"

#include <windows.h>
#include <shlobj.h>

std::string PlayerDataFolder(std::string &why)
{
    char base[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, base) != S_OK) {
        why = "no application-data folder (%APPDATA%)";
        return std::string();
    }
    const std::string folder = std::string(base) + "\\eggcatch";
    if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        why = "the data folder '" + folder + "' cannot be made (error " + std::to_string(GetLastError()) + ")";
        return std::string();
    }
    return folder;
}

void KeepSavedFile(const std::string &) {}
