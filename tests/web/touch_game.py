#!/usr/bin/python3 -u
"""The page on a phone, by touch alone, in headless Chromium emulating one (touch, 412 x 915 upright and
915 x 412 sideways, the latter at two device pixels to a CSS pixel) under the browser's own autoplay rule: the
device dialog tapped, which starts the sound, the intro skipped and the menu
chosen with the page's controls, two fingers holding two console buttons, the console brought nearer and taken
farther by a pinch and by the page's buttons, a Game A started on the console's own button and played by following
the eggs to a score worth a place in the table, the name typed with the phone's keyboard, the table holding it;
the page neither scrolled nor zoomed by all of it; the picture laid out again sideways; the page reloaded with its server gone and the network off starting the game from what it kept.

Prints the figures: the smallest console button in CSS pixels upright and sideways, the ticks from a finger going
down to the wolf moving, and the start with no network.

usage: touch_game.py BUILD_WEB_DIR"""
import os
import sys
import time

from browser_game import CLOCK, GAME_STATES, SEED, Failure, Page, browser, in_scratch_folder, serve, wait_for
from mouse_game import BUTTONS, button_point, button_size

NAME_ENTRY = 6
AUDIO_STATE = "return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null;"
DIK = {"LCONTROL": 0x1D, "RSHIFT": 0x36, "F1": 0x3B}
WOLF_BUTTONS = {0: "upper left", 1: "upper right", 2: "lower right", 3: "lower left"}


