// The player's folder on Linux: $XDG_DATA_HOME/eggcatch, else ~/.local/share/eggcatch. A save is lasting as
// soon as its rename is on disk, so nothing more is done after it.
#include "platform/stdio/player_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

bool MakeFolders(const std::string &path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

} // namespace

std::string PlayerDataFolder(std::string &why)
{
    std::string base;
    const char *dataHome = std::getenv("XDG_DATA_HOME");
    const char *home = std::getenv("HOME");
    if (dataHome && dataHome[0] == '/')
        base = dataHome;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.local/share";
    else {
        why = "no data folder (set XDG_DATA_HOME or HOME to an absolute path)";
        return std::string();
    }
    std::string folder = base + "/eggcatch";
    if (MakeFolders(folder))
        return folder;
    why = "the data folder '" + folder + "' cannot be made: " + std::strerror(errno);
    return std::string();
}

void KeepSavedFile(const std::string &) {}
