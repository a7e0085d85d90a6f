#!/usr/bin/env python3
"""The console's own buttons under a real mouse in Xvfb: a click where no button is presses nothing, the mouse
held on Game A starts a game, each wolf button held moves the wolf there from elsewhere, the wheel zooms, and the
recorded session (key levels only) replays headless to the same state.

The buttons' places on the screen are worked out here from the model's layout (tools/assetgen/README.md) and the
view of a console at rest, independently of the game's own hit test."""
import math
import os
import sys

from windowed_game import CLOCK, SEED, Failure, Session, main, replay_agrees

# Model units: the face looking along +y, x to the right, z up; a button's top lies 0.04 above the face
# (y = 0.25) and the game lifts it by its depth.
FACE_TOP = 0.29
BUTTONS = {  # name: (x, z, radius, buttonDepth index, wolf position it sends the wolf to)
    "lower left": (-2.42, -1.0, 0.3, 0, 3),
    "lower right": (2.42, -1.0, 0.3, 1, 2),
    "upper left": (-2.42, 0.45, 0.3, 2, 0),
    "upper right": (2.42, 0.45, 0.3, 3, 1),
    "Game A": (2.05, 1.5, 0.1, 4, None),
    "Game B": (2.5, 1.5, 0.1, 5, None),
    "Time": (2.95, 1.5, 0.1, 6, None),
}


def _rotation(axis, angle):
    c, s = math.cos(angle), math.sin(angle)
    return {"x": [[1, 0, 0], [0, c, s], [0, -s, c]],
            "y": [[c, 0, -s], [0, 1, 0], [s, 0, c]],
            "z": [[c, s, 0], [-s, c, 0], [0, 0, 1]]}[axis]


def _turn(point, matrix):
    return [sum(point[k] * matrix[k][j] for k in range(3)) for j in range(3)]


def console_point(state, x, y, z, width, height):
    """Where a model point of the console lands in a picture of this size, as the game's state poses the console
    (tilt, turn, wobble, zoom; row vectors, left-handed, 45 degree vertical field of view)."""
    tilt_x, tilt_y, turn = state["tiltUpDown"], state["tiltLeftRight"], state["turnAngle"]
    wobble, variant, distance = state["wobble"], state["turnVariant"], state["viewDistance"]
    angle_x = tilt_x - 1.57 + wobble[0] + (turn if variant == 2 else -turn if variant == 3 else 0)
    angle_y = tilt_y + wobble[1] + (turn if variant == 0 else -turn if variant == 1 else 0)
    p = _turn(_turn(_turn([x, y, z], _rotation("x", angle_x)), _rotation("y", angle_y)), _rotation("z", wobble[2]))
    eye = -distance
    if distance == 4:
        eye = 0.14 - distance - turn
    elif distance < 7 and turn > 0.1:
        eye = -7
    depth = p[2] - eye
    half = math.tan(math.pi / 8)
    nx = p[0] / (depth * half * width / height)
    ny = p[1] / (depth * half)
    return (nx + 1) / 2 * width, (1 - ny) / 2 * height


def button_point(state, name, width, height):
    """The middle of a console button's top in a picture of this size."""
    x, z, _, depth_index, _ = BUTTONS[name]
    return console_point(state, x, FACE_TOP + state["buttonDepth"][depth_index], z, width, height)


def button_size(state, name, width, height):
    """The button's width across the picture, in the picture's units."""
    x, z, radius, depth_index, _ = BUTTONS[name]
    y = FACE_TOP + state["buttonDepth"][depth_index]
    left = console_point(state, x - radius, y, z, width, height)
    right = console_point(state, x + radius, y, z, width, height)
    return math.hypot(right[0] - left[0], right[1] - left[1])


def run(program, work):
    session = Session(program, work)
    try:
        record = os.path.join(work, "keys.txt")
        session.start("--seed", SEED, "--clock", CLOCK, "--record", record, "--state-out", session.state_path)
        main_window = session.accept_device_dialog()
        session.wait_state("the intro", lambda s: s["gameState"] == 0)
        session.press(main_window, "Escape")
        session.wait_state("the menu", lambda s: s["gameState"] == 5 and s["menuStep"] == 0)
        session.press_until(main_window, "Return", "the clock", lambda s: s["gameState"] == 1)
        width, height = session.geometry(main_window)

        def at_rest(s):
            return s["tiltUpDown"] == 0 and s["tiltLeftRight"] == 0 and s["viewDistance"] == 7

        def hold(name):
            state = session.wait_state("the console at rest", at_rest, timeout=10)
            px, py = button_point(state, name, width, height)
            session.xdotool("mousemove", "--window", main_window, str(round(px)), str(round(py)))
            session.xdotool("mousedown", "--window", main_window, "1")
            return state

        def release():
            session.xdotool("mouseup", "--window", main_window, "1")

        # Beside the console, on the backdrop: nothing is pressed.
        before = session.state()
        session.xdotool("mousemove", "--window", main_window, "20", "20")
        session.xdotool("click", "--window", main_window, "1")
        session.wait_state("a few ticks", lambda s: s["ticks"] > before["ticks"] + 10)
        if session.state()["gameState"] != 1:
            raise Failure("a click beside the console left the clock")

        hold("Game A")
        started = session.wait_state("Game A started by the mouse",
                                     lambda s: s["gameState"] == 2 and s["gameKind"] == 0, timeout=10)
        release()
        # A game keeps the wolf where the demo left it, which depends on the moment Game A was pressed: the round
        # of the four buttons begins at the first that moves it from there, and each next one moves it on.
        round_trip = ("lower left", "upper left", "lower right", "upper right")
        first = next(i for i, name in enumerate(round_trip) if BUTTONS[name][4] != started["wolfPos"])
        for name in [round_trip[(first + step) % len(round_trip)] for step in range(5)]:
            target = BUTTONS[name][4]
            state = hold(name)
            if state["wolfPos"] == target:
                raise Failure("the wolf already stood at the %s before its button was held" % name)
            held = session.wait_state("the wolf at the %s" % name, lambda s: s["wolfPos"] == target, timeout=5)
            if held["gameState"] != 2:
                raise Failure("the game ended before the wolf could be moved")
            release()
            print("%s: wolf moved %d -> %d" % (name, state["wolfPos"], target))

        # The wheel: a notch away from the player brings the console nearer, one towards takes it back.
        session.wait_state("the console at rest", at_rest, timeout=10)
        session.xdotool("click", "--window", main_window, "4")
        session.wait_state("the console nearer", lambda s: s["viewDistance"] == 4, timeout=5)
        session.xdotool("click", "--window", main_window, "5")
        session.wait_state("the console back", lambda s: s["viewDistance"] == 7, timeout=5)

        session.press_until(main_window, "Escape", "the menu after Esc", lambda s: s["gameState"] == 5)
        session.wait_state("the menu's top level", lambda s: s["gameState"] == 5 and s["menuStep"] == 0, timeout=60)
        session.press_until(main_window, "Escape", "the quit sequence", lambda s: s["gameState"] == 5 and s["menuStep"] < -2)
        code = session.game.wait(timeout=240)
        if code != 0:
            raise Failure("the game ended with %d" % code)
        final = session.state()
    finally:
        session.close()

    replay_agrees(program, work, record, final, "mouse session")

if __name__ == "__main__":
    sys.exit(main(run))
