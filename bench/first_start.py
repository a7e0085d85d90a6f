#!/usr/bin/python3 -u
"""How fast the game starts for a new player, in one run. Not a test: a measurement, as the machine may be busy.
  - the page's files (html, progress script, script, wasm, data): their bytes as built, gzip -9 and brotli -q 11,
    with the same for an older build's folder beside them when one is given (--before DIR);
  - the page as tools/web.sh serves it (compressed, tools/web/serve.py) in Debian's headless Chromium throttled
    to a slow phone (CPU x 4, 1.6 Mbit/s down, 750 kbit/s up, 150 ms; the DevTools protocol's
    Network.emulateNetworkConditions and Emulation.setCPUThrottlingRate): from the navigation to the first
    picture on the canvas on a first visit with a fresh profile (the device dialog) and on a later visit (the
    service worker's copy), in turns; and the requests the server answered on a first visit, file by file, with
    the bytes sent (each file is to be fetched once: the service worker keeps what the page fetched);
  - unthrottled, the page's script time per tick of a game running by itself (Chromium's ScriptDuration), the
    cost that the optimisation level trades against the download;
  - natively, under Xvfb (llvmpipe), from the start of the program to its first frame and its memory (VmRSS)
    in the resting clock, beside a bare SDL2 + OpenGL program that opens a window of the game's size and clears
    and swaps it at the tick rate, in turns, and the ratios of the medians.

    bench/first_start.py BUILD_WEB_DIR NATIVE_EGGCATCH [--before DIR] [--turns N] [--only sizes|ticks|page|native]"""
import gzip
import mmap
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "web"))
sys.path.insert(0, HERE)
import serve as web_server  # noqa: E402
from browser_game import CLOCK, GAME_STATES, SEED, Page, browser, wait_for  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from browser_figures import FRAME_COUNTER  # noqa: E402
from window_cpu import swap_counter, swaps  # noqa: E402
from windowed_game import Session  # noqa: E402

PAGE_FILES = ("eggcatch.html", "progress.js", "eggcatch.js", "eggcatch.wasm", "eggcatch.data")
SLOW_PHONE = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}
SLOW_PHONE_CPU = 4

# A window of the game's size, cleared and shown 33.3 times a second, as little as an SDL2 + OpenGL program does.
BARE_PROGRAM = r"""
#include <SDL.h>
#include <SDL_opengl.h>
int main(int argc, char **argv)
{
    (void)argc, (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window *window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 580,
                                          SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window))
        return 1;
    void (*clearColor)(float, float, float, float) = (void (*)(float, float, float, float))SDL_GL_GetProcAddress("glClearColor");
    void (*clear)(unsigned) = (void (*)(unsigned))SDL_GL_GetProcAddress("glClear");
    for (int frame = 0;; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                return 0;
        clearColor((frame % 30) / 30.0f, 0.2f, 0.3f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        SDL_Delay(30);
    }
}
"""
# From power-on, the intro skipped, to the clock after 162 ticks (as the behaviour snapshot goes there).
TO_CLOCK = "1 RETURN\n60\n1 RETURN\n100\n"


def sizes(folder):
    """(name, bytes, gzip -9, brotli -q 11) of each page file in the folder."""
    rows = []
    for name in PAGE_FILES:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        brotli = subprocess.run(["brotli", "-c", "-q", "11"], input=data, capture_output=True, check=True).stdout
        rows.append((name, len(data), len(gzip.compress(data, 9, mtime=0)), len(brotli)))
    return rows


def print_sizes(build, before):
    print("the page's files (bytes: as built, gzip -9, brotli -q 11):")
    for label, folder in (("before", before), ("now", build)):
        if not folder:
            continue
        rows = sizes(folder)
        for row in rows:
            print("  %-7s %-14s %10d %10d %10d" % ((label,) + row))
        print("  %-7s %-14s %10d %10d %10d" % (label, "all", *(sum(row[i] for row in rows) for i in (1, 2, 3))))


