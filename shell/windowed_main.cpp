// The windowed game: the working folder, then the application's open and loop.
#include "shell/windowed_main.h"

#include "platform/dxerr8/dxerr8.h"
#include "platform/signals/end_request.h"
#include "platform/stdio/player_folder.h"
#include "platform/stdio/work_folder.h"
#include "shell/file_problems.h"
#include "shell/game_app.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A path given on the command line names a file relative to where the player started the game.
std::string Absolute(const std::string &path)
{
    if (path.empty() || path[0] == '/')
        return path;
    const std::string cwd = WorkingFolder();
    if (cwd.empty())
        return path;
    return cwd + "/" + path;
}

} // namespace

int RunWindowed(const std::string &workDir, GameAppOptions options)
{
    // Paths on the command line name files relative to where the player started the game.
    for (std::string *path : {&options.recordPath, &options.replayPath, &options.stateOutPath})
        *path = Absolute(*path);
    std::string folder = workDir;
    std::string why;
    if (folder.empty())
        folder = PlayerDataFolder(why);
    if (folder.empty() || !EnterFolder(folder)) {
        if (!folder.empty())
            why = std::string("cannot work in '") + folder + "': " + std::strerror(errno);
        std::fprintf(stderr, "eggcatch: %s\n", why.c_str());
        return 1;
    }
    // A hang-up, kill's signal, Ctrl+C or the console's close ends the game as quitting does, with its saves.
    CatchEndRequests();

    // Traces that ask for a box show the system's message box.
    DXTraceSetMessageBoxHandler(
        [](const char *caption, const char *text) { MessageBox(nullptr, text, caption, MB_ICONERROR | MB_OK); });
    CGameApp app(options);
    std::string error;
    if (!app.LoadReplay(error)) {
        std::fprintf(stderr, "eggcatch: %s\n", error.c_str());
        return 2;
    }
    const HRESULT opened = app.Open(nullptr);
    if (FAILED(opened)) {
        // The message box has told the player where a display exists; standard error says why in any case.
        const char *reason = Direct3DFailureReason();
        std::fprintf(stderr, "eggcatch: the game cannot start (error 0x%08X)%s%s\n", static_cast<unsigned>(opened),
                     *reason ? ": " : "", reason);
        return 1;
    }
    // A backend passed over on the way to the one that draws is named, with what it lacked.
    if (const char *refused = Direct3DFailureReason(); *refused)
        std::fprintf(stderr, "eggcatch: %s; drawing with %s\n", refused, D3DChosenBackend().title);
    int code = app.MessageLoop();
    if (!app.SaveRecording())
        std::fprintf(stderr, "eggcatch: --record: the recording could not be written\n");
    if (!SaveOwedAtEnd() && code == 0)
        code = 1;
    EndRequestServed();
    return code;
}
