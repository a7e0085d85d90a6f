#!/usr/bin/python3 -u
"""The browser build in Debian's headless Chromium (WebGL 2 through its software renderer), driven with
Selenium: the device dialog on the canvas and OK, the intro skipped, the clock's LCD changing with the time, full
screen on Alt+Enter and back, a scripted Game A by keys with the game's state read from the page, the score table
and settings found again after a reload, a clear message where WebGL 2 is missing, and one key script replayed to
the same state in the page and in the native headless driver.

usage: browser_game.py BUILD_WEB_DIR [NATIVE_EGGCATCH]
Set EGGCATCH_SCREENSHOTS=DIR to keep pictures of the page."""
import base64
import json
import os
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import serve as web_server  # noqa: E402
import windowed_game  # noqa: E402
from windowed_game import Failure, in_scratch_folder, press_until, reach_clock, wait_for  # noqa: E402

SEED, CLOCK = "7", "2026-01-15T10:00:40"
GAME_STATES = {"Intro": 0, "Clock": 1, "Play": 2, "AlarmSet": 4, "Menu": 5}




def serve(folder, port=0):
    """Serves the build folder compressed, as tools/web.sh does, on a port of 127.0.0.1 (a free one unless given);
    returns the server and its address."""
    server = web_server.server(folder, port)
    return server, "http://127.0.0.1:%d/eggcatch.html" % server.server_address[1]


