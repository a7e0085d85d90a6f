// The player's folder in the browser: /eggcatch, where the page mounts its IndexedDB storage and reads it in
// before the program starts (web/storage.js). Files written there live in memory until handed on, so every save
// in the folder hands it on; other files (the state for the page) stay in memory.
#include "platform/stdio/player_folder.h"

#include <unistd.h>

extern "C" void eggcatch_keep_saved_files(); // web/library_eggcatch.js

namespace {

const char Folder[] = "/eggcatch";

bool InFolder(const std::string &path)
{
    if (path.compare(0, sizeof Folder - 1, Folder) == 0 && path.size() > sizeof Folder - 1 &&
        path[sizeof Folder - 1] == '/')
        return true;
    if (!path.empty() && path[0] == '/')
        return false;
    char cwd[256];
    return getcwd(cwd, sizeof cwd) && std::string(cwd) == Folder;
}

} // namespace

std::string PlayerDataFolder(std::string &) { return Folder; }

void KeepSavedFile(const std::string &path)
{
    if (InFolder(path))
        eggcatch_keep_saved_files();
}
