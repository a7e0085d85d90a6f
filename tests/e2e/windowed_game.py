#!/usr/bin/env python3
"""The game as a player meets it, in Xvfb with real X key events: the device dialog and OK, the intro skipped,
a game started and the wolf moved, F12's picture in the data folder, Esc to the menu, Esc again for the quit
sequence and its score mail, exit 0, and every file the game keeps well-formed. The recorded keys replayed headless end in the same state.

Set EGGCATCH_SCREENSHOTS=DIR to keep pictures of the dialog, the menu and a running game."""
import glob
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

SEED, CLOCK = "7", "2026-01-15T10:00:00"
# The game ends on SIGTERM within a tick or two; the limit leaves room for a loaded machine, and still tells an
# ended game from one that waits on something (the mail program's four seconds, say) or ignores the signal.
SIGTERM_SECONDS = 10


class Failure(Exception):
    pass


class KeyUnseen(Failure):
    """A key pressed in the window whose effect the game never showed: the one failure a window session may be
    played again for, as a window manager's or Wine's focus can take keys astray; any other failure is the game's."""


def wait_for(what, condition, timeout=30.0, step=0.05):
    end = time.time() + timeout
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(step)
    raise Failure("timed out waiting for " + what)


# The first effects of keys whose whole effect comes only after a fade of a second or more (longer on a loaded
# machine): the key is pressed again only while its first effect has not shown, as a second press once it has
# would act on what follows (Escape in the menu quits, Return starts a game).
def intro_skipped(state):
    """The intro skipped: at its last steps (13 or 11, then 12) or past it."""
    return state["gameState"] != 0 or state["introStep"] >= 11


def start_taken(state):
    """The menu's start line taken: the fade to the console begun, or the clock reached."""
    return state["gameState"] == 1 or (state["gameState"] == 5 and state["menuStep"] in (1, 2))


def skip_intro(press, session, key):
    """Skips the intro with the key, unless the device dialog's Enter, still held at the game's first ticks, did;
    ten ticks into the intro that skip has shown if it came."""
    first = session.wait_state("the game's first tick", lambda s: True)
    later = session.wait_state("ten ticks into the intro", lambda s: s["ticks"] >= first["ticks"] + 10, timeout=60)
    if not intro_skipped(later):
        press_until(press, session, key, "the intro skipped", intro_skipped)


def reach_clock(session, skip, skip_key, start, at_the_menu=lambda: None):
    """From the game's start to the clock by the keys a player presses: the intro skipped and the menu's start line
    taken, each only where the game has not gone there already (the device dialog's Enter, held on a loaded machine
    into the game's first ticks, skips the intro and may take the start line too). `at_the_menu` runs when the menu
    is reached before its start line. Returns the clock's state."""
    skip_intro(skip, session, skip_key)
    at_menu = lambda s: s["gameState"] == 5 and s["menuStep"] == 0  # noqa: E731
    if not start_taken(session.wait_state("the menu", lambda s: at_menu(s) or start_taken(s), timeout=60)):
        at_the_menu()
        press_until(start, session, "Return", "the start line taken", start_taken)
    return session.wait_state("the clock", lambda s: s["gameState"] == 1, timeout=60)


def press_until(press, session, key, what, test, tries=6):
    """Presses the key until the session's game shows the effect; a press in a fade or behind a latch may pass
    unseen. The effect must not show before the first press, or the press would prove nothing."""
    before = session.state()
    if before and test(before):
        raise Failure("%s showed before %s was pressed" % (what, key))
    for _ in range(tries):
        press()
        try:
            return session.wait_state(what, test, timeout=3.0)
        except Failure:
            pass
    raise KeyUnseen("%s never showed after %d presses of %s" % (what, tries, key))


