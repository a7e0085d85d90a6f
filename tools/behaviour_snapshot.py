#!/usr/bin/python3
"""Records what the game does, so that a change meant to keep its behaviour (a redesign of its insides) can be
shown to change nothing: `record` runs an eggcatch binary (with its media beside it, or in EGGCATCH_MEDIA) over a
fixed set of headless runs, each with a fixed seed and clock, into OUTDIR/<run>/: the key script, the final state
JSON, LCD pictures every few ticks, the sound log, the tick-locked sound mix as a WAVE file, the exit status and
error output, every file the game wrote into its work folder (work/), and for most scripted runs the 3D frame
after the last tick (OpenGL through SDL's offscreen driver). Record the old binary, record the new one, and
`compare` the two folders byte for byte; it lists what differs or is missing and exits with 1 then. A binary
records the same bytes every time. The runs cover random keys from several seeds, Game A and Game B at every
level caught to a score, lost and a name typed, the recorded bonus session, every intro step and skip, every menu
page and the quit, the clock and the alarm, the console's turn, zoom, tilt and wobble, and device resets and
frames drawn between ticks. The catching games replay scripts in tools/behaviour_snapshot_keys/, played against
the game by following the farthest egg; a game that behaves differently no longer catches the same eggs.

  tools/behaviour_snapshot.py record EXE OUTDIR
  tools/behaviour_snapshot.py compare DIR_A DIR_B"""
import concurrent.futures
import difflib
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GAME_SCRIPTS = os.path.join(HERE, "behaviour_snapshot_keys")
BONUS_SESSION = os.path.join(HERE, "..", "tests", "shell", "fixtures", "bonus_session.keys")

NOON = "2026-01-15T12:00:00"
CZECH = {"setup.cfg": "0 0 0 1 1 1"}  # device fields, then language 1 (Czech) and the score mail off
JOBS = 2


class Run:
    """One headless run: its keys (a script, or random levels drawn with its seed), the files laid in its work
    folder beforehand, and what it records besides the state, LCD pictures and sounds."""

    def __init__(self, name, script="", random_ticks=0, seed=1, clock=NOON, lcd_every=50, screenshot=False,
                 files=None, options=()):
        self.name = name
        self.script = script
        self.random_ticks = random_ticks
        self.seed = seed
        self.clock = clock
        self.lcd_every = lcd_every
        self.screenshot = screenshot
        self.files = files or {}
        self.options = list(options)

    @property
    def ticks(self):
        return self.random_ticks or script_ticks(self.script)

    def arguments(self, folder=""):
        """The options after the binary, with the run's files in `folder` (relative paths would be taken in the
        work folder)."""
        def path(name):
            return os.path.join(folder, name)
        args = ["--headless", "--workdir", path("work"), "--seed", str(self.seed), "--clock", self.clock]
        args += (["--random-keys", str(self.random_ticks)] if self.random_ticks else
                 ["--script", path("script.keys")])
        args += ["--state-out", path("state.json"), "--lcd-out", path("lcd"), "--lcd-every", str(self.lcd_every),
                 "--sound-log", path("sounds.log"), "--audio-out", path("sounds.wav")]
        if self.screenshot:
            args += ["--screenshot", path("screenshot.png")]
        return args + self.options


# Key scripts: "COUNT [KEY ...]" holds exactly these keys for COUNT ticks.
def hold(ticks, *keys):
    return " ".join([str(ticks)] + list(keys)) + "\n"


def wait(ticks):
    return hold(ticks)


def press(*keys):
    """Each key down for one tick and up for one, one after another."""
    return "".join(hold(1, key) + wait(1) for key in keys)


def script_ticks(script):
    return sum(int(line.split("#")[0].split()[0]) for line in script.splitlines() if line.split("#")[0].split())


def first_ticks(script, ticks):
    """The script cut after `ticks` ticks."""
    out = []
    for line in script.splitlines():
        words = line.split("#")[0].split()
        if not words:
            continue
        count = min(int(words[0]), ticks)
        if count <= 0:
            break
        out.append(" ".join([str(count)] + words[1:]) + "\n")
        ticks -= count
    return "".join(out)


def read(path):
    with open(path) as f:
        return f.read()


