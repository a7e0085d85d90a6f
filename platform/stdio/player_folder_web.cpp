// The player's folder in the browser: /eggcatch, where the page mounts its IndexedDB storage and reads it in
// before the program starts (web/storage.js). Files written there live in memory until handed on, so every save
// in the folder hands its file on; other files (the state for the page) stay in memory.
#include "platform/stdio/player_folder.h"

#include "platform/stdio/player_file.h"

extern "C" void eggcatch_keep_saved_file(const char *path); // web/library_eggcatch.js

namespace {

const char Folder[] = "/eggcatch";

} // namespace

std::string PlayerDataFolder(std::string &) { return Folder; }

void KeepSavedFile(const std::string &path)
{
    // IndexedDB knows the files by their absolute names.
    const std::string absolute = PlayerFilePath(path.c_str());
    if (absolute.compare(0, sizeof Folder - 1, Folder) == 0 && absolute.size() > sizeof Folder &&
        absolute[sizeof Folder - 1] == '/')
        eggcatch_keep_saved_file(absolute.c_str());
}