def start_xvfb(log):
    """An X server on a display number drawn at random, and its display name. Xvfb's own choice would be the
    lowest free number, the one every session starting at once contends for, and that a server still shutting
    down on it has been seen to spoil (a live server left without its lock file). A number in use makes Xvfb end
    at once, and another is drawn. The server never resets: by default it does so each time its last client
    leaves, and a program connecting meanwhile finds no display. The sessions' short-lived probes (xprop,
    xdotool) leave that way while the window manager or the game starts: openbox said it could not open the
    display, Wine's game ended with 1 before any window (with probes beside, 21 of 100 starts failed; 0 of 190
    with -noreset)."""
    for _ in range(20):
        xvfb = subprocess.Popen(["Xvfb", ":%d" % random.randrange(1000, 30000), "-displayfd", "1", "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                                stdout=subprocess.PIPE, stderr=log)
        number = xvfb.stdout.readline().decode().strip()
        if number:
            return xvfb, ":" + number
        xvfb.wait()
    raise Failure("no X server would start")


class Session:
    def __init__(self, program, work):
        self.program, self.work = program, work
        self.xvfb_log = os.path.join(work, "xvfb.log")
        with open(self.xvfb_log, "w") as log:
            self.xvfb, self.display = start_xvfb(log)
        # A configuration folder of its own names no pictures folder, so F12's picture goes to the data folder.
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy",
                        XDG_DATA_HOME=os.path.join(work, "xdg"), XDG_CONFIG_HOME=os.path.join(work, "config"),
                        EGGCATCH_SENDMAIL=os.path.join(work, "sendmail"), EGGCATCH_SCORE_MAIL_TO="player@example.org")
        self.env.pop("SDL_VIDEODRIVER", None)
        with open(self.env["EGGCATCH_SENDMAIL"], "w") as out:
            out.write('#!/bin/sh\nprintf "%%s " "$@" > "%s/mail.args"\ncat > "%s/mail.txt"\n' % (work, work))
        os.chmod(self.env["EGGCATCH_SENDMAIL"], 0o700)
        self.state_path = os.path.join(work, "state.json")
        self.game = None
        self.window_manager = None

    def start_window_manager(self):
        """A small window manager (openbox), so that full screen and sizes are the window manager's doing, as on
        a desktop; ready once it has put its mark on the root window and shown a window of ours."""
        self.window_manager_log = os.path.join(self.work, "openbox.log")
        with open(self.window_manager_log, "w") as log:
            self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                                   stdout=log, stderr=subprocess.STDOUT)
        try:
            wait_for("the window manager", lambda: self.window_manager.poll() is not None or "window id" in
                     subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                    capture_output=True, text=True).stdout, timeout=20)
            if self.window_manager.poll() is None:
                wait_for("the window manager to show a window", self.window_manager_shows_a_window, timeout=60)
        except Failure as failure:
            raise Failure("%s\n%s" % (failure, self.describe()))
        if self.window_manager.poll() is not None:
            raise Failure("the window manager ended at its start\n%s" % self.describe())

    def window_manager_shows_a_window(self):
        """Whether a small window of ours, asked to show, was shown within seconds. openbox puts its mark on the
        root window before it takes the requests to show windows, and a request that came meanwhile was never
        answered: SDL waits for its window to show without end, and the game stood in CreateWindowExA (2 of 40
        games started at once beside a starting openbox; 0 of 80 started once this window had shown). Each try
        asks with a new window."""
        probe = subprocess.Popen(["xmessage", "-title", "eggcatch-probe", "probe"], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for("the probe window", lambda: self.xdotool("search", "--onlyvisible", "--name", "^eggcatch-probe$"),
                     timeout=5)
            return True
        except Failure:
            return False
        finally:
            probe.terminate()
            probe.wait()

    def geometry(self, window):
        """The window's client size as the X server has it."""
        values = dict(line.split("=") for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def start(self, *args):
        self.started = time.time()
        self.game = subprocess.Popen([self.program, *args], env=self.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT)

    def xdotool(self, *args):
        run = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return run.stdout.strip() if run.returncode == 0 else ""

    def window(self, name):
        found = self.xdotool("search", "--name", "^" + re.escape(name) + "$")
        return found.split()[0] if found else ""

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def press(self, window, key, hold=0.15):
        self.hold(window, key)
        time.sleep(hold)
        self.release(window, key)

    def press_until(self, window, key, what, test, tries=6):
        return press_until(lambda: self.press(window, key), self, key, what, test, tries)

    def send_key(self, action, window, key):
        """A key going down or up as a player's does: through the X server's test extension to the window with the
        focus, stamped with the server's time. Sent to the window as an event instead, every key bears the time 0,
        and SDL takes a press with the key and time of one its input method has handled for a copy of it: on a
        loaded machine the device dialog then heard no Enter however often it was pressed (5 of 117 sessions)."""
        self.xdotool(action, key)

    def hold(self, window, key):
        self.focus(window)
        self.send_key("keydown", window, key)

    def release(self, window, key):
        self.send_key("keyup", window, key)

    def state(self):
        try:
            with open(self.state_path) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def wait_state(self, what, test, timeout=30.0):
        try:
            return wait_for(what, lambda: (lambda s: s if s and test(s) else None)(self.state()), timeout)
        except Failure as failure:
            last = self.state() or {}
            raise Failure("%s (last state: %s)" % (failure, {k: last.get(k) for k in (
                "ticks", "gameState", "introStep", "menuStep", "menuCursor", "menuLatch", "wolfPos")}))

    def screenshot(self, name):
        folder = os.environ.get("EGGCATCH_SCREENSHOTS")
        if not folder:
            return
        # Pictures for people, not checks: a moment for the last frame to reach the screen.
        time.sleep(0.5)
        from PIL import ImageGrab
        os.makedirs(folder, exist_ok=True)
        window = self.window("Setup device") or self.window("Eggcatch!3D by bRimox")
        geometry = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in geometry.splitlines())
        x, y, w, h = (int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        ImageGrab.grab(xdisplay=self.display).crop((x, y, x + w, y + h)).save(os.path.join(folder, name))

    def confirm_dialog(self, dialog, main):
        """Enter in the dialog. It closes on the key going down; a release sent to its window once that has gone
        would be lost and leave the game seeing Enter held, so the release goes to the game's window then."""
        self.hold(dialog, "Return")
        time.sleep(0.15)
        if self.window("Setup device"):
            self.release(dialog, "Return")
        else:
            self.focus(main)
            self.release(main, "Return")

    def device_dialog(self):
        """The device dialog the first tick opens, once it shows; a failure as soon as the game ends before it."""
        # Generous: a sanitizer build on a busy machine takes a while to load the console.
        try:
            dialog = wait_for("the Setup device dialog",
                              lambda: self.window("Setup device") or self.game.poll() is not None, timeout=150)
        except Failure as failure:
            raise Failure("%s\n%s" % (failure, self.describe()))
        if dialog is True:
            raise Failure("the game ended before its Setup device dialog\n%s" % self.describe())
        print("device dialog after %.2f s" % (time.time() - self.started))
        return dialog

    def accept_device_dialog(self):
        """Waits for the dialog the first tick opens, takes its choice with Enter, and gives the game window."""
        dialog = self.device_dialog()
        time.sleep(1.0)
        self.screenshot("setup-device.png")
        main = self.window("Eggcatch!3D by bRimox")
        if not main:
            raise Failure("no game window")
        self.close_dialog(dialog, main)
        return main

    def close_dialog(self, dialog, main):
        """Enter in the device dialog until it closes: given again only while the dialog still shows, as a loaded
        machine may lose the first to a late focus."""
        for _ in range(3):
            if not self.window("Setup device"):
                break
            self.confirm_dialog(dialog, main)
            try:
                wait_for("the dialog to close", lambda: not self.window("Setup device"), timeout=10.0)
            except Failure:
                pass
        try:
            wait_for("the dialog to close", lambda: not self.window("Setup device"), timeout=10.0)
        except Failure as failure:
            raise Failure("%s\n%s" % (failure, self.describe()))

    def describe(self):
        """What the X server shows and where the game's threads stand (when gdb is there), for a failure's
        message."""
        tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env, capture_output=True, text=True).stdout
        named = [line.strip() for line in tree.splitlines() if '"' in line and "(has no name)" not in line]
        text = "windows with names:\n  " + "\n  ".join(named)
        for window in self.xdotool("search", "--name", "^Setup device$").split():
            info = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True, text=True).stdout
            text += "\nthe dialog %s: %s" % (window, " ".join(line.strip() for line in info.splitlines()
                                                                if "Map State" in line or "Absolute" in line))
        text += "\nfocus: %s" % self.xdotool("getwindowfocus")
        if self.xvfb.poll() is not None:
            with open(self.xvfb_log) as log:
                text += "\nthe X server %s ended with %d; it said: %s" % (
                    self.display, self.xvfb.returncode, log.read()[-2000:] or "nothing")
        if self.window_manager:
            with open(self.window_manager_log) as log:
                said = log.read()[-2000:]
            status = self.window_manager.poll()
            text += "\nthe window manager %s; it said: %s" % (
                "runs" if status is None else "ended with %d" % status, said or "nothing")
        if not self.game:
            return text
        if self.game.poll() is not None:
            # Whatever it wrote is there to read; a process it left behind may hold the pipe open, so no waiting.
            os.set_blocking(self.game.stdout.fileno(), False)
            said = (self.game.stdout.read() or b"").decode(errors="replace")[-3000:]
            return text + "\nthe game ended with %d; it said: %s" % (self.game.returncode, said or "nothing")
        if shutil.which("gdb"):
            stacks = subprocess.run(["gdb", "-p", str(self.game.pid), "-batch", "-ex", "thread apply all bt"],
                                    capture_output=True, text=True, timeout=120).stdout
            text += "\nthe game's threads:\n" + stacks[-6000:]
        return text

    def close(self):
        if self.game and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
            print(self.game.stdout.read().decode(errors="replace")[-3000:])
        if self.window_manager:
            self.window_manager.terminate()
            self.window_manager.wait()
        self.xvfb.terminate()
        self.xvfb.wait()