class CountingHandler(web_server.Handler):
    """The served page, noting every request it answers with the bytes of its body."""
    answered = []
    lock = threading.Lock()

    def send_header(self, key, value):
        if key == "Content-Length":
            with self.lock:
                self.answered.append((self.path.split("?")[0].lstrip("/"), int(value)))
        super().send_header(key, value)


def slow_phone(driver):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", SLOW_PHONE)
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": SLOW_PHONE_CPU})


def first_picture(driver, timeout=180):
    return wait_for("the first picture", lambda: driver.execute_script("return window.eggcatchFirstPicture;"),
                    timeout=timeout, step=0.1) / 1000.0


def page_turn(address):
    """One fresh profile: the first visit's first picture and the requests it made, then a later visit's."""
    profile = tempfile.mkdtemp(prefix="eggcatch-first-start-")
    driver = browser(profile)
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_COUNTER})
        slow_phone(driver)
        del CountingHandler.answered[:]
        page = Page(driver, address)
        # As a new player comes, without a run's settings in the address.
        page.open()
        cold = first_picture(driver)
        page.accept_device_dialog()
        # The service worker takes the page over once it has kept every file.
        wait_for("the service worker", lambda: driver.execute_script(
            "return !!navigator.serviceWorker.controller;"), timeout=180, step=0.2)
        with CountingHandler.lock:
            answers = list(CountingHandler.answered)
        page.open()
        warm = first_picture(driver)
        return cold, warm, answers
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def measure_page(build, turns):
    handler = type("Counted", (CountingHandler,), {"folder": os.path.abspath(build), "quiet": True})
    server = web_server.http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = "http://127.0.0.1:%d/eggcatch.html" % server.server_address[1]
    colds, warms = [], []
    try:
        for turn in range(turns):
            cold, warm, answers = page_turn(address)
            colds.append(cold)
            warms.append(warm)
            print("slow phone, turn %d: first picture %.2f s on a first visit, %.2f s on a later one" %
                  (turn + 1, cold, warm))
            if turn == 0:
                print("  requests answered on the first visit (file: times, bytes sent):")
                for name in sorted(set(name for name, _ in answers)):
                    sent = [size for file, size in answers if file == name]
                    print("    %-22s %d x, %d" % (name, len(sent), sum(sent)))
                print("    %-22s %d bytes" % ("all", sum(size for _, size in answers)))
    finally:
        server.shutdown()
    print("slow phone, medians of %d turns: first visit %.2f s, later visit %.2f s" %
          (turns, statistics.median(colds), statistics.median(warms)))


def metric(driver, name):
    metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return next(entry["value"] for entry in metrics if entry["name"] == name)


def measure_tick_cost(build, seconds=20.0):
    """The page's script time (the wasm's included) per tick of a game running by itself, unthrottled, from
    Chromium's ScriptDuration: what the optimisation level costs or saves the phone each tick."""
    server = web_server.server(build)
    profile = tempfile.mkdtemp(prefix="eggcatch-tick-cost-")
    driver = browser(profile)
    try:
        page = Page(driver, "http://127.0.0.1:%d/eggcatch.html" % server.server_address[1])
        page.open("?seed=%s&clock=%s" % (SEED, CLOCK))
        page.wait_state("the first tick", lambda s: True, timeout=120)
        page.accept_device_dialog()
        page.press_until(Keys.SPACE, "the intro skipped", lambda s: s["gameState"] != GAME_STATES["Intro"])
        page.press_until(Keys.RETURN, "the clock", lambda s: s["gameState"] == GAME_STATES["Clock"])
        page.press_until(Keys.F1, "Game A", lambda s: s["gameState"] == GAME_STATES["Play"])
        driver.execute_cdp_cmd("Performance.enable", {})
        script, ticks = metric(driver, "ScriptDuration"), page.state()["ticks"]
        time.sleep(seconds)
        script, ticks = metric(driver, "ScriptDuration") - script, page.state()["ticks"] - ticks
        print("a game running by itself, unthrottled: %.2f ms of script per tick (%d ticks in %.0f s)" %
              (script * 1000 / ticks, ticks, seconds))
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def first_frame_and_memory(session, page, args, settle):
    """Seconds from the start to the first frame shown, and VmRSS in MiB `settle` seconds after it."""
    before = sum(swaps(page))
    started = time.monotonic()
    session.start(*args)
    while sum(swaps(page)) == before:
        if session.game.poll() is not None:
            raise RuntimeError("%s ended with %d" % (args, session.game.returncode))
        time.sleep(0.001)
    first = time.monotonic() - started
    time.sleep(settle)
    memory = rss_kib(session.game.pid) / 1024.0
    session.game.kill()
    session.game.wait()
    session.game = None
    return first, memory


