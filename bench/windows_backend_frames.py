#!/usr/bin/env python3
"""The cost of a frame on each of the Windows build's backends under Wine, side by side: the same headless run of
a game (the menu, then Game A played by random keys) with the 3D frame drawn and presented after every tick on the
system's Direct3D 8 (native) and on OpenGL (gl), less the same run on the null device, which draws nothing, shared
by the number of frames. Wall time, the best of a few runs, on an Xvfb display of its own. Not a test: a
measurement (Wine's software paths and the machine's load shape it as much as the backend does).

    bench/windows_backend_frames.py build-windows/eggcatch.exe [ticks [runs]]"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from windowed_game import start_xvfb  # noqa: E402


def best_seconds(exe, env, work, backend, ticks, runs):
    best = None
    for run in range(runs):
        folder = os.path.join(work, "%s-%d" % (backend, run))
        os.makedirs(folder)
        started = time.time()
        subprocess.run(["wine", exe, "--headless", "--workdir", folder, "--seed", "5", "--clock",
                        "2026-01-15T10:00:00", "--random-keys", str(ticks), "--renderer", backend, "--draw-every", "1"],
                       env=env, check=True, capture_output=True, timeout=1200)
        seconds = time.time() - started
        best = seconds if best is None else min(best, seconds)
    return best


def main():
    exe = os.path.abspath(sys.argv[1])
    ticks = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    with tempfile.TemporaryDirectory(prefix="eggcatch-backend-frames-") as work:
        with open(os.path.join(work, "xvfb.log"), "w") as log:
            xvfb, display = start_xvfb(log)
        try:
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
            env.pop("SDL_VIDEODRIVER", None)
            null = best_seconds(exe, env, work, "null", ticks, runs)
            print("%d ticks, best of %d runs; null device (no frames): %.2f s" % (ticks, runs, null))
            for backend in ("native", "gl"):
                seconds = best_seconds(exe, env, work, backend, ticks, runs)
                print("%-7s %.2f s, %.2f ms a frame" % (backend, seconds, 1000 * (seconds - null) / ticks))
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