def check_files(folder):
    def numbers(name, count):
        with open(os.path.join(folder, name)) as f:
            text = f.read()
        if not re.fullmatch(r"-?\d+( -?\d+){%d}" % (count - 1), text):
            raise Failure("%s is not %d numbers: %r" % (name, count, text))
        return [int(v) for v in text.split()]

    setup = numbers("setup.cfg", 6)
    if setup[3] != 1 or setup[4:] != [0, 0]:
        raise Failure("setup.cfg does not hold a window, English and score mail on: %r" % setup)
    level, detail = numbers("x05.dat", 2)
    hour, minute, on = numbers("x04.dat", 3)
    if not (0 <= level <= 2 and 0 <= detail <= 1 and 0 <= hour < 24 and 0 <= minute < 60 and on in (0, 1)):
        raise Failure("x05.dat or x04.dat out of range")
    for name in ("x1a.dat", "x2a.dat", "x3a.dat", "x1b.dat", "x2b.dat", "x3b.dat"):
        with open(os.path.join(folder, name), "rb") as f:
            lines = f.read().split(b"\n")
        if len(lines) != 6 or not all(re.fullmatch(rb"[^\t\n]*\t\d+", line) for line in lines[:5]):
            raise Failure("%s is not five entries and a check line: %r" % (name, lines))
        if len(lines[5].split()) != 5:
            raise Failure("%s: the check line does not hold five tokens" % name)


