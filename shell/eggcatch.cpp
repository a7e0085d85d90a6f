// The program entry: `eggcatch --headless ...` runs the game without a window on the null device.
#include "shell/headless_driver.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (strcmp(argv[i], "--headless") == 0)
            return HeadlessMain(argc, argv);
    fprintf(stderr, "usage: eggcatch --headless [options]\n");
    return 2;
}
