#!/usr/bin/env python3
"""The main window resized in Xvfb while the start-up "Setup device" dialog is open, as a tiling window manager
does when the dialog appears: the program stays responsive, the dialog stays the only one and takes its Enter,
the game reaches the clock, and SIGTERM ends it at once."""
import signal
import subprocess
import sys
import time

import windowed_game
from windowed_game import Failure, Session


def run(program, work):
    session = Session(program, work)
    try:
        session.start("--seed", "5", "--state-out", session.state_path)
        dialog = session.device_dialog()
        main = session.window("Eggcatch!3D by bRimox")
        if not main:
            raise Failure("no game window beside the dialog")
        for size in ((640, 480), (900, 700), (720, 540)):
            session.xdotool("windowsize", main, *map(str, size))
            time.sleep(0.4)
        time.sleep(1.0)
        if session.game.poll() is not None:
            raise Failure("the game ended while its window was resized behind the dialog")
        dialogs = session.xdotool("search", "--name", "^Setup device$").split()
        if len(dialogs) != 1:
            raise Failure("%d device dialogs after the resizes" % len(dialogs))
        if session.geometry(main) != (720, 540):
            raise Failure("the window is %dx%d, not the size it was given" % session.geometry(main))

        session.close_dialog(dialog, main)
        windowed_game.reach_clock(session, lambda: session.press(main, "Escape"), "Escape",
                                  lambda: session.press(main, "Return"))
        if session.window("Setup device"):
            raise Failure("the device dialog opened a second time")

        ended = time.time()
        session.game.send_signal(signal.SIGTERM)
        try:
            code = session.game.wait(timeout=windowed_game.SIGTERM_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("SIGTERM did not end the game within %d s" % windowed_game.SIGTERM_SECONDS)
        if code != 0:
            raise Failure("the game ended with %d after SIGTERM" % code)
        print("resized behind the dialog, reached the clock, ended by SIGTERM in %.2f s" % (time.time() - ended))
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(windowed_game.main(run))
