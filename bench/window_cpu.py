#!/usr/bin/env python3
"""CPU the game uses in its real window under Xvfb (openbox as window manager), from the process's own
accounting (utime + stime in /proc/PID/stat) over a period of seconds in each state, and the frames it shows a
second there: the menu, the clock at rest, the window minimised, unmapped and covered, a game running by
itself, and the clock at EXTREME, where the console wobbles every tick; first, beside them, a bare frame (clear,
one textured quad, swap) drawn at the tick rate in a window of the game's size, by bench/gl_frame_bench, which
is what the menu and the EXTREME clock, redrawn every tick, are set against. Not a test: a measurement. The game
runs without the state file the end-to-end tests read (written every tick, it would be counted too); a key
script replayed in the window takes it through the states on a timetable instead. Frames are counted by a
small library preloaded into the game, in a shared page: whole frames as SDL_GL_SwapWindow's calls, and the
calls of glXCopySubBufferMESA, which shows a rectangle of the window (the game finds it through
SDL_GL_GetProcAddress, which the library answers with a counting one): a game drawing straight into the window
shows its whole frames that way too, as copies from the window's corner, where the rectangles of the LCD and of
the menu's swaying plate never lie.

    bench/window_cpu.py build/eggcatch [seconds [build/bench/gl_frame_bench]]"""
import json
import mmap
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from windowed_game import Session  # noqa: E402


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


# Ticks of 30 ms from the first one: the intro skipped, the menu for 18 s, the clock for 63 s, Game A for 22 s;
# then back to the menu by Esc, EXTREME chosen on the level line, and its clock.
SCRIPT = ("40\n1 RETURN\n600\n1 RETURN\n2100\n2 F1\n730\n1 ESCAPE\n200\n1 DOWN\n5\n1 RIGHT\n5\n1 RIGHT\n5\n"
          "1 UP\n5\n1 RETURN\n")

# Counts the swaps the game makes in the first word of the file named by EGGCATCH_SWAP_COUNT.
SWAP_COUNTER = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
static volatile unsigned long *count;
static void (*copySubBuffer)(void *, unsigned long, int, int, int, int);
static void Open(void)
{
    if (count)
        return;
    int fd = open(getenv("EGGCATCH_SWAP_COUNT"), O_RDWR);
    count = mmap(0, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
}
void SDL_GL_SwapWindow(void *window)
{
    static void (*swap)(void *);
    if (!swap)
        swap = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    Open();
    ++count[0];
    swap(window);
}
static void CountedCopySubBuffer(void *display, unsigned long drawable, int x, int y, int width, int height)
{
    Open();
    ++count[x == 0 && y == 0 ? 0 : 1];
    copySubBuffer(display, drawable, x, y, width, height);
}
void *SDL_GL_GetProcAddress(const char *name)
{
    static void *(*find)(const char *);
    if (!find)
        find = (void *(*)(const char *))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
    void *found = find(name);
    if (found && strcmp(name, "glXCopySubBufferMESA") == 0) {
        copySubBuffer = (void (*)(void *, unsigned long, int, int, int, int))found;
        return (void *)CountedCopySubBuffer;
    }
    return found;
}
"""


def swap_counter(work):
    source, library, counts = (os.path.join(work, name) for name in ("swaps.c", "swaps.so", "swaps"))
    with open(source, "w") as out:
        out.write(SWAP_COUNTER)
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", library, source, "-ldl"], check=True)
    with open(counts, "wb") as out:
        out.write(bytes(4096))
    return library, counts


def swaps(page):
    """Whole frames and rectangle frames (the LCD's, the swaying plate's) shown so far."""
    return struct.unpack_from("=QQ", page, 0)


def measure_at(session, page, start, since, what, seconds):
    time.sleep(max(0.0, start + since - time.time()))
    start_cpu, start_swaps, begun = cpu_seconds(session.game.pid), swaps(page), time.time()
    time.sleep(seconds)
    used, spent = cpu_seconds(session.game.pid) - start_cpu, time.time() - begun
    whole, part = (now - then for now, then in zip(swaps(page), start_swaps))
    print("%-28s %5.1f %% of one core, %5.1f whole frames and %5.1f rectangle frames a second, over %.1f s" %
          (what, 100.0 * used / spent, whole / spent, part / spent, seconds))


def measure_bare_frame(session, bench):
    """The bare frame 33.3 times a second in a window of the game's size, by the frame bench."""
    if not os.path.exists(bench):
        print("%-28s not measured: no %s" % ("bare frame at tick rate", bench))
        return
    run = subprocess.run([bench, "--benchmark_filter=BareWindowAtTickRate", "--benchmark_format=json"],
                         env=dict(session.env, SDL_VIDEODRIVER="x11"), capture_output=True, text=True)
    runs = [b for b in json.loads(run.stdout)["benchmarks"] if "share_of_a_core" in b] if run.returncode == 0 else []
    if not runs:
        print("%-28s not measured: %s" % ("bare frame at tick rate", run.stderr.strip()[-200:]))
        return
    wall = runs[0]["real_time"] * runs[0]["iterations"] / 1000.0
    print("%-28s %5.1f %% of one core, %5.1f whole frames a second, over %.1f s" %
          ("bare frame at tick rate", 100.0 * runs[0]["share_of_a_core"], 1000.0 / runs[0]["real_time"], wall))


def main():
    program, seconds = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    bench = sys.argv[3] if len(sys.argv) > 3 else os.path.join(os.path.dirname(os.path.abspath(program)), "bench",
                                                               "gl_frame_bench")
    work = tempfile.mkdtemp(prefix="eggcatch-cpu-")
    session = Session(os.path.abspath(program), work)
    library, counts = swap_counter(work)
    session.env.update(LD_PRELOAD=library, EGGCATCH_SWAP_COUNT=counts)
    counts_file = open(counts, "r+b")
    page = mmap.mmap(counts_file.fileno(), 4096)
    try:
        session.start_window_manager()
        measure_bare_frame(session, bench)
        os.chdir(work)
        with open("keys.txt", "w") as script:
            script.write(SCRIPT)
        session.start("--replay", "keys.txt")
        main_window = session.accept_device_dialog()
        start = time.time()
        measure_at(session, page, start, 6, "menu", seconds)
        measure_at(session, page, start, 27, "clock at rest", seconds)
        session.xdotool("windowminimize", "--sync", main_window)
        measure_at(session, page, start, 39, "clock, minimised", seconds)
        session.xdotool("windowactivate", "--sync", main_window)
        session.xdotool("windowunmap", "--sync", main_window)
        measure_at(session, page, start, 51, "clock, unmapped", seconds)
        session.xdotool("windowmap", "--sync", main_window)
        cover = subprocess.Popen(["xmessage", "-geometry", "1280x1024+0+0", "covering"], env=session.env)
        measure_at(session, page, start, 63, "clock, covered", seconds)
        cover.terminate()
        cover.wait()
        measure_at(session, page, start, 86, "game A running by itself", seconds)
        measure_at(session, page, start, 117, "clock at EXTREME", seconds)
        if session.game.poll() is not None:
            print("the game ended early with %d" % session.game.returncode)
    finally:
        session.close()
        page.close()
        counts_file.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
