#!/usr/bin/python3 -u
"""Figures of the browser build in Debian's headless Chromium (WebGL 2 through its software renderer). Not a
test: a measurement.
  - download size of the page's files, as they are and compressed with gzip -9;
  - start-up: from the page's navigation to the first frame the game presents on the canvas;
  - frames per second and CPU per frame (all of Chromium's processes, from /proc) while a game runs by itself;
  - the tick rate over a minute in the resting clock, read from the game's state, in ten-second steps;
  - CPU of Chromium's processes in the resting clock (utime + stime in /proc/PID/stat).

    bench/browser_figures.py build-web [seconds-at-rest]"""
import gzip
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser_game import GAME_STATES, SEED, CLOCK, Page, browser, serve, wait_for  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# Counts the frames the program presents: the device's Present blits its picture onto the canvas.
FRAME_COUNTER = """
window.eggcatchFrames = 0;
const blit = WebGL2RenderingContext.prototype.blitFramebuffer;
WebGL2RenderingContext.prototype.blitFramebuffer = function (...rest) {
  if (this.getParameter(this.DRAW_FRAMEBUFFER_BINDING) === null) {
    if (window.eggcatchFrames++ === 0)
      window.eggcatchFirstFrame = performance.now();
  }
  return blit.apply(this, rest);
};"""


def descendants(root):
    """Every process below root, from /proc's parent links."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            pass
    return total / os.sysconf("SC_CLK_TCK")


def download_sizes(build):
    print("download size (bytes, and with gzip -9):")
    total = total_gzip = 0
    for name in ("eggcatch.html", "eggcatch.js", "eggcatch.wasm", "eggcatch.data"):
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total, total_gzip = total + len(data), total_gzip + packed
        print("  %-14s %10d %10d" % (name, len(data), packed))
    print("  %-14s %10d %10d" % ("all", total, total_gzip))


def measure_cpu(driver, seconds):
    """CPU seconds per second of Chromium's processes, and the frames presented, over the given seconds."""
    pids = descendants(driver.service.process.pid)
    frames = driver.execute_script("return window.eggcatchFrames;")
    cpu, start = cpu_seconds(pids), time.monotonic()
    time.sleep(seconds)
    cpu, wall = cpu_seconds(pids) - cpu, time.monotonic() - start
    return cpu / wall, (driver.execute_script("return window.eggcatchFrames;") - frames) / wall


def main():
    build = os.path.abspath(sys.argv[1])
    rest = float(sys.argv[2]) if len(sys.argv) > 2 else 15.0
    download_sizes(build)
    server, address = serve(build)
    driver = browser(tempfile.mkdtemp(prefix="eggcatch-figures-"))
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_COUNTER})
    try:
        page = Page(driver, address)
        page.open("?seed=%s&clock=%s" % (SEED, CLOCK))
        wait_for("the first frame", lambda: driver.execute_script("return window.eggcatchFirstFrame;"), 120)
        print("start-up to the first frame: %.2f s" % (driver.execute_script(
            "return window.eggcatchFirstFrame;") / 1000))
        page.accept_device_dialog()
        page.wait_state("the intro", lambda s: s["gameState"] == GAME_STATES["Intro"])
        page.press_until(Keys.SPACE, "the intro skipped", lambda s: s["gameState"] != GAME_STATES["Intro"])
        page.press_until(Keys.RETURN, "the clock", lambda s: s["gameState"] == GAME_STATES["Clock"])
        time.sleep(3)
        cpu, fps = measure_cpu(driver, rest)
        print("resting clock over %.0f s: CPU %.1f %% of one core (all Chromium processes), %.1f frames/s"
              % (rest, cpu * 100, fps))

        print("tick rate in the resting clock (ticks/s per 10 s, read from the state):")
        first = last = (time.monotonic(), page.state()["ticks"])
        for _ in range(6):
            time.sleep(10)
            now = (time.monotonic(), page.state()["ticks"])
            print("  %.2f" % ((now[1] - last[1]) / (now[0] - last[0])))
            last = now
        elapsed = last[0] - first[0]
        print("  over %.1f s: %.2f ticks/s (%d ticks; 33.33/s would be %.0f)"
              % (elapsed, (last[1] - first[1]) / elapsed, last[1] - first[1], elapsed * 1000 / 30))

        page.press_until(Keys.F1, "Game A", lambda s: s["gameState"] == GAME_STATES["Play"])
        time.sleep(1)
        cpu, fps = measure_cpu(driver, 10)
        print("a game running by itself over 10 s: %.1f frames/s, CPU %.1f %% of one core, %.1f ms CPU per frame"
              % (fps, cpu * 100, cpu * 1000 / fps if fps else float("nan")))
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