def browser(profile, without_webgl2=False, sound_needs_gesture=False):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
                     "--window-size=1100,900", "--user-data-dir=" + profile):
        options.add_argument(argument)
    if not sound_needs_gesture:
        options.add_argument("--autoplay-policy=no-user-gesture-required")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    if without_webgl2:
        # A browser without WebGL 2 answers null when a page asks for it.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const ask = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
              return kind === 'webgl2' ? null : ask.call(this, kind, ...rest);
            };"""})
    return driver


class Page:
    def __init__(self, driver, address):
        self.driver, self.address = driver, address

    def open(self, query=""):
        self.started = time.time()
        self.driver.get(self.address + query)

    def state(self):
        return self.driver.execute_script("return typeof Module === 'object' && Module.eggcatchState ? "
                                          "Module.eggcatchState() : null;")

    def wait_state(self, what, test, timeout=30.0):
        try:
            return wait_for(what, lambda: (lambda s: s if s and test(s) else None)(self.state()), timeout)
        except Failure as failure:
            raise Failure("%s (last state: %s)" % (failure, self.last_state()))

    def wait_running(self, what, test, stall=60.0):
        """Waits for a state the game reaches by running on (a game's end, a replay's): a busy machine slows the
        page's ticks, so the wait lasts while they keep coming and fails once none has come for `stall` seconds."""
        ticks, end = None, time.time() + stall
        while True:
            state = self.state()
            if state and test(state):
                return state
            if state and state["ticks"] != ticks:
                ticks, end = state["ticks"], time.time() + stall
            if time.time() > end:
                raise Failure("no tick for %d s while waiting for %s (last state: %s)" % (
                    stall, what, self.last_state()))
            time.sleep(0.05)

    def last_state(self):
        last = self.state() or {}
        return {k: last.get(k) for k in ("ticks", "gameState", "menuStep", "wolfPos", "score")}

    def press(self, key, hold=0.15):
        canvas = self.driver.find_element("id", "canvas")
        ActionChains(self.driver).key_down(key, canvas).pause(hold).key_up(key, canvas).perform()

    def hold(self, key):
        ActionChains(self.driver).key_down(key).perform()

    def release(self, key):
        ActionChains(self.driver).key_up(key).perform()

    def press_until(self, key, what, test, tries=6):
        return press_until(lambda: self.press(key), self, key, what, test, tries)

    def canvas_picture(self):
        """The canvas as PNG bytes, read from the page (the WebGL canvas keeps its picture for this)."""
        return base64.b64decode(self.driver.find_element("id", "canvas").screenshot_as_base64)

    def resting_picture(self, what, console):
        """The canvas once it stays as it is, with the console's pose (tilt, turn, wobble, buttons) as given, or
        as it settles when none is given; returns the picture and that pose."""
        pose = ("tiltUpDown", "tiltLeftRight", "turnAngle", "viewDistance", "wobble", "buttonDepth")
        def settled():
            first = self.state()
            picture = self.canvas_picture()
            self.wait_state(what, lambda s: s["ticks"] >= first["ticks"] + 5)
            again = self.canvas_picture()
            last = self.state()
            now = {k: last[k] for k in pose}
            if picture == again and now == {k: first[k] for k in pose} and (console is None or now == console):
                return picture, now
            return None
        return wait_for(what, settled, timeout=60)

    def screenshot(self, name):
        folder = os.environ.get("EGGCATCH_SCREENSHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            self.driver.save_screenshot(os.path.join(folder, name))

    def saved_file(self, name):
        return self.driver.execute_script(
            "try { return FS.readFile('/eggcatch/' + arguments[0], {encoding: 'utf8'}); } catch (e) { return null; }",
            name)

    def accept_device_dialog(self):
        """The first start shows the device dialog on the canvas; Enter takes its choice."""
        self.wait_state("the first tick", lambda s: True, timeout=120)
        print("first state after %.2f s" % (time.time() - self.started))
        time.sleep(1.0)
        self.screenshot("setup-device.png")
        # Enter is pressed again only when the game has not gone on for long: a second Enter after the dialog
        # closed would skip the intro, a third start a game.
        for _ in range(3):
            self.press(Keys.RETURN)
            try:
                return self.wait_state("the game past the dialog", lambda s: s["ticks"] > 1, timeout=15.0)
            except Failure:
                pass
        raise windowed_game.KeyUnseen("the device dialog did not take Enter")


def first_visit(page):
    page.open("?seed=%s&clock=%s" % (SEED, CLOCK))
    page.accept_device_dialog()
    print("dialog accepted after %.2f s" % (time.time() - page.started))
    # Space skips the intro; Esc would too, but held on into the menu it starts the quit sequence.
    reach_clock(page, lambda: page.press(Keys.SPACE), "Space", lambda: page.press(Keys.RETURN))

    print("clock after %.2f s" % (time.time() - page.started))
    # Tab leaves the canvas for the page's buttons and Shift+Tab comes back; the game hears neither.
    focused = "return document.activeElement.id;"
    page.driver.execute_script("canvas.focus();")
    ActionChains(page.driver).send_keys(Keys.TAB).perform()
    wait_for("the focus on the page's full-screen button",
             lambda: page.driver.execute_script(focused) == "fullscreen", timeout=10)
    ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    wait_for("the focus back on the canvas", lambda: page.driver.execute_script(focused) == "canvas", timeout=10)
    if page.state()["gameState"] != GAME_STATES["Clock"]:
        raise Failure("Tab reached the game: %r" % page.last_state())
    # The LCD's digits reach the canvas: in the alarm setting nothing on the LCD moves but the alarm time, so
    # with the console back in the same pose the picture differs only where the minute's digits changed.
    page.press_until(Keys.F4, "the alarm setting", lambda s: s["gameState"] == GAME_STATES["AlarmSet"])
    before, pose = page.resting_picture("the alarm setting at rest", None)
    minute = page.state()["alarmMinute"]
    # A key held past the repeat's 20 ticks (a slow browser's press can be) moves the minute more than once.
    page.press_until("k", "the alarm's minute moved", lambda s: s["alarmMinute"] != minute)
    after, _ = page.resting_picture("the console back at rest", pose)
    if after == before:
        raise Failure("the LCD's new alarm minute did not reach the canvas")
    page.screenshot("alarm.png")
    page.press_until(Keys.F3, "the clock again", lambda s: s["gameState"] == GAME_STATES["Clock"])
    print("the LCD's digits changed on the canvas")
    # Alt+Enter asks the browser for full screen with the canvas, and again leaves it.
    fullscreen = "return document.fullscreenElement === document.getElementById('canvas');"
    # The browser changes over in its own time, slower the busier the machine: a minute is a change that never
    # comes, not a slow one.
    ActionChains(page.driver).key_down(Keys.ALT).send_keys(Keys.RETURN).key_up(Keys.ALT).perform()
    wait_for("full screen", lambda: page.driver.execute_script(fullscreen), timeout=60)
    asked = time.time()
    ActionChains(page.driver).key_down(Keys.ALT).send_keys(Keys.RETURN).key_up(Keys.ALT).perform()
    wait_for("full screen left", lambda: not page.driver.execute_script(fullscreen), timeout=60)
    print("full screen left %.2f s after Alt+Enter" % (time.time() - asked))
    page.press_until(Keys.F1, "Game A", lambda s: s["gameState"] == GAME_STATES["Play"] and s["gameKind"] == 0)
    # A new game keeps the demo's wolf, which may stand anywhere: it is sent to the lower right first, so that
    # each move after shows a key's effect.
    for key, position, where in (("m", 2, "lower right"), (Keys.LEFT_SHIFT, 0, "upper left"), ("m", 2, "lower right")):
        page.hold(key)
        page.wait_state("the wolf at the " + where, lambda s: s["wolfPos"] == position, timeout=30)
        page.release(key)
    page.screenshot("game.png")
    # A game ends when eggs fall; its score goes to the table, which the game saves.
    page.wait_running("the game's end", lambda s: s["gameState"] != GAME_STATES["Play"])
    wait_for("the saved score table", lambda: page.saved_file("x1a.dat"), timeout=30)
    wait_for("the saves written back", lambda: page.driver.execute_script("return Module.eggcatchKept || 0;") > 0)
    return {name: page.saved_file(name) for name in ("setup.cfg", "x05.dat", "x04.dat", "x1a.dat")}


def two_tabs_keep_both_scores(page):
    """Two tabs of one profile each play a game to a new high score of the same table at nearly the same moment,
    each having read the table at its start: both scores are in the browser's storage afterwards."""
    driver = page.driver
    first = driver.current_window_handle
    tabs = []
    for letter, seed in (("A", "5"), ("B", "13")):
        if tabs:
            driver.switch_to.new_window("window")
        tabs.append(driver.current_window_handle)
        script = "1 RETURN\n60\n1 RETURN\n100\n2 F1\n1500\n1 %s\n1\n1 RETURN\n200\n" % letter
        page.open("?seed=%s&clock=%s&replay=%s" % (seed, CLOCK, script.replace("\n", "%0A").replace(" ", "%20")))
    for tab in tabs:
        driver.switch_to.window(tab)
        page.wait_running("the tab's name entered", lambda s: s["ticks"] >= 1867)
    wait_for("both saves handed on", lambda: all(
        driver.switch_to.window(tab) or driver.execute_script("return Module.eggcatchKept || 0;") > 0 for tab in tabs))
    driver.switch_to.window(tabs[1])
    driver.close()
    driver.switch_to.window(first)
    # A fresh start reads the table from the browser's storage.
    page.open()
    page.wait_state("the game after the two tabs", lambda s: s["ticks"] > 1, timeout=120)
    table = page.saved_file("x1a.dat") or ""
    names = [line.split("\t")[0] for line in table.split("\n")[:5]]
    if "A" not in names or "B" not in names:
        raise Failure("two tabs saving at once lost a score: %r" % table)
    print("two tabs saving at once: both new scores kept")


def run(build, native, work):
    server, address = serve(build)
    profile = os.path.join(work, "profile")
    driver = browser(profile)
    try:
        page = Page(driver, address)
        saved = first_visit(page)
        for name, text in saved.items():
            if not text:
                raise Failure("%s was not saved" % name)

        # A reload starts the program again; the files come back from the browser's storage and no dialog shows.
        page.open()
        page.wait_state("the game after the reload", lambda s: s["ticks"] > 1, timeout=120)
        for name, text in saved.items():
            if page.saved_file(name) != text:
                raise Failure("%s came back from the browser's storage changed" % name)

        # One key script replayed from the same start in the page and natively ends in the same state: a game,
        # then Esc to the menu and held there, which ends the program; the page then says so.
        script = ("40\n1 ESCAPE\n60\n1 RETURN\n60\n1 F1\n100\n30 LSHIFT\n50 RCONTROL\n200\n1 ESCAPE\n100\n"
                  "60 ESCAPE\n300\n")
        page.open("?seed=%s&clock=%s&replay=%s" % (SEED, CLOCK, script.replace("\n", "%0A").replace(" ", "%20")))
        in_page = page.wait_running("the replay's end", lambda s: s["quit"])
        wait_for("the page saying the game has ended",
                 lambda: "ended" in page.driver.find_element("id", "status").text, timeout=30)
        two_tabs_keep_both_scores(page)
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()

    if native:
        folder = os.path.join(work, "native")
        os.makedirs(folder)
        for name, text in saved.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)
        script_path = os.path.join(work, "script.txt")
        with open(script_path, "w") as f:
            f.write(script)
        state_path = os.path.join(work, "native.json")
        subprocess.run([native, "--headless", "--workdir", folder, "--seed", SEED, "--clock", CLOCK, "--script",
                        script_path, "--state-out", state_path], check=True, timeout=120)
        with open(state_path) as f:
            natively = json.load(f)
        different = {k: (in_page[k], natively.get(k)) for k in natively if in_page.get(k) != natively[k]}
        if different:
            raise Failure("the page and the native replay ended elsewhere: %r" % different)
        print("page and native replay agree after %d ticks" % natively["ticks"])
        game_whatever_the_sound(build, native, work, profile, int(address.split(":")[2].split("/")[0]))

    # Without WebGL 2 the page says so instead of showing a blank canvas.
    driver = browser(os.path.join(work, "profile-plain"), without_webgl2=True)
    server, address = serve(build)
    try:
        driver.get(address)
        message = wait_for("the message", lambda: driver.find_element("id", "unsupported").is_displayed())
        if not message or "WebGL 2" not in driver.find_element("id", "unsupported").text:
            raise Failure("no clear message without WebGL 2")
        if driver.find_element("id", "canvas").is_displayed():
            raise Failure("the blank canvas still shows without WebGL 2")
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()


