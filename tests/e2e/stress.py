#!/usr/bin/env python3
"""A minute of random window events against the running game in Xvfb under openbox: resizes, minimise and
restore, the focus away to another window and back, Alt+Enter, and random game keys. The game must keep ticking
(the state file advances in every few seconds), SIGTERM must end it (within windowed_game.SIGTERM_SECONDS),
and its files must stay well-formed.

EGGCATCH_STRESS_SECONDS changes the minute; EGGCATCH_STRESS_SEED repeats a run."""
import json
import os
import random
import signal
import subprocess
import sys
import time

import windowed_game
from windowed_game import Failure, Session, wait_for

KEYS = ["Shift_L", "Control_L", "Shift_R", "Control_R", "a", "z", "y", "k", "m", "F1", "F2", "F3", "F4", "space",
        "Up", "Down", "Left", "Right", "KP_Add", "KP_Subtract", "j", "o"]
CHECK_EVERY = 5.0


def check_state_file(path):
    with open(path) as f:
        state = json.load(f)
    for key in ("ticks", "gameState", "quit"):
        if key not in state:
            raise Failure("the state file has no %r" % key)
    return state


def run(program, work):
    seconds = float(os.environ.get("EGGCATCH_STRESS_SECONDS", "60"))
    seed = int(os.environ.get("EGGCATCH_STRESS_SEED", str(int(time.time()))))
    print("stress seed %d for %.0f s (EGGCATCH_STRESS_SEED=%d repeats it)" % (seed, seconds, seed))
    rng = random.Random(seed)
    session = Session(program, work)
    other = None
    try:
        session.start_window_manager()
        session.start("--seed", str(seed % 1000), "--state-out", session.state_path)
        main = session.accept_device_dialog()
        session.wait_state("the intro", lambda s: s["gameState"] == 0)
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another program"], env=session.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        away = wait_for("the other window", lambda: session.window("xmessage"), timeout=20)

        def resize():
            session.xdotool("windowsize", main, str(rng.randint(200, 1100)), str(rng.randint(150, 900)))

        def minimise_and_restore():
            session.xdotool("windowminimize", main)
            time.sleep(rng.uniform(0.1, 1.0))
            session.xdotool("windowactivate", main)

        def focus_away_and_back():
            session.xdotool("windowactivate", away)
            time.sleep(rng.uniform(0.1, 0.8))
            session.xdotool("windowactivate", main)

        def alt_enter():
            session.xdotool("windowactivate", main)
            session.xdotool("key", "--window", main, "alt+Return")

        def key():
            session.xdotool("keydown", "--window", main, rng.choice(KEYS))
            time.sleep(rng.uniform(0.0, 0.3))
            session.xdotool("keyup", "--window", main, *KEYS)

        actions = [(resize, 3), (minimise_and_restore, 1), (focus_away_and_back, 1), (alt_enter, 1), (key, 6)]
        choices = [action for action, weight in actions for _ in range(weight)]
        end = time.time() + seconds
        next_check, last_ticks, done = time.time() + CHECK_EVERY, check_state_file(session.state_path)["ticks"], 0
        while time.time() < end:
            rng.choice(choices)()
            done += 1
            time.sleep(rng.uniform(0.0, 0.25))
            if session.game.poll() is not None:
                raise Failure("the game ended by itself with %d" % session.game.returncode)
            if time.time() >= next_check:
                ticks = check_state_file(session.state_path)["ticks"]
                if ticks <= last_ticks:
                    raise Failure("no tick in %.0f s (still at %d)" % (CHECK_EVERY, ticks))
                last_ticks, next_check = ticks, time.time() + CHECK_EVERY
        session.xdotool("keyup", "--window", main, *KEYS)

        asked = time.time()
        session.game.send_signal(signal.SIGTERM)
        try:
            code = session.game.wait(timeout=windowed_game.SIGTERM_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("SIGTERM did not end the game within %d s (stress seed %d)"
                          % (windowed_game.SIGTERM_SECONDS, seed))
        if code != 0:
            raise Failure("the game ended with %d after SIGTERM" % code)
        state = check_state_file(session.state_path)
        print("%d window events and keys, %d ticks, ended %.2f s after SIGTERM"
              % (done, state["ticks"], time.time() - asked))
    finally:
        if other:
            other.terminate()
            other.wait()
        session.close()
    windowed_game.check_files(os.path.join(work, "xdg", "eggcatch"))


if __name__ == "__main__":
    sys.exit(windowed_game.main(run))
