// The program entry: `eggcatch` starts the game in its window; `eggcatch --headless ...` runs it without a window
// on the null device.
#include "shell/command_line.h"
#include "shell/windowed_main.h"

int main(int argc, char **argv)
{
    CommandLine line;
    int status = 0;
    if (!ReadCommandLine(argc, argv, line, status))
        return status;
    return line.headless ? RunHeadless(line.run) : RunWindowed(line.run.workDir, line.game);
}
