#!/usr/bin/env python3
"""The Windows build under Wine, against the Linux build: a scripted headless run gives the same state file and the
same LCD pictures on both, on the null device and drawing on either backend; two copies on one folder saving high
scores at once both keep theirs (LockFileEx); the two backends draw the same pictures (backend_checks.py); the real
window on Xvfb opens the device dialog, reaches the clock by keys, quits with
status 0 through the score mail without MAPI, and leaves well-formed files in the player's folder under %APPDATA%:
on the system's Direct3D 8 by default, on it still over a driver that offers OpenGL 2.1 alone, and on OpenGL, saying
so, when d3d8.dll is refused.

Usage: windows_checks.py EGGCATCH.EXE LINUX_EGGCATCH (Wine's prefix set up by tools/windows.sh)."""
import filecmp
import functools
import glob
import os
import random
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backend_checks  # noqa: E402
import windowed_game  # noqa: E402
from windowed_game import Failure  # noqa: E402

SEED, CLOCK = "7", "2026-01-15T10:00:00"
# Intro skipped, Game A with the wolf moved about, a missed egg or two, then the menu and the clock.
SCRIPT = """40
2 ESCAPE
60
2 RETURN
40
2 F1
30 LSHIFT
30 M
30 Z
30 K
200
2 ESCAPE
120
"""


def headless_runs_agree(exe, linux, work, renderer=None, options=(), env=None):
    """The Windows build's run (drawing on `renderer`) against the Linux build's on the null device, both with
    `options`."""
    script = os.path.join(work, "keys.txt")
    with open(script, "w") as f:
        f.write(SCRIPT)
    results = {}
    windows_options = ["--renderer", renderer] if renderer else []
    tag = "-".join(option.strip("-") for option in windows_options + list(options))
    for name, command in (("linux", [linux, *options]), ("windows", ["wine", exe, *windows_options, *options])):
        folder = os.path.join(work, name + tag)
        os.makedirs(os.path.join(folder, "lcd"))
        run = subprocess.run([*command, "--headless", "--workdir", folder, "--seed", SEED, "--clock", CLOCK,
                              "--script", script, "--lcd-out", os.path.join(folder, "lcd"), "--lcd-every", "50",
                              "--state-out", os.path.join(folder, "state.json")],
                             capture_output=True, text=True, timeout=300, env=env)
        if run.returncode != 0:
            raise Failure("the %s headless run ended with %d: %s" % (name, run.returncode, run.stderr[-2000:]))
        results[name] = folder
    if not filecmp.cmp(os.path.join(results["linux"], "state.json"), os.path.join(results["windows"], "state.json"),
                       shallow=False):
        raise Failure("the state files differ")
    pictures = sorted(os.listdir(os.path.join(results["linux"], "lcd")))
    if not pictures or pictures != sorted(os.listdir(os.path.join(results["windows"], "lcd"))):
        raise Failure("the LCD pictures are not the same set: %r" % pictures)
    match, mismatch, errors = filecmp.cmpfiles(os.path.join(results["linux"], "lcd"),
                                               os.path.join(results["windows"], "lcd"), pictures, shallow=False)
    if mismatch or errors:
        raise Failure("LCD pictures differ: %r" % (mismatch + errors))
    print("headless runs agree%s: the state file and %d LCD pictures"
          % (" with " + " ".join(windows_options + list(options)) if tag else "", len(match)))


SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shell", "fixtures", "bonus_session.keys")


