#!/usr/bin/python3 -u
"""Figures of the browser build in Debian's headless Chromium (WebGL 2 through its software renderer). Not a
test: a measurement.
  - download size of the page's files, as they are and compressed with gzip -9;
  - start-up: from the page's navigation to the first picture on the canvas (the device dialog on a first
    visit) and to the first frame of the game (on a later visit, which starts without the dialog);
  - frames per second and CPU per frame (all of Chromium's processes, from /proc) while a game runs by itself,
    beside the CPU per frame of the bare page below drawn at the game's frame rate, and the ratio of the two;
  - the tick rate over a minute in the resting clock, read from the game's state, in ten-second steps;
  - CPU of Chromium's processes in the resting clock (utime + stime in /proc/PID/stat), beside the same for a
    bare page that clears and draws one textured quad on a WebGL 2 canvas of the game's canvas size, as often as
    the game presents, and the ratio of the two; measured in turns, as often as asked, as the machine may be
    busy with other work.

    bench/browser_figures.py build-web [seconds-at-rest [turns]]"""
import gzip
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser_game import GAME_STATES, SEED, CLOCK, Page, browser, serve, wait_for  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# Counts the frames the program shows: the tasks in which it drew onto the canvas (straight, as the device draws
# where the canvas keeps its picture, or by blitting a picture of its own onto it), and notes when the canvas
# first showed anything (the loading text, the device dialog) and the first frame.
FRAME_COUNTER = """
window.eggcatchFrames = 0;
const context = WebGL2RenderingContext.prototype;
let presenting = false;
for (const name of ['blitFramebuffer', 'clear', 'drawArrays', 'drawElements']) {
  const call = context[name];
  context[name] = function (...rest) {
    if (this.getParameter(this.DRAW_FRAMEBUFFER_BINDING) === null) {
      if (window.eggcatchFirstPicture === undefined)
        window.eggcatchFirstPicture = performance.now();
      if (!presenting) {
        presenting = true;
        setTimeout(() => { presenting = false; }, 0);
        if (window.eggcatchFrames++ === 0)
          window.eggcatchFirstFrame = performance.now();
      }
    }
    return call.apply(this, rest);
  };
}"""


# The least a page showing a picture as often as the resting clock costs: a WebGL 2 canvas of the given size
# cleared and drawn with one textured quad at the given frame rate, and nothing else; its frames are counted as
# the game's are.
BARE_PAGE = """<!doctype html>
<html><body style="margin:0;background:#000">
<canvas id="canvas" width="%(width)d" height="%(height)d" style="width:%(width)dpx;height:%(height)dpx"></canvas>
<script>
const gl = document.getElementById('canvas').getContext('webgl2');
const program = gl.createProgram();
for (const [kind, text] of [[gl.VERTEX_SHADER, `#version 300 es
    in vec2 corner; out vec2 at;
    void main() { at = corner * 0.5 + 0.5; gl_Position = vec4(corner * 0.8, 0.0, 1.0); }`],
    [gl.FRAGMENT_SHADER, `#version 300 es
    precision mediump float; uniform sampler2D picture; in vec2 at; out vec4 colour;
    void main() { colour = texture(picture, at); }`]]) {
  const shader = gl.createShader(kind);
  gl.shaderSource(shader, text);
  gl.compileShader(shader);
  gl.attachShader(program, shader);
}
gl.linkProgram(program);
gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const pixels = new Uint8Array(256 * 256 * 4).map((_, i) => (i * 37) & 255);
gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 256, 256, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
(function frame() {
  gl.clearColor(0.1, 0.2, 0.3, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  setTimeout(frame, 1000 / %(fps)f);
})();
</script></body></html>
"""


def seconds_until(driver, what, name):
    wait_for(what, lambda: driver.execute_script("return window.%s;" % name), 120)
    return driver.execute_script("return window.%s;" % name) / 1000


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


def process_kind(pid):
    """Chromium's name for the process's part (renderer, gpu-process, a utility's service), else the program's."""
    try:
        with open("/proc/%d/cmdline" % pid) as f:
            # Chromium rewrites its command line as one string with spaces.
            arguments = f.read().replace("\0", " ").split()
    except OSError:
        return "gone"
    for prefix in ("--utility-sub-type=", "--type="):
        for argument in arguments:
            if argument.startswith(prefix):
                return argument.split("=", 1)[1].rsplit(".", 1)[-1]
    return os.path.basename(arguments[0]) if arguments else "gone"