def check_picture(path, geometry):
    """A PNG of the window's client size that shows the shaded console: many colours, none covering most of it."""
    from PIL import Image
    with Image.open(path) as image:
        if image.format != "PNG":
            raise Failure("%s is no PNG" % path)
        values = dict(line.split("=") for line in geometry.splitlines())
        if image.size != (int(values["WIDTH"]), int(values["HEIGHT"])):
            raise Failure("the picture is %dx%d, the window %sx%s" % (image.size + (values["WIDTH"], values["HEIGHT"])))
        pixels = image.size[0] * image.size[1]
        colours = image.convert("RGB").getcolors(maxcolors=pixels)
    commonest = max(count for count, _ in colours)
    if len(colours) < 256 or commonest > pixels // 2:
        raise Failure("the picture does not show the console: %d colours, the commonest on %d of %d pixels"
                      % (len(colours), commonest, pixels))


def run(program, work):
    session = Session(program, work)
    try:
        record = os.path.join(work, "keys.txt")
        session.start("--seed", SEED, "--clock", CLOCK, "--record", record, "--state-out", session.state_path)

        main = session.accept_device_dialog()

        reach_clock(session, lambda: session.press(main, "Escape"), "Escape", lambda: session.press(main, "Return"),
                    lambda: session.screenshot("menu.png"))
        session.press_until(main, "F1", "Game A", lambda s: s["gameState"] == 2 and s["gameKind"] == 0)
        # A new game keeps the demo's wolf, which may stand anywhere: it is sent to the lower right first, so
        # that each move after shows a key's effect.
        for key, position, where in (("m", 2, "lower right"), ("Shift_L", 0, "upper left"), ("m", 2, "lower right")):
            session.hold(main, key)
            session.wait_state("the wolf at the " + where, lambda s: s["wolfPos"] == position, timeout=30)
            session.release(main, key)
        session.screenshot("game.png")

        session.press(main, "F12")
        picture = wait_for("F12's picture", lambda: glob.glob(os.path.join(work, "xdg", "eggcatch", "eggcatch-*.png")),
                           timeout=10)[0]
        check_picture(picture, session.xdotool("getwindowgeometry", "--shell", main))

        # The way back to the menu's top level is a fade of some 80 ticks; a second Esc during it would run on
        # into the quit sequence, so Esc is pressed again only while the game has not yet left Play.
        session.press_until(main, "Escape", "the menu after Esc", lambda s: s["gameState"] == 5)
        session.wait_state("the menu's top level", lambda s: s["gameState"] == 5 and s["menuStep"] == 0, timeout=60)
        session.press_until(main, "Escape", "the quit sequence", lambda s: s["gameState"] == 5 and s["menuStep"] < -2)
        code = session.game.wait(timeout=240)
        output = session.game.stdout.read().decode(errors="replace")
        if code != 0:
            raise Failure("the game ended with %d: %s" % (code, output))
        if "eggcatch: picture saved as %s\n" % picture not in output:
            raise Failure("the game did not say where the picture went: %s" % output)
        final = session.state()
        if not final or not final["quit"]:
            raise Failure("the last state is not the end of the quit sequence: %r" % final)
    finally:
        session.close()

    check_files(os.path.join(work, "xdg", "eggcatch"))
    with open(os.path.join(work, "mail.txt"), "rb") as f:
        mail = f.read()
    with open(os.path.join(work, "mail.args")) as f:
        if f.read().split() != ["-oi", "-t"]:
            raise Failure("the mail program got other arguments")
    if (b"Subject: Eggcatch_HighScore\n" not in mail or b"To: player@example.org\n" not in mail
            or b"\n\nTAZ01XYZ\n" not in mail):
        raise Failure("the score mail is not as built: %r" % mail[:300])

    # The recorded keys replayed without a window end where the window ended.
    replay_agrees(program, work, record, final, "windowed run")