def measure_native(program, turns):
    work = tempfile.mkdtemp(prefix="eggcatch-native-start-")
    session = Session(os.path.abspath(program), work)
    library, counts = swap_counter(work)
    bare = os.path.join(work, "bare")
    with open(bare + ".c", "w") as out:
        out.write(BARE_PROGRAM)
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], capture_output=True, text=True,
                           check=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", bare, bare + ".c", *flags], check=True)
    session.env.update(LD_PRELOAD=library, EGGCATCH_SWAP_COUNT=counts)
    counts_file = open(counts, "r+b")
    page = mmap.mmap(counts_file.fileno(), 4096)
    # The game's folder holds the device the dialog would keep, so it starts without the dialog, as later runs do.
    folder = os.path.join(session.env["XDG_DATA_HOME"], "eggcatch")
    os.makedirs(folder)
    with open(os.path.join(folder, "setup.cfg"), "w") as out:
        out.write("0 0 0 1 1 1")
    with open(os.path.join(work, "keys.txt"), "w") as out:
        out.write(TO_CLOCK)
    games, bares = [], []
    try:
        session.start_window_manager()
        for turn in range(turns):
            session.program = bare
            bares.append(first_frame_and_memory(session, page, [], 3.0))
            session.program = os.path.abspath(program)
            # The clock after 162 ticks of 30 ms, and three seconds in it.
            games.append(first_frame_and_memory(session, page, ["--skip-setup", "--replay",
                                                                os.path.join(work, "keys.txt")], 8.0))
            print("native, turn %d: first frame %.0f ms against the bare program's %.0f ms; memory in the clock "
                  "%.0f MiB against %.0f MiB" % (turn + 1, games[-1][0] * 1000, bares[-1][0] * 1000, games[-1][1],
                                                 bares[-1][1]))
    finally:
        session.close()
        page.close()
        counts_file.close()
        shutil.rmtree(work, ignore_errors=True)
    game_first, bare_first = (statistics.median(run[0] for run in runs) for runs in (games, bares))
    game_memory, bare_memory = (statistics.median(run[1] for run in runs) for runs in (games, bares))
    print("native, medians of %d turns: first frame %.0f ms against %.0f ms (%.2f x); memory %.0f MiB against "
          "%.0f MiB (%+.0f MiB)" % (turns, game_first * 1000, bare_first * 1000, game_first / bare_first,
                                    game_memory, bare_memory, game_memory - bare_memory))


def main():
    args = sys.argv[1:]
    before, turns = None, 3
    if "--before" in args:
        at = args.index("--before")
        before = args[at + 1]
        del args[at:at + 2]
    if "--turns" in args:
        at = args.index("--turns")
        turns = int(args[at + 1])
        del args[at:at + 2]
    only = None
    if "--only" in args:
        at = args.index("--only")
        only = args[at + 1]
        del args[at:at + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    build, native = args
    parts = (("sizes", lambda: print_sizes(build, before)), ("ticks", lambda: measure_tick_cost(build)),
             ("page", lambda: measure_page(build, turns)), ("native", lambda: measure_native(native, turns)))
    for name, part in parts:
        if only in (None, name):
            part()


if __name__ == "__main__":
    main()