# The recorded Game A of the native tests, past its first speed-up at 23 points (a catch's sound waits for the
# chute's to end), then Esc to the menu and held there to quit.
SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shell", "fixtures", "bonus_session.keys")
SESSION_SEED, SESSION_CLOCK, SESSION_TICKS = "2026", "2026-01-15T12:00:00", 3400


def game_whatever_the_sound(build, native, work, profile, port):
    """The game's sounds keep the ticks, not the browser's audio: the recorded game replays to the native run's end
    whether the page's audio stays suspended throughout (no gesture ever) or resumes at a key pressed midway. The
    page is served from the first visit's origin, whose storage holds the device dialog's choice, so no dialog
    (and no key for it, which would resume the audio) comes before the replay."""
    with open(SESSION) as f:
        lines = [line for line in f.read().splitlines() if line and not line.startswith("#")]
    script, ticks = "", 0
    for line in lines:
        if ticks >= SESSION_TICKS:
            break
        script += line + "\n"
        ticks += int(line.split()[0])
    script += "1 ESCAPE\n100\n60 ESCAPE\n600\n"
    query = "?seed=%s&clock=%s&replay=%s" % (SESSION_SEED, SESSION_CLOCK,
                                             script.replace("\n", "%0A").replace(" ", "%20"))
    audio = "return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null;"
    for gesture in (False, True):
        server, address = serve(build, port)
        driver = browser(profile, sound_needs_gesture=True)
        try:
            page = Page(driver, address)
            page.open(query)
            page.wait_state("the replay's first tick", lambda s: True, timeout=120)
            saved = {name: page.saved_file(name) for name in ("setup.cfg", "x05.dat", "x04.dat", "x1a.dat")}
            if wait_for("the page's audio", lambda: page.driver.execute_script(audio)) != "suspended":
                raise Failure("the page's audio runs before any gesture")
            if gesture:
                page.wait_running("the game under way", lambda s: s["ticks"] > 1000)
                ActionChains(driver).send_keys_to_element(driver.find_element("id", "canvas"), "x").perform()
                wait_for("the page's audio resumed by the key",
                         lambda: page.driver.execute_script(audio) == "running", timeout=10)
            in_page = page.wait_running("the replay's end", lambda s: s["quit"])
            # The program's end closes its audio, so only the page that never had a gesture is asked again.
            if not gesture and page.driver.execute_script(audio) == "running":
                raise Failure("the page's audio ran without any gesture")
        finally:
            driver.quit()
            server.shutdown()
            server.server_close()
        folder = os.path.join(work, "native-sound-%d" % gesture)
        os.makedirs(folder)
        for name, text in saved.items():
            if text is not None:
                with open(os.path.join(folder, name), "w") as f:
                    f.write(text)
        with open(os.path.join(folder, "script.txt"), "w") as f:
            f.write(script)
        subprocess.run([native, "--headless", "--workdir", folder, "--seed", SESSION_SEED, "--clock", SESSION_CLOCK,
                        "--script", "script.txt", "--state-out", "state.json"], check=True, timeout=120)
        with open(os.path.join(folder, "state.json")) as f:
            natively = json.load(f)
        different = {k: (in_page.get(k), natively[k]) for k in natively if in_page.get(k) != natively[k]}
        if different:
            raise Failure("the game %s ended elsewhere than natively: %r" % (
                "with the audio resumed midway" if gesture else "with the audio suspended", different))
        print("game of %d ticks, score %d, with the audio %s: as natively" % (
            natively["ticks"], natively["score"], "resumed midway" if gesture else "suspended throughout"))


def main():
    build = os.path.abspath(sys.argv[1])
    native = sys.argv[2] if len(sys.argv) > 2 else None
    return in_scratch_folder("eggcatch-web-", lambda work: run(build, native, work))


if __name__ == "__main__":
    sys.exit(main())