def replay_agrees(program, work, record, final, what):
    """Replays the recorded keys headless from a fresh folder of `work`, with the session's seed and clock, and
    fails unless the game ends in the window's `final` state."""
    replay = os.path.join(work, "replay")
    os.makedirs(replay)
    headless_state = os.path.join(work, "headless.json")
    subprocess.run([program, "--headless", "--workdir", replay, "--seed", SEED, "--clock", CLOCK, "--script", record,
                    "--state-out", headless_state], check=True, timeout=120)
    with open(headless_state) as f:
        headless = json.load(f)
    different = {k: (final[k], headless.get(k)) for k in final if final[k] != headless.get(k)}
    if different:
        raise Failure("the headless replay of the %s ended elsewhere: %r" % (what, different))
    print("%s and headless replay agree after %d ticks" % (what, final["ticks"]))


def in_scratch_folder(prefix, checks):
    """Runs checks(work) in a scratch folder of their own, says PASSED or FAILED and gives the exit status."""
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        checks(work)
    except Failure as failure:
        print("FAILED:", failure)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("PASSED")
    return 0


def main(run=run):
    """Runs one session in a scratch folder with the program named on the command line."""
    return in_scratch_folder("eggcatch-e2e-", lambda work: run(sys.argv[1], work))


if __name__ == "__main__":
    sys.exit(main())
