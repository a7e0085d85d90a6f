#!/usr/bin/env python3
"""CPU the game uses in its real window under Xvfb (openbox as window manager), from the process's own
accounting (utime + stime in /proc/PID/stat) over a period of seconds in each state: the menu, the clock at
rest, the window minimised, unmapped and covered, a game running by itself. Not a test: a measurement. The game runs
as a player starts it, without the state file the end-to-end tests read (written every tick, it would be
counted too), so the states are reached by keys and generous waits.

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


def measure(session, what, seconds):
    time.sleep(2.0)
    start_cpu, start = cpu_seconds(session.game.pid), time.time()
    time.sleep(seconds)
    used = cpu_seconds(session.game.pid) - start_cpu
    print("%-28s %5.1f %% of one core over %.1f s" % (what, 100.0 * used / (time.time() - start), seconds))


def main():
    program, seconds = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    work = tempfile.mkdtemp(prefix="eggcatch-cpu-")
    session = Session(os.path.abspath(program), work)
    manager = subprocess.Popen(["openbox"], env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        os.chdir(work)
        session.start()
        main_window = session.accept_device_dialog()
        time.sleep(2.0)
        session.press(main_window, "Escape")
        time.sleep(4.0)
        measure(session, "menu", seconds)
        session.press(main_window, "Return")
        time.sleep(6.0)
        measure(session, "clock at rest", seconds)
        session.xdotool("windowminimize", "--sync", main_window)
        measure(session, "clock, minimised", seconds)
        session.xdotool("windowactivate", "--sync", main_window)
        session.xdotool("windowunmap", "--sync", main_window)
        measure(session, "clock, unmapped", seconds)
        session.xdotool("windowmap", "--sync", main_window)
        cover = subprocess.Popen(["xterm", "-geometry", "250x90+0+0"], env=session.env)
        time.sleep(1.0)
        measure(session, "clock, covered", seconds)
        cover.terminate()
        cover.wait()
        time.sleep(1.0)
        session.press(main_window, "F1")
        measure(session, "game A running by itself", seconds)
    finally:
        session.close()
        manager.terminate()
        manager.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
