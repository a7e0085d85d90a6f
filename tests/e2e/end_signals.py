#!/usr/bin/env python3
"""A hang-up (a closed terminal, a log-off) and Ctrl+C end the windowed game as quitting does: the alarm set in
the window is in x04.dat afterwards, which only the game's end writes, and the status is 0."""
import os
import signal
import subprocess
import sys
import time

import windowed_game
from windowed_game import Failure, Session


def run(program, work):
    for number in (signal.SIGHUP, signal.SIGINT):
        name = signal.Signals(number).name
        folder = os.path.join(work, name)
        os.makedirs(folder)
        session = Session(program, folder)
        try:
            session.start("--seed", "5", "--state-out", session.state_path)
            main = session.accept_device_dialog()
            windowed_game.reach_clock(session, lambda: session.press(main, "Escape"), "Escape",
                                      lambda: session.press(main, "Return"))
            session.press_until(main, "F4", "the alarm setting", lambda s: s["gameState"] == 4)
            minute = session.state()["alarmMinute"]
            session.press_until(main, "k", "the alarm's minute moved", lambda s: s["alarmMinute"] != minute)
            session.press_until(main, "F3", "the clock again", lambda s: s["gameState"] == 1)
            alarm = session.state()
            sent = time.time()
            session.game.send_signal(number)
            try:
                code = session.game.wait(timeout=windowed_game.SIGTERM_SECONDS)
            except subprocess.TimeoutExpired:
                raise Failure("%s did not end the game within %d s" % (name, windowed_game.SIGTERM_SECONDS))
            took = time.time() - sent
            if code != 0:
                raise Failure("the game ended with %d after %s" % (code, name))
        finally:
            session.close()
        with open(os.path.join(folder, "xdg", "eggcatch", "x04.dat")) as f:
            saved = f.read()
        expected = "%d %d %d" % (alarm["alarmHour"], alarm["alarmMinute"], 1 if alarm["alarmOn"] else 0)
        if saved != expected:
            raise Failure("after %s x04.dat holds %r, not the alarm set: %r" % (name, saved, expected))
        print("%s ended the game in %.2f s with the alarm saved" % (name, took))


if __name__ == "__main__":
    sys.exit(windowed_game.main(run))
