// The program entry: `eggcatch` starts the game in its window; `eggcatch --headless ...` runs it without a window
// on the null device.
#include "shell/headless_driver.h"
#include "shell/windowed_main.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (strcmp(argv[i], "--headless") == 0)
            return HeadlessMain(argc, argv);
    return WindowedMain(argc, argv);
}
