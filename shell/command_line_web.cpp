// The page's command line: the page makes it from its address (web/eggcatch.html), so it holds only the few
// options of the game in its window that a page sets. A page has no one to read a usage text, and a parser for a
// whole command line would only lengthen its download; an option the page does not make is refused by name.
#include "shell/command_line.h"

#include "shell/clock_option.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool ParseSeed(const std::string &text, unsigned &seed)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || value > 4294967295ULL)
        return false;
    seed = static_cast<unsigned>(value);
    return true;
}

// One option with its value; false for an option the page does not make or a value the game cannot take.
bool TakeOption(const std::string &option, const std::string &value, GameAppOptions &game)
{
    if (option == "--state-out") {
        game.stateOutPath = value;
        return true;
    }
    if (option == "--replay") {
        game.replayPath = value;
        return true;
    }
    if (option == "--seed") {
        game.seedGiven = ParseSeed(value, game.seed);
        return game.seedGiven;
    }
    if (option == "--clock") {
        game.clockGiven = ParseClock(value, game.clock);
        return game.clockGiven;
    }
    return false;
}

} // namespace

bool ReadCommandLine(int argc, char **argv, CommandLine &line, int &status)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--skip-setup") {
            line.game.skipSetup = true;
            continue;
        }
        if (i + 1 >= argc || !TakeOption(option, argv[i + 1], line.game)) {
            // The page shows a line saying the program cannot start in words.
            std::fprintf(stderr, "eggcatch: cannot start with the page's option '%s' (unknown, or its value unfit)\n",
                         option.c_str());
            status = HeadlessUsage;
            return false;
        }
        ++i;
    }
    return true;
}
