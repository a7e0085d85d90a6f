// Program entry for the windowed game: options, the working folder, then the application's open and loop.
#include "shell/windowed_main.h"

#include "platform/dxerr8/dxerr8.h"
#include "platform/stdio/player_folder.h"
#include "shell/game_app.h"
#include "shell/headless_driver.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

const char Usage[] = "usage: eggcatch [--workdir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--record FILE] "
                     "[--replay FILE] [--state-out FILE]\n       eggcatch --headless [options]\n"
                     "environment: EGGCATCH_SCORE_MAIL_TO=ADDRESS sends the score mail there when the game ends "
                     "(none is sent without it); EGGCATCH_SENDMAIL=PROGRAM submits it instead of sendmail";

// A path given on the command line names a file relative to where the player started the game.
std::string Absolute(const std::string &path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof(cwd)))
        return path;
    return std::string(cwd) + "/" + path;
}

} // namespace

int WindowedMain(int argc, char **argv)
{
    GameAppOptions options;
    std::vector<char *> shared; // the options the headless run understands in the same way
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--record" && hasValue) {
            options.recordPath = Absolute(argv[++i]);
        } else if (option == "--replay" && hasValue) {
            options.replayPath = Absolute(argv[++i]);
        } else if (option == "--state-out" && hasValue) {
            options.stateOutPath = Absolute(argv[++i]);
        } else if ((option == "--workdir" || option == "--seed" || option == "--clock") && hasValue) {
            shared.push_back(argv[i]);
            shared.push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "eggcatch: %s: unknown option or missing value\n%s\n", argv[i], Usage);
            return 2;
        }
    }
    HeadlessOptions common;
    std::string error;
    if (!ParseHeadlessOptions(static_cast<int>(shared.size()), shared.data(), common, error)) {
        std::fprintf(stderr, "eggcatch: %s\n%s\n", error.c_str(), Usage);
        return 2;
    }
    options.seedGiven = common.seedGiven;
    options.seed = common.seed;
    options.clockGiven = common.clockGiven;
    options.clock = common.clock;

    const std::string folder = common.workDir.empty() ? PlayerDataFolder() : common.workDir;
    if (folder.empty() || chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "eggcatch: cannot work in '%s': %s\n", folder.c_str(),
                     folder.empty() ? "no data folder (set XDG_DATA_HOME or HOME)" : std::strerror(errno));
        return 1;
    }

    // Traces that ask for a box show the system's message box.
    DXTraceSetMessageBoxHandler([](const char *caption, const char *text) {
        MessageBox(nullptr, text, caption, MB_ICONERROR | MB_OK);
    });
    CGameApp app(options);
    g_app = &app;
    if (!app.LoadReplay(error)) {
        std::fprintf(stderr, "eggcatch: %s\n", error.c_str());
        return 2;
    }
    if (FAILED(app.Open(nullptr)))
        return 0;
    const int code = app.MessageLoop();
    if (!app.SaveRecording())
        std::fprintf(stderr, "eggcatch: --record: the recording could not be written\n");
    g_app = nullptr;
    return code;
}
