// The player's pictures folder on Linux, as the desktop names it in the freedesktop.org user folders
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), read as a file rather than through a shell.
#include "platform/shell32/shlobj.h"
#include "platform/shell32/user_dirs.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string UserDirsFile(const std::string &home)
{
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/')
        return std::string(configHome) + "/user-dirs.dirs";
    return home.empty() ? std::string() : home + "/.config/user-dirs.dirs";
}

} // namespace

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, LPSTR path)
{
    if (!path)
        return E_INVALIDARG;
    path[0] = '\0';
    if (folder != CSIDL_MYPICTURES)
        return E_INVALIDARG;
    const char *homeVariable = std::getenv("HOME");
    const std::string home = homeVariable && homeVariable[0] == '/' ? homeVariable : "";
    const std::string file = UserDirsFile(home);
    if (file.empty())
        return E_FAIL;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string pictures = UserDirFromConfig(text.str(), "XDG_PICTURES_DIR", home);
    struct stat info = {};
    if (pictures.empty() || pictures.size() >= MAX_PATH || stat(pictures.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return E_FAIL;
    std::memcpy(path, pictures.c_str(), pictures.size() + 1);
    return S_OK;
}
