#!/usr/bin/env bash
# Sets up, builds and starts the game. Its build folder is its own, so the test script's builds never mix with it.
set -euo pipefail
trap 'echo "play.sh: failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
tools/install-deps.sh game
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEGGCATCH_TESTS=OFF -DEGGCATCH_BENCH=OFF \
  -DEGGCATCH_WERROR=OFF -DEGGCATCH_SANITIZE=OFF -DEGGCATCH_TSAN=OFF -DEGGCATCH_FUZZ=OFF >/dev/null
ninja -C build-play eggcatch
exec build-play/eggcatch "$@"
