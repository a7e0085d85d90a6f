#!/usr/bin/env python3
"""Alt+Enter in Xvfb with real X key events: the window goes to full screen and back, each time through a device
reset, and the game keeps running through both, in the menu and in the clock; then Esc, Esc quits with exit
status 0."""
import sys

import windowed_game
from windowed_game import Failure, Session

def switch(session, window):
    """Alt+Enter until the device resets. A reset prepares the game's device objects again, which brings a fresh
    fade overlay at full cover (it clears again over the next ticks): that is how the switch shows in the state,
    since an X server without a window manager leaves the window's size alone. Then the game must go on ticking."""
    before = session.wait_state("the view uncovered", lambda s: s["fadeLevel"] == 0)
    for attempt in range(4):
        session.xdotool("windowfocus", "--sync", window)
        # Under Xvfb a Return pressed while Alt is down is now and then lost on its way to the game, so the
        # keys are tried again; should a slow reset have hidden a switch that did happen, the next one shows
        # just the same.
        for action, key in (("keydown", "Alt_L"), ("keydown", "Return"), ("keyup", "Return"), ("keyup", "Alt_L")):
            session.xdotool(action, "--delay", "100", key)
        try:
            after = session.wait_state("the device reset", lambda s: s["fadeLevel"] > 30,
                                       timeout=3 if attempt < 3 else 20)
            break
        except Failure:
            if attempt == 3:
                raise
    session.wait_state("ticks after the switch", lambda s: s["ticks"] > after["ticks"] + 30, timeout=60)
    print("switched after tick %d, still ticking" % before["ticks"])


def run(program, work):
    session = Session(program, work)
    try:
        session.start("--seed", "3", "--state-out", session.state_path)
        main = session.accept_device_dialog()
        session.wait_state("the intro", lambda s: s["gameState"] == 0)
        session.press_until(main, "Escape", "the menu", lambda s: s["gameState"] == 5 and s["menuStep"] == 0)
        switch(session, main)
        session.press_until(main, "Return", "the clock after the start line", lambda s: s["gameState"] == 1)
        switch(session, main)
        session.press_until(main, "Escape", "the menu", lambda s: s["gameState"] == 5 and s["menuStep"] == 0)
        session.press_until(main, "Escape", "the quit sequence", lambda s: s["gameState"] == 5 and s["menuStep"] < -2)
        code = session.game.wait(timeout=240)
        output = session.game.stdout.read().decode(errors="replace")
        if code != 0:
            raise Failure("the game ended with %d: %s" % (code, output))
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(windowed_game.main(run))