def bonus_session_agrees(exe, linux, work):
    """The recorded Game A to the bonus and the quit, headless: under Wine with the sound played on whatever audio
    device Wine offers (or none), the same state, sound log, mix and LCD pictures as on Linux without a device."""
    results = {}
    for name, command, audio in (("linux-session", [linux], []),
                                 ("windows-session", ["wine", exe], ["--audio", "--unpaced"])):
        folder = os.path.join(work, name)
        os.makedirs(os.path.join(folder, "lcd"))
        shutil.copy(SESSION, os.path.join(folder, "session.keys"))
        run = subprocess.run([*command, "--headless", "--workdir", folder, "--seed", "2026", "--clock",
                              "2026-01-15T12:00:00", "--script", "session.keys", "--lcd-out", "lcd", "--lcd-every",
                              "500", "--state-out", "state.json", "--sound-log", "sounds.log", "--audio-out",
                              "mix.wav", *audio], capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            raise Failure("the %s session ended with %d: %s" % (name, run.returncode, run.stderr[-2000:]))
        results[name] = folder
    linux_folder, windows_folder = results["linux-session"], results["windows-session"]
    for name in ("state.json", "sounds.log", "mix.wav"):
        if not filecmp.cmp(os.path.join(linux_folder, name), os.path.join(windows_folder, name), shallow=False):
            raise Failure("the sessions' %s differ" % name)
    pictures = sorted(os.listdir(os.path.join(linux_folder, "lcd")))
    match, mismatch, errors = filecmp.cmpfiles(os.path.join(linux_folder, "lcd"), os.path.join(windows_folder, "lcd"),
                                               pictures, shallow=False)
    if mismatch or errors or not match:
        raise Failure("the sessions' LCD pictures differ: %r" % (mismatch + errors))
    print("bonus session agrees under Wine with its audio: state, sound log, mix and %d LCD pictures" % len(match))


@functools.lru_cache(maxsize=None)
def player_folder():
    """The game's folder in the roaming application data of Wine's user, as Wine itself names it: the user's
    folder is named by Wine, not necessarily after USER or the home folder."""
    asked = subprocess.run(["wine", "cmd", "/c", "echo", "%APPDATA%"], capture_output=True, text=True, check=True)
    appdata = asked.stdout.strip()
    if not appdata or "%" in appdata:
        raise Failure("Wine did not name its user's application data folder: %r" % asked.stdout)
    unix = subprocess.run(["winepath", "-u", appdata], capture_output=True, text=True, check=True).stdout.strip()
    return os.path.join(unix, "eggcatch")


class WineSession(windowed_game.Session):
    def __init__(self, exe, work):
        super().__init__(exe, work)
        # Without MAPI32.DLL the score mail takes the way of a machine without a mail program.
        self.env["WINEDLLOVERRIDES"] = os.environ.get("WINEDLLOVERRIDES", "") + ";mapi32=d"

    def start(self, *args):
        self.started = time.time()
        self.game = subprocess.Popen(["wine", self.program, *args], env=self.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT)

    def send_key(self, action, window, key):
        # Wine reads the X server's key events itself, not through SDL, and takes those sent to its window as
        # they come: the checks have always sent them so.
        self.xdotool(action, "--window", window, key)

    def focus(self, window):
        # Wine hands its keyboard focus to a window on a click, as Windows does; the X server's focus alone does
        # not promise Wine's. Only the game's window is clicked: it takes no action on a left click, where one in
        # the dialog could land on a control.
        super().focus(window)
        if window == self.window("Eggcatch!3D by bRimox"):
            self.xdotool("mousemove", "--window", window, "40", "40", "click", "1")


def f12_shows_the_console(session, main):
    """F12's picture, in the Pictures folder of Wine's user, shows the shaded console at the client area's size:
    the game's 800 pixels across, and 580 down with the menu bar's room kept (Wine's X window has its frame)."""
    pictures = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(player_folder()))), "Pictures")
    taken_before = set(glob.glob(os.path.join(pictures, "eggcatch-*.png")))
    session.press(main, "F12")
    taken = windowed_game.wait_for(
        "F12's picture", lambda: sorted(set(glob.glob(os.path.join(pictures, "eggcatch-*.png"))) - taken_before), 20)
    try:
        from PIL import Image
        with Image.open(taken[0]) as picture:
            width, height = picture.size
        if width != 800 or not 580 <= height <= 620:
            raise Failure("F12's picture is %dx%d, not the client area's" % (width, height))
        windowed_game.check_picture(taken[0], "WIDTH=%d\nHEIGHT=%d" % (width, height))
    finally:
        for picture in taken:
            os.remove(picture)


def full_screen_and_back(session, main):
    """Alt+Enter takes the display (a device reset to full screen) and gives it back, the game ticking on."""
    def screen_covered(geometry):
        return "Position: 0,0" in geometry and "Geometry: 1280x1024" in geometry
    windowed = session.xdotool("getwindowgeometry", main)
    for what, reached in (("full screen", screen_covered), ("the window again", lambda g: g == windowed)):
        ticks = session.state()["ticks"]
        session.press(main, "alt+Return")
        windowed_game.wait_for(what, lambda: reached(session.xdotool("getwindowgeometry", main)), 20)
        session.wait_state("ticks in " + what, lambda s: s["ticks"] > ticks + 30)


def window_reaches_the_clock(exe, work, settings=None, refused_dll=None, said=None, full_screen=False):
    """The game in its window, with `settings` added to its environment and `refused_dll` disabled in Wine; its
    output must hold `said`, or, without it, name no backend passed over on the way to the one that draws. With
    `full_screen` it goes to full screen and back at the clock."""
    shutil.rmtree(player_folder(), ignore_errors=True)
    session = WineSession(exe, work)
    session.env.update(settings or {})
    if refused_dll:
        session.env["WINEDLLOVERRIDES"] += ";%s=d" % refused_dll
    try:
        session.start("--seed", SEED, "--clock", CLOCK, "--state-out", session.state_path)
        main = session.accept_device_dialog()
        first = session.wait_state("the first tick", lambda s: True)
        print("first tick after %.2f s" % (time.time() - session.started))
        # The dialog's Enter, still held at the next tick, usually skips the intro already.
        windowed_game.reach_clock(session, lambda: session.press(main, "Escape"), "Escape",
                                  lambda: session.press(main, "Return"))
        f12_shows_the_console(session, main)
        if full_screen:
            full_screen_and_back(session, main)
        session.press_until(main, "Escape", "the quit sequence", lambda s: s["gameState"] == 5 and s["menuStep"] < -2)
        code = session.game.wait(timeout=240)
        output = session.game.stdout.read().decode(errors="replace")
        if code != 0:
            raise Failure("the game ended with %d: %s" % (code, output))
        if said is not None and said not in output:
            raise Failure("the game did not say %r: %s" % (said, output))
        if said is None and "drawing with" in output:
            raise Failure("the game passed over a backend: %s" % output)
        final = session.state()
        if not final or not final["quit"] or final["ticks"] <= first["ticks"]:
            raise Failure("the last state is not the end of the quit sequence: %r" % final)
    finally:
        session.close()


