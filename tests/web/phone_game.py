#!/usr/bin/python3 -u
"""The console's buttons and the page's controls under a thumb, in headless Chromium emulating phones and a tablet
by touch alone, under the browser's own autoplay rule:
- a table of views (upright, sideways, 360 wide, a tablet, each at rest; upright at "Nearer"; upright and
  sideways in full screen) by the seven console buttons: twenty taps scattered 6 CSS px around a button's drawn
  middle press it at least nineteen times, and at most one presses a neighbour;
- the page's controls at least 44 x 44 CSS px and 8 apart, all of them on the screen, and the Keys overlay's
  table as wide as the screen at most;
- at "Nearer" and in full screen, Game A started and the wolf moved with the page's controls, the page's live
  region saying "Game A";
- "Menu" tapped twice ends the game as its quit sequence does, and "Play again" starts it anew with the server
  gone and the network off, from the build the browser kept.

Prints the figures: per view, the hit rate of the smallest button, and the size of every page control.

usage: phone_game.py BUILD_WEB_DIR"""
import math
import os
import sys
import time

from browser_game import CLOCK, GAME_STATES, SEED, Failure, browser, in_scratch_folder, serve, wait_for
from mouse_game import BUTTONS, button_size
from touch_game import Phone, dialog_ok, to_the_clock

# The key each console button holds, by DirectInput code.
BUTTON_KEYS = {"lower left": 0x1D, "lower right": 0x9D, "upper left": 0x2A, "upper right": 0x36,
               "Game A": 0x3B, "Game B": 0x3C, "Time": 0x3D}
# Taps in the clock first: Time and the wolf buttons leave it there; Game A then starts a game, in which Game A
# and Game B change nothing.
TAP_ORDER = ("Time", "upper left", "lower left", "upper right", "lower right", "Game A", "Game B")
TAPS, SCATTER = 20, 6.0
DEVICES = {"upright": (412, 915), "sideways": (915, 412), "360 wide": (360, 640), "tablet": (820, 1180)}


def at_rest(state):
    """Not tilted, not turned, and at one of the three distances a zoom ends at."""
    return state["tiltUpDown"] == 0 and state["tiltLeftRight"] == 0 and state["turnAngle"] == 0 and \
        state["viewDistance"] in (4, 7, 15)


def console_keys(state):
    return {name for name, key in BUTTON_KEYS.items() if state["keys"][key]}


def tap_console(page, x, y):
    """One tap: the finger stays until the game holds a console button's key (or a little over a tick's worth
    of waiting shows none); returns the buttons held."""
    page.touch("touchStart", [(0, (x, y))])
    pressed, end = set(), time.time() + 0.5
    while not pressed and time.time() < end:
        pressed = console_keys(page.state())
        time.sleep(0.01)
    page.touch("touchEnd", [])
    page.wait_state("the buttons let go", lambda s: not console_keys(s), timeout=5)
    return pressed


def tap_round(page, name, distance):
    """TAPS taps evenly round a circle of the given CSS radius about the button's middle, each on a console at rest
    (a tap tilts it a little); returns the taps on it and those on another button."""
    hits = others = 0
    for i in range(TAPS):
        state = page.wait_state("the console at rest", at_rest, timeout=10)
        # The frame the finger meets is drawn after the tick that came to rest.
        time.sleep(0.06)
        x, y = page.console_button(state, name)
        angle = 2 * math.pi * i / TAPS
        pressed = tap_console(page, x + distance * math.cos(angle), y + distance * math.sin(angle))
        hits += name in pressed
        others += bool(pressed - {name})
    return hits, others


def on_canvas(page, state, name):
    x, y = page.console_button(state, name)
    r = page.rect("#canvas")
    return r["x"] <= x < r["x"] + r["width"] and r["y"] <= y < r["y"] + r["height"]


def tap_table(page, view, figures):
    """Every console button drawn on the picture, tapped round its middle; the smallest's rate is kept. Upright
    at "Nearer" the picture holds none of them (the page's controls stand in for them there)."""
    state = page.wait_state("the console at rest", at_rest, timeout=10)
    canvas = page.rect("#canvas")
    shown = [name for name in TAP_ORDER if on_canvas(page, state, name)]
    if not shown:
        figures.append((view, "no button drawn", 0, 0))
        print("%s: no console button on the picture" % view)
        return
    sizes = {name: button_size(state, name, canvas["width"], canvas["height"]) for name in shown}
    rates = {}
    for name in shown:
        hits, others = tap_round(page, name, SCATTER)
        rates[name] = hits
        if hits < TAPS - 1 or others > 1:
            raise Failure("%s: of %d taps 6 px round %s, %d pressed it and %d a neighbour" % (
                view, TAPS, name, hits, others))
    smallest = min(shown, key=lambda name: sizes[name])
    figures.append((view, smallest, sizes[smallest], rates[smallest]))
    print("%s: %s drawn %.1f CSS px wide, %d of %d taps pressed it (%s)" % (
        view, smallest, sizes[smallest], rates[smallest], TAPS,
        ", ".join("%s %d" % (name, rates[name]) for name in shown)))


