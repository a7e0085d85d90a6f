#!/usr/bin/env bash
# The game in the browser: sets up Emscripten and the libraries it needs (tools/web/build-deps.sh), builds
# build-web/ (eggcatch.html with its .js, .wasm and .data, and their compressed copies) and serves it
# compressed on http://127.0.0.1:PORT/eggcatch.html (tools/web/serve.py), or with --test runs the browser tests
# instead, on the same page built to trap a wait that Asyncify was not told of (build-web/wait-check/): in
# headless Chromium the keyboard's (the native build in build/ joins it for the replay comparison when it is
# there), a phone's by touch, and the console's buttons and the page's controls under a thumb across phones and
# views; then Firefox ESR on a virtual display.
#   tools/web.sh [--build-only | --test] [--port PORT]
set -euo pipefail
trap 'echo "web.sh: failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
serve=1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --test) serve=test ;;
    --port) port=$2; shift ;;
    *) echo "usage: tools/web.sh [--build-only | --test] [--port PORT]" >&2; exit 2 ;;
  esac
  shift
done

tools/install-deps.sh web
# Debian's emcc finds its JavaScript tools among Debian's Node modules, and runs with Debian's own Python (the
# first python3 on the path may be another one, slower to start for each of emcc's many runs).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
prefix=$(tools/web/build-deps.sh)
# CMake keeps what pkg-config found the first time; libraries built anew, in a folder of their own, are found
# again by a fresh configuration (the compiled objects stay).
if [ -f build-web/CMakeCache.txt ] && ! grep -qF "_LIBRARY_DIRS:INTERNAL=$prefix/lib" build-web/CMakeCache.txt; then
  rm build-web/CMakeCache.txt
fi
# The libraries live outside Emscripten's own folders, so its toolchain is told to look there too.
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DEGGCATCH_TESTS=OFF -DEGGCATCH_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="-isystem $prefix/include" >/dev/null
# Emscripten 3.1.6's wasm-opt has been seen to fail a link now and then ("LEB dropped bits only valid for signed
# LEB") and pass the same command at once: one failed build is run once more before it counts.
pages=(eggcatch)
[ "$serve" = test ] && pages+=(eggcatch_wait_check)
ninja -C build-web "${pages[@]}" || ninja -C build-web "${pages[@]}"
if [ "$serve" = test ]; then
  native=()
  [ -x build/eggcatch ] && native=(build/eggcatch)
  /usr/bin/python3 tests/web/browser_game.py build-web/wait-check "${native[@]}"
  /usr/bin/python3 tests/web/touch_game.py build-web/wait-check
  /usr/bin/python3 tests/web/phone_game.py build-web/wait-check
  exec xvfb-run -a /usr/bin/python3 tests/web/firefox_game.py build-web/wait-check
elif [ "$serve" = 1 ]; then
  echo "Eggcatch!3D: http://127.0.0.1:$port/eggcatch.html (Ctrl+C ends)"
  exec /usr/bin/python3 tools/web/serve.py build-web "$port"
fi
