#!/usr/bin/env python3
"""A player's file the game cannot read (a folder where a high-score table should be) is said in a box over the
window once the device dialog is done: the game stands still behind it, goes on after Enter, and leaves the
folder as it was; standard error names the file too."""
import os
import signal
import sys
import time

import windowed_game
from windowed_game import Failure, Session


def run(program, work):
    table = os.path.join(work, "xdg", "eggcatch", "x2a.dat")
    os.makedirs(table)
    session = Session(program, work)
    try:
        session.start("--seed", "5", "--state-out", session.state_path)
        main = session.accept_device_dialog()
        notice = windowed_game.wait_for("the notice", lambda: session.window("Eggcatch!3D"), timeout=30)
        session.screenshot("file-notice.png")
        ticks = session.state()["ticks"]
        time.sleep(1.0)
        if session.state()["ticks"] != ticks:
            raise Failure("the game went on behind the notice")
        session.focus(notice)
        session.press(notice, "Return")
        windowed_game.wait_for("the notice closed", lambda: not session.window("Eggcatch!3D"), timeout=30)
        session.wait_state("the game going on", lambda s: s["ticks"] > ticks + 10)
        session.focus(main)
        session.game.send_signal(signal.SIGTERM)
        code = session.game.wait(timeout=windowed_game.SIGTERM_SECONDS)
        output = session.game.stdout.read().decode(errors="replace")
    finally:
        session.close()
    if code != 0:
        raise Failure("the game ended with %d" % code)
    if "x2a.dat: the high scores cannot be read" not in output:
        raise Failure("standard error does not name the file: %r" % output[-1000:])
    if not os.path.isdir(table):
        raise Failure("the folder where the table should be was touched")
    print("the notice showed over the stopped game, closed with Enter, and the folder stayed")


if __name__ == "__main__":
    sys.exit(windowed_game.main(run))
