#!/usr/bin/env python3
"""A name being entered survives the window's switch to full screen and back, in Xvfb under a window manager
(openbox) with real X key events: in Game A the wolf follows the lowest egg until one is caught and is then left
standing until the game is lost, its score enters the empty table, two letters are typed, Alt+Enter switches to
full screen, a third letter is typed, Alt+Enter switches back, and Enter saves the three letters; the Return of
each Alt+Return is the window's and never ends the name entry."""
import os
import re
import sys
import time

import windowed_game
from window_mode import SCREEN, switch
from windowed_game import Failure, Session

PLAY, NAME_ENTRY = 2, 6
# The key that sends the wolf to each chute's end (the state's wolfPos and the egg sprites' first index).
WOLF_KEYS = {0: "a", 1: "k", 2: "m", 3: "z"}
EGG = re.compile(r"Egg\[(\d)\]\[(\d)\]")


def catch_one_egg(session, window):
    """Sends the wolf to the chute of the egg nearest its end until the score shows a catch: a score of 0 would
    not enter a table of empty entries."""
    deadline = time.time() + 120
    while time.time() < deadline:
        state = session.state()
        if state and state["gameState"] == PLAY and state["score"] > 0:
            return
        if state and state["gameState"] == PLAY:
            eggs = [(int(m.group(2)), int(m.group(1))) for m in map(EGG.fullmatch, state["lit"]) if m]
            if eggs:
                chute = max(eggs)[1]
                if chute != state["wolfPos"]:
                    session.press(window, WOLF_KEYS[chute], hold=0.06)
        time.sleep(0.03)
    raise Failure("no egg was caught in two minutes")


def entering(name):
    return lambda s: s["gameState"] == NAME_ENTRY and s["playerName"] == name


def run(program, work):
    session = Session(program, work)
    try:
        session.start_window_manager()
        session.start("--seed", "5", "--state-out", session.state_path)
        main = session.accept_device_dialog()
        windowed = session.geometry(main)
        if windowed == SCREEN:
            raise Failure("the window already fills the screen")
        windowed_game.reach_clock(session, lambda: session.press(main, "Escape"), "Escape",
                                  lambda: session.press(main, "Return"))
        session.press_until(main, "F1", "Game A", lambda s: s["gameState"] == PLAY and s["gameKind"] == 0)
        catch_one_egg(session, main)
        # Nobody moves the wolf any more: the game ends within some 1500 ticks, its score entering the table.
        session.wait_state("the name entry", lambda s: s["gameState"] == NAME_ENTRY, timeout=240)
        session.press_until(main, "a", "A typed", entering("A"))
        session.press_until(main, "b", "B typed", entering("AB"))
        switch(session, main, SCREEN)
        if not entering("AB")(session.state()):
            raise Failure("the switch to full screen ended or changed the name entry: %r" % session.state())
        session.press_until(main, "c", "C typed", entering("ABC"))
        switch(session, main, windowed)
        if not entering("ABC")(session.state()):
            raise Failure("the switch back ended or changed the name entry: %r" % session.state())
        session.press_until(main, "Return", "the name saved", lambda s: s["gameState"] != NAME_ENTRY)
        table = os.path.join(work, "xdg", "eggcatch", "x1a.dat")
        windowed_game.wait_for("the table with the name", lambda: os.path.exists(table), timeout=10)
        with open(table, "rb") as f:
            first = f.read().split(b"\n")[0]
        if not first.startswith(b"ABC\t"):
            raise Failure("the table's first entry is not the name typed: %r" % first)
        print("name entered across two window switches: %r" % first)
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(windowed_game.main(run))