# From power-on, the intro skipped: the menu's top level after 61 ticks, the clock after 162.
TO_MENU = hold(1, "RETURN") + wait(60)
TO_CLOCK = TO_MENU + hold(1, "RETURN") + wait(100)
MENU_RETURN = wait(100)  # from Esc to the menu's top level again
HELP = TO_MENU + press("DOWN", "DOWN", "DOWN", "DOWN", "DOWN") + hold(1, "RETURN")
CREDITS = TO_MENU + press("DOWN", "DOWN", "DOWN", "DOWN") + hold(1, "RETURN")
SCORES_LINE = press("DOWN", "DOWN", "DOWN")
SCORES = TO_MENU + SCORES_LINE + hold(1, "RETURN")
QUIT = TO_MENU + hold(1, "ESCAPE")
# A lost game: nothing caught until the last miss, then the name entry or the game over.
LOSE = wait(1500)


def level_then(level, keys):
    """To the menu, the level line moved right `level` times, then the start line chosen and `keys` in the clock."""
    return (TO_MENU + press("DOWN") + press(*["RIGHT"] * level) + press("UP") + hold(1, "RETURN") + wait(100) +
            keys)


def game_script(name):
    return read(os.path.join(GAME_SCRIPTS, name + ".keys"))


def after_game(name_keys):
    """A lost game's name typed and confirmed, back to the clock, and the high-score page from the menu."""
    return (LOSE + name_keys + wait(20) + press("F3") + wait(30) + hold(1, "ESCAPE") + MENU_RETURN + SCORES_LINE +
            hold(1, "RETURN") + wait(120))


# (script name, seed, name typed as key presses, tick in the middle of play for a picture)
GAMES = [
    ("game_a_original", 101, ("W", "O", "L", "F", "1"), 1500),
    ("game_a_hard", 102, ("E", "G", "G", "X", "BACK", "S"), 1500),
    ("game_a_extreme", 103, ("Z", "9", "0", "BACK", "BACK", "8"), 1300),
    ("game_b_original", 104, ("H", "A", "R", "E", "2", "0", "2", "6"), 1500),
    ("game_b_hard", 105, ("B", "A", "S", "K", "E", "T"), 1500),
    ("game_b_extreme", 106, ("Q", "BACK", "BACK", "M", "7"), 1200),
]


def game_runs():
    runs = []
    for name, seed, typed, middle in GAMES:
        played = game_script(name)
        runs.append(Run(name.replace("_", "-"), played + after_game(press(*typed) + press("RETURN")), seed=seed,
                        screenshot=True))
        runs.append(Run(name.replace("_", "-") + "-playing", first_ticks(played, middle), seed=seed,
                        screenshot=True))
    name, seed = GAMES[0][:2]
    played = game_script(name)
    early = first_ticks(played, 1200)  # a few eggs caught
    runs += [
        # Backspace on an empty name, seven letters offered, two keys at once; then Game B from the game over, lost
        # with a score that asks for a name again, and F3 in the name entry, which the game over's handler in the
        # same tick takes to the clock without the name.
        Run("name-entry-edges",
            early + LOSE + press("BACK", "A", "B", "C", "D", "E", "F", "G") + hold(1, "Y", "M") + wait(1) +
            press("BACK") + hold(1, "H", "J") + wait(1) + press("RETURN") + wait(30) + press("F2") + LOSE +
            press("F3") + wait(50), seed=seed, screenshot=True),
        Run("name-entry-typing", early + LOSE + press("K", "7"), seed=seed, screenshot=True),
        # Esc confirms the empty name as "<>" and goes to the menu in the same tick.
        Run("name-entry-esc", early + LOSE + hold(1, "ESCAPE") + MENU_RETURN + SCORES_LINE + hold(1, "RETURN") +
            wait(120), seed=seed, screenshot=True),
        # Enter on the empty name stores "<>"; F1 from the game over starts a new game.
        Run("game-over-f1", early + LOSE + press("RETURN") + wait(10) + press("F1") + wait(300), seed=seed,
            screenshot=True),
        Run("name-entry-czech", early + LOSE + press("P", "E", "S"), seed=seed, screenshot=True, files=CZECH),
        Run("scores-czech", early + LOSE + press("V", "L", "K", "RETURN") + wait(20) + hold(1, "ESCAPE") + MENU_RETURN +
            SCORES_LINE + hold(1, "RETURN") + wait(120), seed=seed, screenshot=True, files=CZECH),
        Run("bonus-session", read(BONUS_SESSION), seed=2026, lcd_every=100),
        Run("bonus-session-bonus", first_ticks(read(BONUS_SESSION), 14700), seed=2026, screenshot=True),
        # Esc held from a game: the menu, and at its top level on into the quit.
        Run("esc-held-in-game", first_ticks(played, 600) + hold(201, "ESCAPE"), seed=seed, screenshot=True),
    ]
    return runs


