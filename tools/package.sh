#!/usr/bin/env bash
# Builds the Debian package: a player's Release build (clang, warnings as errors) packaged by CPack, with its
# runtime dependencies computed by dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh game package >&2
build=${1:-build-package}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEGGCATCH_WERROR=ON \
  -DEGGCATCH_TESTS=OFF -DEGGCATCH_BENCH=OFF -DEGGCATCH_SANITIZE=OFF -DEGGCATCH_TSAN=OFF -DEGGCATCH_FUZZ=OFF >/dev/null
ninja -C "$build" -j"$(nproc)" eggcatch >&2
rm -f "$build"/eggcatch_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$PWD/$build"/eggcatch_*.deb