class Phone(Page):
    scale = 1
    def emulate(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": self.scale, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def touch(self, kind, points):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def tap(self, x, y, hold=0.12):
        self.touch("touchStart", [(0, (x, y))])
        time.sleep(hold)
        self.touch("touchEnd", [])

    def rect(self, selector):
        return self.driver.execute_script(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return {x: r.left, y: r.top, width: r.width, height: r.height};", selector)

    def tap_element(self, selector, hold=0.12):
        r = self.rect(selector)
        self.tap(r["x"] + r["width"] / 2, r["y"] + r["height"] / 2, hold)

    def tap_control_until(self, key, what, test, tries=6):
        """Taps a page control until the game shows its effect (a tap in a fade may pass unseen)."""
        for _ in range(tries):
            self.tap_element('#controls button[data-key="%s"]' % key)
            try:
                return self.wait_state(what, test, timeout=2.5)
            except Failure:
                pass
        raise Failure("the %s control never brought %s" % (key, what))

    def on_canvas(self, x, y):
        r = self.rect("#canvas")
        return r["x"] + x, r["y"] + y

    def console_button(self, state, name):
        r = self.rect("#canvas")
        x, y = button_point(state, name, r["width"], r["height"])
        return r["x"] + x, r["y"] + y

    def still(self):
        """The page is where it started: nothing scrolled, nothing zoomed, nothing to scroll."""
        view = self.driver.execute_script(
            "return {x: scrollX, y: scrollY, scale: visualViewport.scale,"
            " tall: document.scrollingElement.scrollHeight, wide: document.scrollingElement.scrollWidth,"
            " height: innerHeight, width: innerWidth};")
        if view["x"] or view["y"] or view["scale"] != 1 or view["tall"] > view["height"] or \
                view["wide"] > view["width"]:
            raise Failure("the page moved under the fingers: %r" % view)


def to_the_clock(page):
    """The intro skipped (Space) and the menu's start line chosen (Enter), with the page's controls."""
    page.tap_control_until("Space", "the intro skipped", lambda s: s["gameState"] != GAME_STATES["Intro"])
    # A tap the game saw late may have been taken twice: the second chose the menu's start line already.
    state = page.wait_state("the menu or the clock", lambda s: s["gameState"] == GAME_STATES["Clock"] or (
        s["gameState"] == GAME_STATES["Menu"] and s["menuStep"] == 0))
    if state["gameState"] != GAME_STATES["Clock"]:
        page.tap_control_until("Enter", "the clock", lambda s: s["gameState"] == GAME_STATES["Clock"])


def dialog_ok(page):
    """The device dialog's OK on a touch screen: the box takes the whole canvas below its caption, and its buttons,
    OK first, share a bar a fingertip (44 CSS px) tall along its bottom, inside the window's padding of 8 px at
    the finger's font scale of 1.25."""
    r = page.rect("#canvas")
    return page.on_canvas(r["width"] / 4, r["height"] - 8 * 1.25 - 44 / 2)


def steady(page):
    """The console's pose once it has stopped moving: the picture the pointer is tested against is drawn a
    little after each tick, so a moving console would be met where it was, not where the state says."""
    def pose(s):
        return (s["tiltUpDown"], s["tiltLeftRight"], s["turnAngle"], s["viewDistance"])
    last = page.state()
    end = time.time() + 10
    while time.time() < end:
        time.sleep(0.09)
        now = page.state()
        if pose(now) == pose(last):
            return now
        last = now
    raise Failure("the console never came to rest")


def play_for_a_score(page, wanted=1):
    """Follows the eggs with one finger: on the button of the chute whose egg is lowest, until the score is
    reached; then lets the game run out."""
    held = None
    end = time.time() + 240
    while time.time() < end:
        state = page.state()
        if state["gameState"] != GAME_STATES["Play"] or state["score"] >= wanted:
            break
        lowest = max(((int(n[4]), int(n[7])) for n in state["lit"] if n.startswith("Egg[")), default=None,
                     key=lambda chute_step: chute_step[1])
        if lowest is not None and lowest[0] != held:
            # A finger held keeps the console tilted still, so the state's pose is the one drawn.
            if held is not None:
                page.touch("touchEnd", [])
            page.touch("touchStart", [(0, page.console_button(state, WOLF_BUTTONS[lowest[0]]))])
            held = lowest[0]
        time.sleep(0.03)
    if held is not None:
        page.touch("touchEnd", [])
    state = page.state()
    if state["score"] < wanted:
        raise Failure("the game ended before its score reached %d: %r" % (wanted, state["score"]))
    print("scored %d by touch" % state["score"])


def ticks_to_move(page, name, target):
    """Touches a wolf button on a console at rest and counts the game's ticks from the last one before the finger
    reached the page (the page notes it as the touch arrives) to the first that shows the wolf there."""
    before = steady(page)
    page.driver.execute_script("canvas.addEventListener('touchstart', function () {"
                               " window.touchedAtTick = Module.eggcatchState().ticks; }, {once: true});")
    page.touch("touchStart", [(0, page.console_button(before, name))])
    moved = page.wait_state("the wolf at the %s" % name, lambda s: s["wolfPos"] == target, timeout=10)
    page.touch("touchEnd", [])
    return moved["ticks"] - page.driver.execute_script("return window.touchedAtTick;")


def pinch(page, apart):
    """Two fingers about the middle of the picture moving apart or together in small steps, by half again: one
    clear change of their distance, a single zoom step."""
    r = page.rect("#canvas")
    middle_x, middle_y = r["x"] + r["width"] / 2, r["y"] + r["height"] / 2
    near, far = 40, 60
    steps = [near + (far - near) * i / 8 for i in range(9)]
    if not apart:
        steps.reverse()
    def fingers(half):
        return [(0, (middle_x - half, middle_y)), (1, (middle_x + half, middle_y))]
    page.touch("touchStart", fingers(steps[0]))
    for half in steps[1:]:
        time.sleep(0.03)
        page.touch("touchMove", fingers(half))
    page.touch("touchEnd", [])


def zoomed(page, what, action, test):
    """The console's distance before and after an action, which must pass the test (before, after): the
    console is let come to rest first, and the distance is awaited where it stops moving."""
    before = steady(page)["viewDistance"]
    action()
    page.wait_state(what, lambda s: test(before, s["viewDistance"]), timeout=10)
    after = steady(page)["viewDistance"]
    if not test(before, after):
        raise Failure("%s: the console's distance went from %s to %s" % (what, before, after))
    print("%s: distance %s to %s" % (what, before, after))


def zoom_by_touch(page):
    """A pinch apart brings the console nearer and together takes it farther; the page's Nearer and Farther
    buttons do the same. Each starts where its way is open (nearer from the normal distance or beyond it,
    farther from near or normal), and the console ends at its normal distance."""
    nearer, farther = (lambda before, after: after < before), (lambda before, after: after > before)
    page.wait_state("the normal distance", lambda s: s["viewDistance"] == 7, timeout=10)
    zoomed(page, "a pinch apart", lambda: pinch(page, True), nearer)
    zoomed(page, "a pinch together", lambda: pinch(page, False), farther)
    zoomed(page, "the Farther button", lambda: page.tap_element('#controls button[data-key="NumpadSubtract"]'),
           farther)
    zoomed(page, "the Nearer button", lambda: page.tap_element('#controls button[data-key="NumpadAdd"]'), nearer)
    page.wait_state("the normal distance again", lambda s: s["viewDistance"] == 7, timeout=10)
    if page.state()["gameState"] != GAME_STATES["Clock"]:
        raise Failure("the fingers that zoomed pressed a console button too: %r" % page.state()["gameState"])


def upright(page, work):
    # One device pixel to a CSS pixel here: the software renderer of a test machine draws a game's frames in time.
    page.scale = 1
    page.emulate(412, 915)
    page.open("?seed=%s&clock=%s" % (SEED, CLOCK))
    page.wait_state("the first tick", lambda s: True, timeout=120)
    time.sleep(1.0)
    page.screenshot("phone-setup-device.png")
    # The dialog takes a tap on OK.
    for _ in range(3):
        page.tap(*dialog_ok(page))
        try:
            page.wait_state("the game past the dialog", lambda s: s["ticks"] > 1, timeout=3.0)
            break
        except Failure:
            pass
    page.wait_state("the game past the dialog", lambda s: s["ticks"] > 1, timeout=3.0)
    # The taps on the dialog were the page's first gestures: they started the sound.
    audio = wait_for("the page's audio running after the taps", lambda: (lambda state: state == "running" and state)(
        page.driver.execute_script(AUDIO_STATE)), timeout=10)
    print("the page's audio after the first taps: %s" % audio)
    page.wait_state("the intro", lambda s: s["gameState"] == GAME_STATES["Intro"])
    canvas = page.rect("#canvas")
    if abs(canvas["width"] - 412) > 1 or abs(canvas["height"] - 309) > 1:
        raise Failure("upright, the picture does not take the whole width in its shape: %r" % canvas)
    to_the_clock(page)
    state = page.wait_state("the console at rest", lambda s: s["tiltUpDown"] == 0 and s["tiltLeftRight"] == 0)
    smallest = min(button_size(state, name, canvas["width"], canvas["height"]) for name in BUTTONS)
    print("smallest console button upright: %.1f CSS px" % smallest)

    # Two fingers hold two buttons at once.
    page.touch("touchStart", [(0, page.console_button(state, "lower left")),
                              (1, page.console_button(state, "upper right"))])
    both = page.wait_state("both buttons held", lambda s: s["keys"][DIK["LCONTROL"]] and s["keys"][DIK["RSHIFT"]],
                           timeout=5)
    page.touch("touchEnd", [])
    page.wait_state("both let go", lambda s: not s["keys"][DIK["LCONTROL"]] and not s["keys"][DIK["RSHIFT"]])
    print("two fingers held two buttons at tick %d" % both["ticks"])
    zoom_by_touch(page)

    # Game A from the console's own button.
    for _ in range(5):
        state = page.wait_state("the console at rest",
                                lambda s: s["tiltUpDown"] == 0 and s["tiltLeftRight"] == 0, timeout=10)
        page.tap(*page.console_button(state, "Game A"), hold=0.2)
        try:
            page.wait_state("Game A", lambda s: s["gameState"] == GAME_STATES["Play"] and s["gameKind"] == 0,
                            timeout=3)
            break
        except Failure:
            pass
    state = page.wait_state("Game A", lambda s: s["gameState"] == GAME_STATES["Play"] and s["gameKind"] == 0,
                            timeout=3)
    target = 3 if state["wolfPos"] != 3 else 0
    print("ticks from finger down to wolf moving: %d" % ticks_to_move(page, WOLF_BUTTONS[target], target))
    page.screenshot("phone-game.png")
    play_for_a_score(page)
    page.wait_running("the name asked for", lambda s: s["gameState"] == NAME_ENTRY)

    # The phone's keyboard: the field is tapped, the keyboard inserts text as it does, Done ends the name.
    wait_for("the name field", lambda: page.driver.find_element("id", "name").is_displayed(), timeout=5)
    page.tap_element("#name")
    page.driver.execute_cdp_cmd("Input.insertText", {"text": "tou"})
    page.driver.execute_cdp_cmd("Input.insertText", {"text": "chx"})
    page.wait_state("the name so far", lambda s: s["playerName"] == "TOUCHX", timeout=10)
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": "Backspace",
                                                           "code": "Backspace", "windowsVirtualKeyCode": 8})
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Backspace", "code": "Backspace",
                                                           "windowsVirtualKeyCode": 8})
    page.driver.execute_cdp_cmd("Input.insertText", {"text": "1"})
    page.wait_state("the name typed", lambda s: s["playerName"] == "TOUCH1", timeout=10)
    page.screenshot("phone-name.png")
    page.tap_element("#name-done")
    page.wait_state("the name taken", lambda s: s["gameState"] != NAME_ENTRY, timeout=10)
    wait_for("the table holding the name", lambda: "TOUCH1\t" in (page.saved_file("x1a.dat") or ""), timeout=30)
    print("score table: %r" % page.saved_file("x1a.dat").split("\n")[0])
    page.still()