def cpu_seconds(pids):
    """CPU seconds used so far, by each kind of process."""
    kinds = {}
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            kind = process_kind(pid)
            kinds[kind] = kinds.get(kind, 0) + (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        except (OSError, IndexError, ValueError):
            pass
    return kinds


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
    """CPU seconds per second of Chromium's processes, and the frames presented, over the given seconds; the
    share of each kind of process is printed."""
    pids = descendants(driver.service.process.pid)
    frames = driver.execute_script("return window.eggcatchFrames;")
    before, start = cpu_seconds(pids), time.monotonic()
    time.sleep(seconds)
    after, wall = cpu_seconds(pids), time.monotonic() - start
    shares = {kind: (after[kind] - before.get(kind, 0)) / wall for kind in after}
    print("  " + ", ".join("%s %.1f %%" % (kind, share * 100) for kind, share in sorted(shares.items())))
    return sum(shares.values()), (driver.execute_script("return window.eggcatchFrames;") - frames) / wall


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def to_the_resting_clock(page):
    page.open("?seed=%s&clock=%s" % (SEED, CLOCK))
    page.wait_state("the first tick", lambda s: True, timeout=120)
    page.press_until(Keys.SPACE, "the intro skipped", lambda s: s["gameState"] != GAME_STATES["Intro"])
    page.press_until(Keys.RETURN, "the clock", lambda s: s["gameState"] == GAME_STATES["Clock"])
    time.sleep(3)


def bare_page_at(page, bare_folder, bare_address, canvas, fps, seconds, what):
    """The bare page at the given frame rate on a canvas of the game's size: its CPU seconds per second (all of
    Chromium's processes) and frames a second, printed under `what`."""
    with open(os.path.join(bare_folder, "bare.html"), "w") as f:
        f.write(BARE_PAGE % {"width": canvas[0], "height": canvas[1], "fps": max(fps, 0.5)})
    page.driver.get(bare_address.rsplit("/", 1)[0] + "/bare.html")
    time.sleep(3)
    print("bare page %dx%d, %s (load %s):" % (canvas[0], canvas[1], what, load_average()))
    cpu, bare_fps = measure_cpu(page.driver, seconds)
    print("  CPU %.1f %% of one core (all Chromium processes), %.2f frames/s over %.0f s"
          % (cpu * 100, bare_fps, seconds))
    return cpu, bare_fps


def resting_clock_against_bare_page(page, bare_folder, bare_address, canvas, rest, turns):
    """The resting clock's CPU and the bare page's at the clock's frame rate, in turns; prints each turn and the
    ratio of the medians."""
    games, bares = [], []
    for turn in range(turns):
        to_the_resting_clock(page)
        print("resting clock, turn %d (load %s):" % (turn + 1, load_average()))
        cpu, fps = measure_cpu(page.driver, rest)
        games.append(cpu)
        print("  CPU %.1f %% of one core (all Chromium processes), %.2f frames/s over %.0f s"
              % (cpu * 100, fps, rest))
        bares.append(bare_page_at(page, bare_folder, bare_address, canvas, fps, rest, "turn %d" % (turn + 1))[0])
    game, bare = sorted(games)[len(games) // 2], sorted(bares)[len(bares) // 2]
    print("resting clock against the bare page (medians of %d turns): %.1f %% against %.1f %% of one core, "
          "ratio %.2f" % (turns, game * 100, bare * 100, game / bare if bare else float("nan")))


def main():
    build = os.path.abspath(sys.argv[1])
    rest = float(sys.argv[2]) if len(sys.argv) > 2 else 15.0
    turns = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    download_sizes(build)
    server, address = serve(build)
    bare_folder = tempfile.mkdtemp(prefix="eggcatch-bare-")
    bare_server, bare_address = serve(bare_folder)
    driver = browser(tempfile.mkdtemp(prefix="eggcatch-figures-"))
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_COUNTER})
    try:
        page = Page(driver, address)
        page.open("?seed=%s&clock=%s" % (SEED, CLOCK))
        print("first visit, from the page's navigation to the first picture on the canvas: %.2f s"
              % seconds_until(driver, "the first picture", "eggcatchFirstPicture"))
        page.accept_device_dialog()
        canvas = page.driver.execute_script("return [canvas.width, canvas.height];")
        resting_clock_against_bare_page(page, bare_folder, bare_address, canvas, rest, turns)
        to_the_resting_clock(page)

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
        bare_cpu, bare_fps = bare_page_at(page, bare_folder, bare_address, canvas, fps, 10, "at the game's frame rate")
        game_frame = cpu / fps if fps else float("nan")
        bare_frame = bare_cpu / bare_fps if bare_fps else float("nan")
        print("a game frame against a bare frame: %.1f against %.1f ms CPU, ratio %.2f"
              % (game_frame * 1000, bare_frame * 1000, game_frame / bare_frame))

        # A later visit starts with the device the dialog kept.
        page.open()
        print("later visit, from the page's navigation to the first frame: %.2f s"
              % seconds_until(driver, "the first frame", "eggcatchFirstFrame"))
    finally:
        driver.quit()
        server.shutdown()
        bare_server.shutdown()


if __name__ == "__main__":
    main()
