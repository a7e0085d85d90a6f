#!/usr/bin/python3 -u
"""The page in Debian's Firefox ESR: on a virtual X display (xvfb-run), where Mesa gives Firefox WebGL 2 (its
headless mode has none), driven through Firefox's own Marionette protocol by the small client here. The page
starts, the device dialog takes Enter, the intro is skipped, Game A starts on F1 and the wolf moves to where its
keys send it; a first key also starts the page's sound, or where the browser has no way to play it, the page says so.

usage: xvfb-run -a firefox_game.py BUILD_WEB_DIR"""
import json
import os
import socket
import subprocess
import sys
import time

from browser_game import CLOCK, GAME_STATES, SEED, Failure, in_scratch_folder, press_until, reach_clock, serve, \
    wait_for

# WebDriver's key values for the keys the game is played with; WebDriver's "Enter" is the numpad's, its
# "Return" the main keyboard's Enter the game reads.
KEYS = {"Enter": "\ue006", "Space": " ", "F1": "\ue031", "m": "m", "a": "a"}


class Marionette:
    """Firefox's remote protocol: each message is its JSON text's length, a colon, and the text; a command is
    [0, id, name, parameters], its answer [1, id, error, result]."""

    def __init__(self, port, timeout=60):
        end = time.time() + timeout
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=60)
                break
            except OSError:
                if time.time() > end:
                    raise Failure("Firefox's Marionette never listened on port %d" % port)
                time.sleep(0.2)
        self.buffer = b""
        self.next_id = 0
        self.receive()  # the server's greeting
        self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})

    def receive(self):
        while b":" not in self.buffer:
            self.buffer += self.read()
        length, _, rest = self.buffer.partition(b":")
        while len(rest) < int(length):
            rest += self.read()
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def read(self):
        chunk = self.socket.recv(65536)
        if not chunk:
            raise Failure("Firefox closed its Marionette connection")
        return chunk

    def command(self, name, parameters=None):
        self.next_id += 1
        text = json.dumps([0, self.next_id, name, parameters or {}]).encode()
        self.socket.sendall(str(len(text)).encode() + b":" + text)
        while True:
            kind, answer_id, error, result = self.receive()
            if kind == 1 and answer_id == self.next_id:
                break
        if error:
            raise Failure("Marionette %s: %s" % (name, error.get("message", error)))
        return result.get("value") if isinstance(result, dict) and "value" in result else result

    def script(self, text, *arguments):
        return self.command("WebDriver:ExecuteScript", {"script": text, "args": list(arguments)})

    def press(self, key, hold_ms=150):
        value = KEYS[key]
        self.command("WebDriver:PerformActions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": value}, {"type": "pause", "duration": hold_ms},
            {"type": "keyUp", "value": value}]}]})
        self.command("WebDriver:ReleaseActions")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start_firefox(work):
    profile = os.path.join(work, "firefox-profile")
    os.makedirs(profile)
    port = free_port()
    prefs = {
        "marionette.port": port,
        # WebGL on the virtual display's Mesa, which Firefox would otherwise refuse as a software renderer.
        "webgl.force-enabled": True,
        "webgl.disable-fail-if-major-performance-caveat": True,
        # No first-run pages, updates or reports: a test browser shows only the game.
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "datareporting.policy.dataSubmissionEnabled": False,
        "app.update.disabledForTesting": True,
        "browser.aboutwelcome.enabled": False,
    }
    with open(os.path.join(profile, "user.js"), "w") as f:
        for name, value in prefs.items():
            f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
    log = open(os.path.join(work, "firefox.log"), "w")
    firefox = subprocess.Popen(["firefox-esr", "--marionette", "--no-remote", "--profile", profile,
                                "--width", "1100", "--height", "900"], stdout=log, stderr=subprocess.STDOUT)
    return firefox, port


class FirefoxPage:
    """The game's state and keys in the page, as the other browser tests' pages give them."""

    def __init__(self, client):
        self.client = client

    def state(self):
        return self.client.script(
            "return typeof Module === 'object' && Module.eggcatchState ? Module.eggcatchState() : null;")

    def wait_state(self, what, test, timeout=60.0):
        return wait_for(what, lambda: (lambda s: s if s and test(s) else None)(self.state()), timeout)

    def press_until(self, key, what, test):
        return press_until(lambda: self.client.press(key), self, key, what, test)


def run(build, work):
    server, address = serve(build)
    firefox, port = start_firefox(work)
    try:
        client = Marionette(port)
        started = time.time()
        page = FirefoxPage(client)
        client.command("WebDriver:Navigate", {"url": address + "?seed=%s&clock=%s" % (SEED, CLOCK)})
        if not client.script("return !!document.createElement('canvas').getContext('webgl2');"):
            raise Failure("Firefox on this display has no WebGL 2")
        page.wait_state("the first tick", lambda s: True, timeout=180)
        print("Firefox: first tick after %.1f s" % (time.time() - started))
        time.sleep(1.0)
        client.script("document.getElementById('canvas').focus();")
        page.press_until("Enter", "the game past the device dialog", lambda s: s["ticks"] > 1)
        audio_state = ("const c = Module.SDL2 && Module.SDL2.audioContext;"
                       " return c && c.state === 'running' ? 'running'"
                       " : (c ? c.state : 'no context') + ': ' + document.getElementById('sound').textContent;")
        # Without a sound device (a test machine's) Firefox keeps the context waiting: the page must then say so.
        audio = wait_for("the page's audio running after a key, or the page saying why not", lambda: (
            lambda a: (a == "running" or "could not start" in a) and a)(client.script(audio_state)), timeout=15)
        print("Firefox: the device dialog took Enter; the page's audio: %s" % audio)
        reach_clock(page, lambda: client.press("Space"), "Space", lambda: client.press("Enter"))
        page.press_until("F1", "Game A", lambda s: s["gameState"] == GAME_STATES["Play"] and s["gameKind"] == 0)
        start = page.state()["wolfPos"]
        for key, position in (("m", 2), ("a", 0)) if start != 2 else (("a", 0), ("m", 2)):
            page.press_until(key, "the wolf at %d" % position, lambda s: s["wolfPos"] == position)
        print("Firefox: Game A played by keys, score %d" % page.state()["score"])
        client.command("WebDriver:DeleteSession")
    finally:
        firefox.terminate()
        try:
            firefox.wait(timeout=20)
        except subprocess.TimeoutExpired:
            firefox.kill()
        server.shutdown()
        server.server_close()


def main():
    build = os.path.abspath(sys.argv[1])
    return in_scratch_folder("eggcatch-firefox-", lambda work: run(build, work))


if __name__ == "__main__":
    sys.exit(main())
