// The program's command line: the game in its window (`eggcatch [options]`) or a run without a window
// (`eggcatch --headless [options]`), and --help and --version for both.
#pragma once

#include "shell/game_app.h"
#include "shell/headless_driver.h"

#include <string>

struct CommandLine {
    bool headless = false;
    // The headless run's options; the options both modes share (--workdir, --seed, --clock, --state-out) land
    // here too and are handed on to `game` for the window.
    HeadlessOptions run;
    GameAppOptions game;
};

// Reads the whole command line (argv[0] is the program). True when the program is to run; otherwise `status` is
// the exit status: 0 once --help or --version has been printed, 2 once a refused option has been named on
// standard error.
bool ReadCommandLine(int argc, char **argv, CommandLine &line, int &status);

// The options of a headless run alone, without the program's name (for tests); false with the reason in `error`.
bool ParseHeadlessOptions(int argc, char **argv, HeadlessOptions &options, std::string &error);