def window_session(what, exe, work, **kwargs):
    # Without a window manager, Wine's focus settles on its own time after the dialog; a session whose keys went
    # astray while it did (a key pressed again and again and never seen) is played once more from a fresh start.
    # Any other failure is the game's and stands.
    try:
        window_reaches_the_clock(exe, work, **kwargs)
    except windowed_game.KeyUnseen as failure:
        print("window session's keys went astray (%s); once more" % failure)
        window_reaches_the_clock(exe, work, **kwargs)
    windowed_game.check_files(player_folder())
    print("window, %s: dialog, clock and quit with status 0; files in %s" % (what, player_folder()))


def neither_backend_draws(exe, work):
    """With d3d8.dll refused and OpenGL at 2.1, the box and the output say what was tried and what was lacking."""
    session = WineSession(exe, work)
    session.env["WINEDLLOVERRIDES"] += ";d3d8=d"
    session.env.update(MESA_GL_VERSION_OVERRIDE="2.1", MESA_GLSL_VERSION_OVERRIDE="120")
    try:
        session.start()
        box = windowed_game.wait_for("the box", lambda: session.window("Eggcatch!3D by bRimox"))
        session.press(box, "Return")
        code = session.game.wait(timeout=60)
        output = session.game.stdout.read().decode(errors="replace")
        said = ("Direct3D 8: the system's d3d8.dll could not be loaded", "the driver offers OpenGL 2.1")
        if code != 1 or not all(text in output for text in said):
            raise Failure("a start without a backend ended with %d, saying: %s" % (code, output))
        print("neither backend: the box, then status 1 and %s" % output.strip().splitlines()[-1])
    finally:
        session.close()


def two_copies_keep_both_scores(exe, work, rounds=20):
    """Two copies on one data folder, started a random moment apart, each reach a new high score of the same
    table after a wait long enough that both have read it before either saves: both scores must be there."""
    scripts = {}
    for letter in "AB":
        scripts[letter] = os.path.join(work, "copy-%s.txt" % letter)
        with open(scripts[letter], "w") as f:
            f.write("1 RETURN\n60\n1 RETURN\n30000\n2 F1\n20000\n1 %s\n1\n1 RETURN\n200\n3000 ESCAPE\n" % letter)
    offsets = random.Random()
    kept = 0
    for round_ in range(rounds):
        folder = os.path.join(work, "two-copies-%d" % round_)
        os.makedirs(folder)
        copies = []
        for letter, seed in (("A", "3"), ("B", "5")):
            copies.append(subprocess.Popen(["wine", exe, "--headless", "--workdir", folder, "--seed", seed, "--clock",
                                            CLOCK, "--script", scripts[letter]],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE))
            time.sleep(offsets.uniform(0, 0.3))
        for copy in copies:
            _, errors = copy.communicate(timeout=300)
            if copy.returncode != 0:
                raise Failure("a copy ended with %d: %s" % (copy.returncode, errors.decode(errors="replace")[-2000:]))
        with open(os.path.join(folder, "x1a.dat"), "rb") as f:
            table = f.read()
        # Both games score (their seeds see to it); each copy's one-letter name must be in the table.
        if not all(re.search(rb"^%s\t[1-9]" % letter, table, re.M) for letter in (b"A", b"B")):
            raise Failure("round %d lost a score: %r" % (round_, table))
        kept += 1
    print("two copies under Wine: %d rounds, both new scores kept in %d" % (rounds, kept))


def all_checks(exe, linux, work):
    # Wine names its user's folder once, before any game runs, as the headless runs' Wine starts without the
    # window sessions' display.
    player_folder()
    headless_runs_agree(exe, linux, work)
    two_copies_keep_both_scores(exe, work)
    bonus_session_agrees(exe, linux, work)
    backend_checks.all_checks(exe, work, lambda renderer, options, env: headless_runs_agree(exe, linux, work, renderer,
                                                                                            options, env))
    window_session("on the system's Direct3D 8, to full screen and back", exe, work, full_screen=True)
    # A driver that offers OpenGL 2.1 alone still draws through Direct3D; a system whose Direct3D is refused
    # draws with OpenGL and says why.
    window_session("over OpenGL 2.1", exe, work,
                   settings={"MESA_GL_VERSION_OVERRIDE": "2.1", "MESA_GLSL_VERSION_OVERRIDE": "120"})
    window_session("without d3d8.dll", exe, work, refused_dll="d3d8",
                   said="Direct3D 8: the system's d3d8.dll could not be loaded")
    neither_backend_draws(exe, work)


def main():
    exe, linux = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    return windowed_game.in_scratch_folder("eggcatch-windows-", lambda work: all_checks(exe, linux, work))


if __name__ == "__main__":
    sys.exit(main())