def sideways(page):
    page.scale = 2
    page.emulate(915, 412)
    page.open()
    page.wait_state("the game after the turn", lambda s: s["ticks"] > 1, timeout=120)
    canvas = page.rect("#canvas")
    if abs(canvas["height"] - 412) > 1 or abs(canvas["width"] - 549) > 1:
        raise Failure("sideways, the picture does not take the whole height in its shape: %r" % canvas)
    pixels = page.driver.execute_script("return [canvas.width, canvas.height];")
    if pixels != [2 * round(canvas["width"]), 2 * round(canvas["height"])]:
        raise Failure("the canvas does not draw at the screen's pixel density: %r" % pixels)
    # The console's pose is the one at rest whatever the page shows now, so the buttons' size can be taken.
    state = page.wait_state("the console at rest", lambda s: s["tiltUpDown"] == 0 and s["tiltLeftRight"] == 0 and
                            s["viewDistance"] == 7)
    smallest = min(button_size(state, name, canvas["width"], canvas["height"]) for name in BUTTONS)
    print("smallest console button sideways: %.1f CSS px" % smallest)
    page.screenshot("phone-sideways.png")
    page.still()


def offline(page, server):
    """The kept page, program, wasm and data start the game with the server gone and the network off."""
    wait_for("the page kept for offline play", lambda: page.driver.execute_async_script(
        "const done = arguments[0]; navigator.serviceWorker.ready.then(r => caches.keys())"
        ".then(k => done(k.some(n => n.startsWith('eggcatch-')) && !!navigator.serviceWorker.controller));"),
        timeout=60)
    server.shutdown()
    server.server_close()
    page.driver.execute_cdp_cmd("Network.enable", {})
    page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    page.open()
    page.wait_state("the game started offline", lambda s: s["ticks"] > 1, timeout=120)
    print("second visit with no network: first tick after %.2f s" % (time.time() - page.started))


def run(build, work):
    server, address = serve(build)
    driver = browser(os.path.join(work, "profile"), sound_needs_gesture=True)
    try:
        page = Phone(driver, address)
        upright(page, work)
        sideways(page)
        offline(page, server)
    finally:
        driver.quit()
        server.shutdown()


def main():
    build = os.path.abspath(sys.argv[1])
    return in_scratch_folder("eggcatch-touch-", lambda work: run(build, work))


if __name__ == "__main__":
    sys.exit(main())