def back_to_the_clock(page):
    """Out of a game with the page's Time control (from a game's end) or by the menu (Esc, then its start line)."""
    state = page.state()
    if state["gameState"] == GAME_STATES["Clock"]:
        return
    if state["gameState"] == GAME_STATES["Play"]:
        page.tap_control_until("Escape", "the menu", lambda s: s["gameState"] == GAME_STATES["Menu"])
        page.tap_control_until("Enter", "the clock", lambda s: s["gameState"] == GAME_STATES["Clock"])
    else:
        page.tap_control_until("F3", "the clock", lambda s: s["gameState"] == GAME_STATES["Clock"])


def controls_fit_a_thumb(page, view, report):
    """Every page control shown is at least 44 x 44 CSS px, 8 px from its neighbours and on the screen."""
    boxes = page.driver.execute_script("""
        const shown = [...document.querySelectorAll('#side button, #side input, #side label, #fullscreen')]
          .filter(e => e.offsetParent !== null && getComputedStyle(e).visibility !== 'hidden');
        return shown.map(e => { const r = e.getBoundingClientRect();
          return {name: (e.getAttribute('aria-label') || (e.firstChild && e.firstChild.textContent) || e.id).trim(),
                  tag: e.tagName, x: r.left, y: r.top, w: r.width, h: r.height}; });""")
    width, height = page.driver.execute_script("return [innerWidth, innerHeight];")
    targets = [b for b in boxes if b["tag"] in ("BUTTON", "LABEL")]
    for box in targets:
        if box["w"] < 44 or box["h"] < 44:
            raise Failure("%s: the control %r is %.0f x %.0f CSS px" % (view, box["name"], box["w"], box["h"]))
        if box["x"] < 0 or box["y"] < 0 or box["x"] + box["w"] > width + 0.5 or box["y"] + box["h"] > height + 0.5:
            raise Failure("%s: the control %r lies off the screen: %r" % (view, box["name"], box))
    for i, a in enumerate(targets):
        for b in targets[i + 1:]:
            gap_x = max(b["x"] - (a["x"] + a["w"]), a["x"] - (b["x"] + b["w"]))
            gap_y = max(b["y"] - (a["y"] + a["h"]), a["y"] - (b["y"] + b["h"]))
            if max(gap_x, gap_y) < 7.5:
                raise Failure("%s: the controls %r and %r are %.1f px apart" % (
                    view, a["name"], b["name"], max(gap_x, gap_y)))
    report.append((view, [(b["name"], b["w"], b["h"]) for b in targets]))


def keys_table_fits(page, view):
    """The Keys overlay's table fits the overlay's width (it scrolls only downwards), and Close shuts it."""
    page.tap_element("#keys-button")
    wait_for("the Keys overlay", lambda: page.driver.find_element("id", "keys").is_displayed(), timeout=5)
    wide, room = page.driver.execute_script(
        "const k = document.getElementById('keys'); return [k.scrollWidth, k.clientWidth];")
    if wide > room + 1:
        raise Failure("%s: the Keys table is %d px wide in an overlay of %d" % (view, wide, room))
    page.tap_element("#keys-close")
    wait_for("the Keys overlay closed", lambda: not page.driver.find_element("id", "keys").is_displayed(), timeout=5)


def play_by_the_page(page, view):
    """Game A from the page's control, and the wolf sent to the other side by the page's wolf controls."""
    page.tap_control_until("F1", "Game A", lambda s: s["gameState"] == GAME_STATES["Play"] and s["gameKind"] == 0)
    # The page's live region says so for a screen reader.
    wait_for("the live region saying Game A",
             lambda: "Game A" in page.driver.find_element("id", "news").get_attribute("textContent"), timeout=5)
    for key, position in (("KeyM", 2), ("KeyA", 0)):
        page.tap_control_until(key, "the wolf at %d" % position, lambda s: s["wolfPos"] == position)
    print("%s: Game A started and the wolf moved with the page's controls" % view)
    back_to_the_clock(page)


