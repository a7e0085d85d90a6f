// The player's pictures folder on Windows: Pictures in the user's profile, where the system keeps it unless the
// player moved it.
#include "platform/shell32/shlobj.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path)
{
    if (!path)
        return E_INVALIDARG;
    path[0] = '\0';
    if (folder != CSIDL_MYPICTURES)
        return E_INVALIDARG;
    const char *profile = std::getenv("USERPROFILE");
    if (!profile || !profile[0])
        return E_FAIL;
    const std::string pictures = std::string(profile) + "\\Pictures";
    struct stat info = {};
    if (pictures.size() >= MAX_PATH || stat(pictures.c_str(), &info) != 0 || !(info.st_mode & S_IFDIR))
        return E_FAIL;
    std::memcpy(path, pictures.c_str(), pictures.size() + 1);
    return S_OK;
}