def intro_runs():
    # Ticks from power-on: the logo, "IS BACK", "AND IN COOPERATION WITH...", the picture t3, "PRESENTS...",
    # the picture t4 with the intro tune, t4 held, the menu coming in, the menu.
    stops = [("logo", 20), ("is-back", 150), ("cooperation", 250), ("plate-t3", 400), ("presents", 530),
             ("plate-t4", 650), ("t4-held", 1000), ("menu-coming", 1250), ("whole", 1400)]
    runs = [Run("intro-" + name, wait(ticks), screenshot=True) for name, ticks in stops]
    runs += [Run("intro-czech-" + name, wait(ticks), screenshot=True, files=CZECH)
             for name, ticks in stops[1:5]]
    skips = [("text", 200, "SPACE"), ("plate", 450, "ESCAPE"), ("after-tune", 680, "RETURN")]
    for name, ticks, key in skips:
        runs.append(Run("intro-skip-" + name, wait(ticks) + hold(1, key) + wait(1), screenshot=True))
        runs.append(Run("intro-skip-%s-menu" % name, wait(ticks) + hold(1, key) + wait(100), screenshot=True))
    # Space held from power-on skips, chooses the start line and turns the console.
    runs.append(Run("intro-space-held", hold(300, "SPACE"), screenshot=True))
    return runs


