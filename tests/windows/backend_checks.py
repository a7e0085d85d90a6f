"""The Windows build's two backends under Wine, on an Xvfb display of their own: the same ticks of the game drawn
through the system's Direct3D 8 (native) and through OpenGL (gl) give the same pictures, under 1% of the pixels
more than 8 levels of 255 apart; the headless replay reaches the Linux build's state and LCD pictures drawing on
either, its device reset now and then; and each backend's start-up to its first frame is timed."""
import os
import subprocess
import time

import windowed_game
from windowed_game import Failure

SEED, CLOCK = "7", "2026-01-15T10:00:00"
BACKENDS = ("native", "gl")
# Differing by more than this many levels counts a pixel as differing; fewer than this share of pixels may.
LEVELS, SHARE = 8, 0.01

# The picture tests' tour, as key scripts from a fresh start: the menu, the clock, Game A, the console turned and
# zoomed in, and Game A at EXTREME (the console wobbling) with detail 0.
MENU = "1 RETURN\n120\n"
CLOCK_SHOWN = MENU + "1 RETURN\n90\n"
GAME_A = CLOCK_SHOWN + "2 F1\n95\n"
SCENES = (
    ("menu", MENU),
    ("clock", CLOCK_SHOWN),
    ("game-a", GAME_A),
    ("turned-zoomed", GAME_A + "10 ADD\n6 SPACE LSHIFT\n"),
    ("extreme", MENU + "1 DOWN\n4\n1 RIGHT\n4\n1 RIGHT\n4\n1 DOWN\n4\n1 LEFT\n4\n1 UP\n4\n1 UP\n4\n"
                "1 RETURN\n90\n2 F1\n60\n"),
)


def headless(exe, env, folder, script, *options):
    """A headless run of `script` in a fresh `folder` with the checks' seed and clock; gives its seconds."""
    os.makedirs(folder)
    with open(os.path.join(folder, "keys.txt"), "w") as f:
        f.write(script)
    started = time.time()
    run = subprocess.run(["wine", exe, "--headless", "--workdir", folder, "--seed", SEED, "--clock", CLOCK,
                          "--script", os.path.join(folder, "keys.txt"), *options],
                         env=env, capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise Failure("the headless run in %s ended with %d: %s" % (folder, run.returncode, run.stderr[-2000:]))
    return time.time() - started


def differing_share(first, second):
    """The share of pixels whose colours differ by more than LEVELS in a channel, and the largest difference."""
    from PIL import Image, ImageChops
    with Image.open(first) as a, Image.open(second) as b:
        if a.size != b.size:
            raise Failure("%s is %dx%d, %s %dx%d" % ((first,) + a.size + (second,) + b.size))
        red, green, blue = ImageChops.difference(a.convert("RGB"), b.convert("RGB")).split()
    largest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    counts = largest.histogram()
    return sum(counts[LEVELS + 1:]) / (a.size[0] * a.size[1]), max(i for i, n in enumerate(counts) if n)


def pictures_agree(exe, env, work):
    for name, script in SCENES:
        shots = {}
        for backend in BACKENDS:
            folder = os.path.join(work, "%s-%s" % (name, backend))
            headless(exe, env, folder, script, "--renderer", backend, "--screenshot", os.path.join(folder, "shot.png"))
            shots[backend] = os.path.join(folder, "shot.png")
        share, largest = differing_share(shots["native"], shots["gl"])
        print("pictures: %-14s %.3f%% of pixels differ by more than %d levels (at most %d)"
              % (name, 100 * share, LEVELS, largest))
        if share >= SHARE:
            raise Failure("the %s pictures of the two backends differ on %.2f%% of their pixels" % (name, 100 * share))


def start_up_times(exe, env, work):
    """From the program's start to its first frame written as a picture, per backend (the best of three)."""
    for backend in BACKENDS:
        seconds = min(headless(exe, env, os.path.join(work, "start-%s-%d" % (backend, i)), "1\n", "--renderer",
                               backend, "--screenshot", "first.png") for i in range(3))
        print("start-up to the first frame on %s: %.2f s" % (backend, seconds))


def all_checks(exe, work, replay_agrees):
    """`replay_agrees(renderer, options, env)` runs the Windows replay check drawing on `renderer`, with `options`
    for both builds' runs."""
    with open(os.path.join(work, "backends-xvfb.log"), "w") as log:
        xvfb, display = windowed_game.start_xvfb(log)
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        pictures_agree(exe, env, work)
        for backend in BACKENDS:
            replay_agrees(backend, ["--draw-every", "1", "--reset-every", "97"], env)
        start_up_times(exe, env, work)
    finally:
        xvfb.terminate()
        xvfb.wait()
