#!/usr/bin/env python3
"""Alt+Enter in Xvfb under a window manager (openbox) with real X key events: the window goes to full screen and
back, its size really becoming the screen's and then its own again, and the game keeps running through both, in
the menu and in the clock, never seeing the Return of Alt+Return as its own; then Esc, Esc quits with exit status
0."""
import sys

import windowed_game
from windowed_game import Failure, Session, wait_for

SCREEN = (1280, 1024)


def switch(session, window, expected_size):
    """Alt+Enter until the window has the expected size: under the window manager the switch shows in the window
    itself. Then the game must go on ticking."""
    before = session.wait_state("a running game", lambda s: s["ticks"] > 0)
    for attempt in range(4):
        session.xdotool("windowfocus", "--sync", window)
        # Under Xvfb a Return pressed while Alt is down is now and then lost on its way to the game, so the
        # keys are tried again, but only once the window has had ample time to change.
        for action, key in (("keydown", "Alt_L"), ("keydown", "Return"), ("keyup", "Return"), ("keyup", "Alt_L")):
            session.xdotool(action, "--delay", "100", key)
        try:
            wait_for("the window at %dx%d" % expected_size, lambda: session.geometry(window) == expected_size,
                     timeout=10 if attempt < 3 else 30)
            break
        except Failure:
            if attempt == 3:
                raise
    after = session.state()
    session.wait_state("ticks after the switch", lambda s: s["ticks"] > after["ticks"] + 30, timeout=60)
    print("switched after tick %d to %dx%d, still ticking" % ((before["ticks"],) + expected_size))


def run(program, work):
    session = Session(program, work)
    try:
        session.start_window_manager()
        session.start("--seed", "3", "--state-out", session.state_path)
        main = session.accept_device_dialog()
        session.wait_state("the intro", lambda s: s["gameState"] == 0)
        windowed = session.geometry(main)
        if windowed == SCREEN:
            raise Failure("the window already fills the screen")
        windowed_game.skip_intro(lambda: session.press(main, "Escape"), session, "Escape")
        session.wait_state("the menu after the skipped intro", lambda s: s["gameState"] == 5 and s["menuStep"] == 0)
        switch(session, main, SCREEN)
        # The Return of Alt+Return is the window's: the game, which reads key levels, never saw it, so the start
        # line waits for a Return of its own.
        if windowed_game.start_taken(session.state()):
            raise Failure("the Return of Alt+Return reached the game and took the start line")
        session.press_until(main, "Return", "the start line taken", windowed_game.start_taken)
        session.wait_state("the clock", lambda s: s["gameState"] == 1, timeout=60)
        switch(session, main, windowed)
        # Esc is pressed again only while the game has not left the clock: during the menu's fade it would run on
        # into the quit sequence.
        session.press_until(main, "Escape", "the menu", lambda s: s["gameState"] == 5)
        session.wait_state("the menu's top level", lambda s: s["gameState"] == 5 and s["menuStep"] == 0, timeout=60)
        session.press_until(main, "Escape", "the quit sequence", lambda s: s["gameState"] == 5 and s["menuStep"] < -2)
        code = session.game.wait(timeout=240)
        output = session.game.stdout.read().decode(errors="replace")
        if code != 0:
            raise Failure("the game ended with %d: %s" % (code, output))
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(windowed_game.main(run))