def menu_runs():
    return [
        Run("menu-top", TO_MENU, screenshot=True),
        Run("menu-lines", TO_MENU + press("DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "UP", "UP"),
            screenshot=True),
        Run("menu-czech", TO_MENU + press("DOWN", "RIGHT"), screenshot=True, files=CZECH),
        Run("menu-detail-low", TO_MENU + press("DOWN", "DOWN", "LEFT", "LEFT"), screenshot=True),
        Run("clock-detail-low", TO_MENU + press("DOWN", "DOWN", "LEFT", "UP", "UP") + hold(1, "RETURN") + wait(150),
            screenshot=True),
        # The level clamped at EXTREME; Enter on the level line does nothing.
        Run("menu-levels", TO_MENU + press("DOWN", "RIGHT", "RIGHT", "RIGHT", "LEFT") + hold(1, "RETURN") + wait(5),
            screenshot=True),
        # A hand-edited x05.dat: no value pictures, then the values clamped by the arrows.
        Run("menu-odd-settings", TO_MENU + press("DOWN"), screenshot=True, files={"x05.dat": "5 7"}),
        Run("menu-odd-settings-moved", TO_MENU + press("DOWN", "RIGHT", "LEFT", "LEFT", "LEFT", "DOWN", "LEFT"),
            screenshot=True, files={"x05.dat": "5 7"}),
        Run("help-opening", HELP + wait(30), screenshot=True),
        Run("help", HELP + wait(150), screenshot=True),
        Run("help-closed", HELP + wait(150) + hold(1, "SPACE") + wait(100), screenshot=True),
        Run("help-closing", HELP + wait(150) + hold(1, "ESCAPE") + wait(20), screenshot=True),
        # Enter held on the help line opens the help again each time it closes.
        Run("help-enter-held", TO_MENU + press("DOWN", "DOWN", "DOWN", "DOWN", "DOWN") + hold(400, "RETURN"),
            screenshot=True),
        # The help stays until the tick counter wraps.
        Run("help-left-open", HELP + wait(35200), lcd_every=5000, screenshot=True),
        Run("credits-1", CREDITS + wait(100), screenshot=True),
        Run("credits-2", CREDITS + wait(400), screenshot=True),
        Run("credits-3", CREDITS + wait(700), screenshot=True),
        Run("credits-whole", CREDITS + wait(1800), screenshot=True),
        Run("credits-closed", CREDITS + wait(100) + hold(1, "SPACE") + wait(100), screenshot=True),
        Run("scores-empty", SCORES + wait(150), screenshot=True),
        Run("scores-skipped", SCORES + wait(10) + hold(1, "SPACE") + wait(5), screenshot=True),
        Run("scores-closed", SCORES + wait(150) + hold(1, "RETURN") + wait(100), screenshot=True),
        Run("scores-hard-czech", TO_MENU + press("DOWN", "RIGHT", "DOWN", "DOWN") + hold(1, "RETURN") + wait(150),
            screenshot=True, files=CZECH),
        # Runs that quit end on the tick the program ends.
        Run("scores-esc-held", SCORES + wait(150) + hold(201, "ESCAPE"), screenshot=True),
        Run("quit-covering", QUIT + wait(20), screenshot=True),
        Run("quit-logo", QUIT + wait(100), screenshot=True),
        Run("quit-t2", QUIT + wait(250), screenshot=True),
        Run("quit-whole", QUIT + wait(380), screenshot=True),
        Run("quit-skipped-early", QUIT + wait(10) + hold(1, "SPACE") + wait(29), screenshot=True),
        Run("quit-skipped-logo", QUIT + wait(100) + hold(1, "RETURN") + wait(39), screenshot=True),
        Run("quit-skipped-t2", QUIT + wait(250) + hold(1, "ESCAPE") + wait(39), screenshot=True),
        Run("quit-czech", QUIT + wait(380), screenshot=True, files=CZECH),
        Run("menu-from-clock-covering", TO_CLOCK + wait(50) + hold(1, "ESCAPE") + wait(20), screenshot=True),
        Run("menu-from-clock", TO_CLOCK + wait(50) + hold(1, "ESCAPE") + MENU_RETURN + press("DOWN"),
            screenshot=True),
        Run("clock-from-menu-again", TO_CLOCK + hold(1, "ESCAPE") + MENU_RETURN + hold(1, "RETURN") + wait(150),
            screenshot=True),
    ]


MIDNIGHT = "2026-01-15T00:00:00"
# The alarm (on in a new x04.dat) switched off and on again and set to 0:01 from the clock; the minute starts
# 2000 ticks after power-on.
ALARM_AT_0001 = TO_CLOCK + hold(1, "F4") + wait(1) + press("F4", "RSHIFT") + hold(1, "F3") + wait(1)


def clock_runs():
    alarm_keys = (hold(1, "F4") + wait(3) + press("LSHIFT", "A", "Z", "Y", "LCONTROL", "K", "M", "RCONTROL",
                                                  "RSHIFT") +
                  hold(130, "K") + wait(1) + hold(45, "LSHIFT") + wait(1) + hold(30, "A", "M") + wait(1) +
                  press("F4", "F4", "F4"))
    before_ring = 2000 - script_ticks(ALARM_AT_0001)
    return [
        Run("clock-demo", TO_CLOCK + wait(1500), lcd_every=10, screenshot=True),
        Run("clock-alarm-time", TO_CLOCK + wait(100) + hold(30, "F3"), screenshot=True),
        Run("clock-alarm-time-released", TO_CLOCK + wait(100) + hold(30, "F3") + wait(2), screenshot=True),
        Run("alarm-set", TO_CLOCK + alarm_keys, lcd_every=5, screenshot=True),
        Run("alarm-set-back", TO_CLOCK + alarm_keys + press("F3") + wait(100) + hold(20, "F3") + wait(50),
            screenshot=True),
        Run("alarm-file", TO_CLOCK + wait(10) + hold(20, "F3"), screenshot=True, files={"x04.dat": "19 45 1"}),
        Run("alarm-rollover", TO_CLOCK + hold(1, "F4") + wait(1) + hold(60, "M") + wait(1) + press("F3"),
            lcd_every=5, files={"x04.dat": "23 58 1"}),
        Run("alarm-ring", ALARM_AT_0001 + wait(before_ring + 1100), clock=MIDNIGHT, lcd_every=15),
        Run("alarm-ringing", ALARM_AT_0001 + wait(before_ring + 95), clock=MIDNIGHT, screenshot=True),
        Run("alarm-ring-stopped", ALARM_AT_0001 + wait(before_ring + 200) + hold(5, "F3") + wait(300),
            clock=MIDNIGHT, lcd_every=15, screenshot=True),
        # Stopped in the minute's first two seconds and let go: the alarm starts again.
        Run("alarm-ring-restarted", ALARM_AT_0001 + wait(before_ring + 20) + hold(5, "F3") + wait(200),
            clock=MIDNIGHT, lcd_every=10),
        # Rings silently in a game; F3 stops it and moves the wolf.
        Run("alarm-ring-in-game", ALARM_AT_0001 + wait(before_ring - 150) + press("F1") + wait(300) +
            hold(3, "F3") + wait(200), clock=MIDNIGHT, lcd_every=10, screenshot=True),
        Run("clock-pm", TO_CLOCK + wait(800), clock="2026-01-15T12:59:50", lcd_every=100, screenshot=True),
        Run("clock-midnight", TO_CLOCK + wait(800), clock="2026-01-15T23:59:50", lcd_every=100, screenshot=True),
        Run("clock-long", TO_CLOCK + wait(40000), lcd_every=2000),
    ]


def console_runs():
    runs = [
        # Space held turns the console one of its four ways (which one the seed decides); released, it turns back.
        Run("console-turning-%d" % seed, TO_CLOCK + hold(12, "SPACE"), seed=seed, screenshot=True)
        for seed in (1, 2, 3, 4)
    ]
    return runs + [
        Run("console-turned", TO_CLOCK + hold(40, "SPACE"), screenshot=True),
        Run("console-turning-back", TO_CLOCK + hold(40, "SPACE") + wait(8), screenshot=True),
        Run("console-nearer", TO_CLOCK + hold(40, "ADD"), screenshot=True),
        Run("console-farther", TO_CLOCK + hold(80, "SUBTRACT"), screenshot=True),
        Run("console-zoom-back", TO_CLOCK + hold(20, "ADD") + wait(5) + hold(1, "SUBTRACT") + wait(30),
            screenshot=True),
        Run("console-far-then-near", TO_CLOCK + hold(20, "SUBTRACT") + wait(5) + hold(40, "ADD"), screenshot=True),
        Run("console-tilt-left", TO_CLOCK + wait(20) + hold(8, "LSHIFT"), screenshot=True),
        Run("console-tilt-right", TO_CLOCK + wait(20) + hold(30, "RCONTROL"), screenshot=True),
        Run("console-buttons", TO_CLOCK + wait(20) + hold(3, "F1"), screenshot=True),
        Run("console-keys-zoomed-turned", TO_CLOCK + hold(40, "SUBTRACT") + hold(10, "SPACE") + wait(5) +
            press("F2") + hold(60, "K"), screenshot=True),
        # At EXTREME the console wobbles in every state.
        Run("extreme-wobble-intro", wait(400), screenshot=True, files={"x05.dat": "2 1"}),
        Run("extreme-wobble-menu", TO_MENU + press("DOWN", "RIGHT", "RIGHT") + wait(40), screenshot=True),
        Run("extreme-wobble-clock", level_then(2, wait(77)), screenshot=True),
    ]


def random_runs():
    runs = [Run("random-%d" % seed, random_ticks=3000, seed=seed, lcd_every=100) for seed in range(1, 9)]
    runs += [
        Run("random-long", random_ticks=20000, seed=9, lcd_every=500),
        Run("random-hard", random_ticks=3000, seed=12, lcd_every=100, files={"x05.dat": "1 1"}),
        Run("random-extreme-low-detail", random_ticks=3000, seed=13, lcd_every=100, files={"x05.dat": "2 0"}),
        Run("random-czech", random_ticks=3000, seed=14, lcd_every=100, files=CZECH),
        # The game must not notice device resets or frames drawn between its ticks.
        Run("random-resets", random_ticks=3000, seed=10, lcd_every=100, options=["--reset-every", "97"]),
        Run("random-drawn", random_ticks=1500, seed=11, lcd_every=100, screenshot=True,
            options=["--draw-every", "5", "--reset-every", "400"]),
    ]
    return runs


def all_runs():
    runs = random_runs() + intro_runs() + menu_runs() + clock_runs() + console_runs() + game_runs()
    names = [run.name for run in runs]
    assert len(names) == len(set(names)), "two runs share a name"
    return runs


def environment():
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("EGGCATCH_", "SDL_", "LP_", "MESA_", "GALLIUM_", "LIBGL_"))}
    if "EGGCATCH_MEDIA" in os.environ:
        env["EGGCATCH_MEDIA"] = os.environ["EGGCATCH_MEDIA"]
    env.update({"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "TZ": "UTC", "LC_ALL": "C"})
    return env


def record_one(exe, outdir, run, env):
    folder = os.path.join(outdir, run.name)
    os.makedirs(os.path.join(folder, "work"))
    for name, text in run.files.items():
        with open(os.path.join(folder, "work", name), "w") as f:
            f.write(text)
    if not run.random_ticks:
        with open(os.path.join(folder, "script.keys"), "w") as f:
            f.write(run.script)
    result = subprocess.run([exe] + run.arguments(folder), env=env, stdin=subprocess.DEVNULL, capture_output=True)
    with open(os.path.join(folder, "exit-status"), "w") as f:
        f.write("%d\n" % result.returncode)
    with open(os.path.join(folder, "errors.txt"), "wb") as f:
        f.write(result.stdout + result.stderr)
    return run, result.returncode


def record(exe, outdir):
    exe = os.path.abspath(exe)
    outdir = os.path.abspath(outdir)
    if os.path.exists(outdir) and os.listdir(outdir):
        sys.exit("behaviour_snapshot: %s is not empty" % outdir)
    os.makedirs(outdir, exist_ok=True)
    runs = all_runs()
    env = environment()
    started = time.monotonic()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        for run, status in pool.map(lambda run: record_one(exe, outdir, run, env), runs):
            if status != 0:
                failed.append("%s (exit status %d)" % (run.name, status))
    with open(os.path.join(outdir, "runs.txt"), "w") as f:
        for run in runs:
            f.write("%s %d %s\n" % (run.name, run.ticks, " ".join(run.arguments())))
    print("%d runs, %d ticks recorded in %.0f s into %s" % (len(runs), sum(run.ticks for run in runs),
                                                            time.monotonic() - started, outdir))
    for failure in failed:
        print("failed: " + failure)
    return 1 if failed else 0


def files_under(top):
    found = set()
    for folder, _, names in os.walk(top):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), top))
    return found


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def show_difference(name, a, b):
    """Text files show their first differing lines; pictures and sounds only that they differ."""
    print("differs: " + name)
    if name.endswith((".png", ".wav")):
        return
    lines = difflib.unified_diff(a.decode("latin-1").splitlines(), b.decode("latin-1").splitlines(), lineterm="",
                                 n=0)
    for line in list(lines)[2:14]:
        print("    " + line)


def run_ticks(top):
    ticks = {}
    with open(os.path.join(top, "runs.txt")) as f:
        for line in f:
            name, count = line.split()[:2]
            ticks[name] = int(count)
    return ticks


def compare(dir_a, dir_b):
    a, b = files_under(dir_a), files_under(dir_b)
    differences = 0
    for name in sorted(a | b):
        if name not in b:
            print("only in %s: %s" % (dir_a, name))
        elif name not in a:
            print("only in %s: %s" % (dir_b, name))
        else:
            bytes_a, bytes_b = read_bytes(os.path.join(dir_a, name)), read_bytes(os.path.join(dir_b, name))
            if bytes_a == bytes_b:
                continue
            show_difference(name, bytes_a, bytes_b)
        differences += 1
    ticks = run_ticks(dir_a) if "runs.txt" in a else {}
    summary = "%d runs, %d ticks, %d files" % (len(ticks), sum(ticks.values()), len(a | b))
    if differences:
        print("%s: %d differ or are missing" % (summary, differences))
        return 1
    print(summary + ": identical")
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "record":
        return record(argv[2], argv[3])
    if len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    sys.stderr.write("usage: %s record EXE OUTDIR | compare DIR_A DIR_B\n" % argv[0])
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
