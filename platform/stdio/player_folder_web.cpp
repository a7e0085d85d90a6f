// The player's folder in the browser: /eggcatch, the page's IndexedDB storage mounted there and read in before
// the program starts (shell/web/storage.js). Files written there live in memory until handed on, so every save
// hands the folder on.
#include "platform/stdio/player_folder.h"

#include <emscripten.h>

std::string PlayerDataFolder()
{
    return "/eggcatch";
}

void KeepSavedFiles()
{
    EM_ASM(eggcatchKeepSavedFiles());
}