def full_screen(page):
    before = page.rect("#canvas")
    page.tap_element("#fullscreen")
    wait_for("the page in full screen",
             lambda: page.driver.execute_script("return document.fullscreenElement === document.documentElement;"),
             timeout=30)
    after = page.rect("#canvas")
    if after["width"] < before["width"] - 1 or after["height"] < before["height"] - 1:
        raise Failure("full screen made the picture smaller: %r to %r" % (before, after))


def leave_full_screen(page):
    page.driver.execute_script("document.exitFullscreen();")
    wait_for("full screen left", lambda: page.driver.execute_script("return !document.fullscreenElement;"),
             timeout=30)


def open_device(page, view, first):
    page.emulate(*DEVICES[view])
    page.open("?seed=%s&clock=%s" % (SEED, CLOCK))
    page.wait_state("the first tick", lambda s: True, timeout=120)
    if first:
        time.sleep(1.0)
        for _ in range(3):
            page.tap(*dialog_ok(page))
            try:
                page.wait_state("the game past the dialog", lambda s: s["ticks"] > 1, timeout=3.0)
                break
            except Failure:
                pass
    to_the_clock(page)


def menu_twice_then_again(page, server):
    """The game's own quit, from two taps on Menu, leaves the page with "Play again", which starts the game from
    the kept build with no network."""
    wait_for("the page kept for offline play", lambda: page.driver.execute_async_script(
        "const done = arguments[0]; navigator.serviceWorker.ready.then(r => caches.keys())"
        ".then(k => done(k.some(n => n.startsWith('eggcatch-')) && !!navigator.serviceWorker.controller));"),
        timeout=60)
    page.tap_control_until("Escape", "the menu", lambda s: s["gameState"] == GAME_STATES["Menu"] and
                           s["menuStep"] == 0)
    page.tap_element('#controls button[data-key="Escape"]')
    wait_for("Play again offered", lambda: page.driver.find_element("id", "again").is_displayed(), timeout=60)
    print("after the second Menu: %r" % page.driver.find_element("id", "status").text)
    server.shutdown()
    server.server_close()
    page.driver.execute_cdp_cmd("Network.enable", {})
    page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    asked = time.time()
    page.tap_element("#again")
    page.wait_state("the game again, offline", lambda s: s["ticks"] > 1, timeout=120)
    to_the_clock(page)
    print("played again with no network: first tick %.2f s after the tap" % (time.time() - asked))


def run(build, work):
    server, address = serve(build)
    driver = browser(os.path.join(work, "profile"), sound_needs_gesture=True)
    figures, controls = [], []
    try:
        page = Phone(driver, address)
        page.scale = 1
        for index, view in enumerate(DEVICES):
            open_device(page, view, index == 0)
            controls_fit_a_thumb(page, view, controls)
            keys_table_fits(page, view)
            tap_table(page, view + ", at rest", figures)
            back_to_the_clock(page)
            if view in ("upright", "sideways"):
                full_screen(page)
                controls_fit_a_thumb(page, view + ", full screen", controls)
                tap_table(page, view + ", full screen", figures)
                back_to_the_clock(page)
                play_by_the_page(page, view + ", full screen")
                leave_full_screen(page)
            if view == "upright":
                page.tap_control_until("NumpadAdd", "the console nearer", lambda s: s["viewDistance"] < 7)
                tap_table(page, view + ", Nearer", figures)
                back_to_the_clock(page)
                play_by_the_page(page, view + ", Nearer")
                if page.state()["viewDistance"] != 7:
                    page.tap_control_until("NumpadSubtract", "the normal distance",
                                           lambda s: s["viewDistance"] == 7)
        menu_twice_then_again(page, server)
    finally:
        driver.quit()
        server.shutdown()
    print("smallest button per view: " + "; ".join(
        "%s: %s %.1f px, %d/%d" % (view, name, size, hits, TAPS) if size else "%s: %s" % (view, name)
        for view, name, size, hits in figures))
    for view, boxes in controls:
        print("controls, %s: " % view + ", ".join("%s %.0fx%.0f" % box for box in boxes))


def main():
    build = os.path.abspath(sys.argv[1])
    return in_scratch_folder("eggcatch-phone-", lambda work: run(build, work))


if __name__ == "__main__":
    sys.exit(main())
