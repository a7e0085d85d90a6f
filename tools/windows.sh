#!/usr/bin/env bash
# Cross-builds Eggcatch!3D for 64-bit Windows with Debian's mingw-w64 and tests it under Wine: the unit tests that
# need no display, a headless replay against the Linux build's, the pictures of both backends (the system's
# Direct3D 8 and OpenGL) side by side, and the real window on Xvfb on either. Leaves
# build-windows/eggcatch-windows-x64.zip (eggcatch.exe with SDL2 and the runtimes inside, media, licences).
# Usage: tools/windows.sh [--no-tests]. The libraries built for Windows and Wine's prefix are kept in
# ~/.cache/eggcatch (or $EGGCATCH_CACHE), so a second run starts at the game's own build.
set -euo pipefail
trap 'echo "windows.sh: failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
tools/install-deps.sh windows test
cache=${EGGCATCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/eggcatch}
jobs=${EGGCATCH_JOBS:-$(nproc)}
export EGGCATCH_CACHE=$cache EGGCATCH_JOBS=$jobs
mkdir -p "$cache"

# Wine's first start makes its prefix (about ten seconds); that happens while the libraries build. The prefix is
# set up for unattended runs: a crashing program ends at once with a failing status instead of waiting on the
# crash dialog (an empty debugger, not a switched-off dialog, which would report success), and windows need no
# window manager's answer when they close.
export WINEPREFIX=${WINEPREFIX:-$cache/wine-prefix} WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
prepare_wine() {
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
  wineserver -w
}
prepare_wine >"$cache/wine-prepare.log" 2>&1 &
wine_ready=$!

prefix=$(tools/windows/build-deps.sh)
export EGGCATCH_WINDOWS_PREFIX=$prefix
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DEGGCATCH_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEGGCATCH_BENCH=OFF
ninja -C build-windows -j"$jobs"

# The zip for players: the program, its media folder and the licences, in one folder named after the game.
stage=build-windows/zip/eggcatch
rm -rf build-windows/zip build-windows/eggcatch-windows-x64.zip
mkdir -p "$stage"
cp build-windows/eggcatch.exe "$stage/"
x86_64-w64-mingw32-strip "$stage/eggcatch.exe"
cp -rL media "$stage/media"
cp -r LICENSES "$stage/LICENSES"
# What the program carries inside: SDL2, Dear ImGui and libsamplerate from their Debian sources, and mingw-w64's
# runtime with GCC's runtime libraries (under the GCC runtime library exception).
{
  for archive in "$cache"/src/libsdl2_*.orig.tar.* "$cache"/src/imgui_*.orig.tar.*; do
    echo "== $(basename "$archive" | sed 's/\.orig\.tar\..*//')"
    tar -xOf "$archive" --wildcards '*/LICENSE.txt'
  done
  for archive in "$cache"/src/libsamplerate_*.orig.tar.*; do
    echo "== $(basename "$archive" | sed 's/\.orig\.tar\..*//')"
    tar -xOf "$archive" --wildcards '*/COPYING'
  done
  for package in mingw-w64-x86-64-dev gcc-mingw-w64-base; do
    echo "== $package"
    cat "/usr/share/doc/$package/copyright"
  done
} >"$stage/LICENSES/linked-libraries.txt"
(cd build-windows/zip && python3 -m zipfile -c ../eggcatch-windows-x64.zip eggcatch)
echo "build-windows/eggcatch-windows-x64.zip: $(stat -c %s build-windows/eggcatch-windows-x64.zip) bytes"

wait "$wine_ready" || { cat "$cache/wine-prepare.log"; exit 1; }
[ "${1:-}" != "--no-tests" ] || exit 0
# Wine's server stays up for the whole test run, so no test waits for it to start or to shut down; the warm-up's
# output goes nowhere, or Wine's services would hold ctest's pipe open.
wineserver -p
wine cmd /c exit 0 >/dev/null 2>&1
trap 'wineserver -k || true' EXIT
SDL_AUDIODRIVER=dummy ctest --test-dir build-windows --output-on-failure -j"$jobs" -LE e2e
# The Linux build is the reference for the headless replay.
[ -x build/eggcatch ] || { cmake -S . -B build -G Ninja && ninja -C build -j"$jobs" eggcatch; }
# The server kept up for ctest started Wine's desktop process without a display; the window check needs one made
# on its own Xvfb, so that server goes first.
wineserver -k || true
wineserver -w
# Debian's Python, which has the picture library the backend comparison reads with: the first python3 on the
# path may be another one.
/usr/bin/python3 tests/windows/windows_checks.py build-windows/eggcatch.exe build/eggcatch
