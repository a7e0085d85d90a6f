#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEGGCATCH_TESTS=OFF -DEGGCATCH_BENCH=OFF >/dev/null
ninja -C build eggcatch
exec build/eggcatch "$@"
