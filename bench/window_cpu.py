#!/usr/bin/env python3
"""CPU the game uses in its real window under Xvfb (openbox as window manager), from the process's own
accounting (utime + stime in /proc/PID/stat) over a period of seconds in each state: the menu, the clock at
rest, the window minimised, unmapped and covered, a game running by itself. Not a test: a measurement. The
game runs without the state file the end-to-end tests read (written every tick, it would be counted too); a
key script replayed in the window takes it through the states on a timetable instead.

    bench/window_cpu.py build/eggcatch [seconds]"""
import os
import shutil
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


# Ticks of 30 ms from the first one: the intro skipped, the menu for 18 s, the clock for 63 s, then Game A.
SCRIPT = "40\n1 RETURN\n600\n1 RETURN\n2100\n2 F1\n"


def measure_at(session, start, since, what, seconds):
    time.sleep(max(0.0, start + since - time.time()))
    start_cpu, begun = cpu_seconds(session.game.pid), time.time()
    time.sleep(seconds)
    used = cpu_seconds(session.game.pid) - start_cpu
    print("%-28s %5.1f %% of one core over %.1f s" % (what, 100.0 * used / (time.time() - begun), seconds))


def main():
    program, seconds = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    work = tempfile.mkdtemp(prefix="eggcatch-cpu-")
    session = Session(os.path.abspath(program), work)
    manager = subprocess.Popen(["openbox"], env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        os.chdir(work)
        with open("keys.txt", "w") as script:
            script.write(SCRIPT)
        session.start("--replay", "keys.txt")
        main_window = session.accept_device_dialog()
        start = time.time()
        measure_at(session, start, 6, "menu", seconds)
        measure_at(session, start, 27, "clock at rest", seconds)
        session.xdotool("windowminimize", "--sync", main_window)
        measure_at(session, start, 39, "clock, minimised", seconds)
        session.xdotool("windowactivate", "--sync", main_window)
        session.xdotool("windowunmap", "--sync", main_window)
        measure_at(session, start, 51, "clock, unmapped", seconds)
        session.xdotool("windowmap", "--sync", main_window)
        cover = subprocess.Popen(["xterm", "-fn", "fixed", "-geometry", "250x90+0+0"], env=session.env)
        measure_at(session, start, 63, "clock, covered", seconds)
        cover.terminate()
        cover.wait()
        measure_at(session, start, 86, "game A running by itself", seconds)
        if session.game.poll() is not None:
            print("the game ended early with %d" % session.game.returncode)
    finally:
        session.close()
        manager.terminate()
        manager.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
