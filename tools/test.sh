#!/usr/bin/env bash
# Sets up, builds and runs every test: once normally, once under AddressSanitizer + UndefinedBehaviorSanitizer.
# Each pass sets every option it relies on, whatever an earlier configuration left in its build folder, and a
# pass that finds no tests fails.
set -euo pipefail
trap 'echo "test.sh: failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEGGCATCH_WERROR=ON -DEGGCATCH_TESTS=ON \
  -DEGGCATCH_BENCH=ON -DEGGCATCH_SANITIZE=OFF -DEGGCATCH_TSAN=OFF -DEGGCATCH_FUZZ=OFF
ninja -C build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEGGCATCH_WERROR=ON -DEGGCATCH_TESTS=ON \
  -DEGGCATCH_BENCH=OFF -DEGGCATCH_SANITIZE=ON -DEGGCATCH_TSAN=OFF -DEGGCATCH_FUZZ=OFF
ninja -C build-asan -j"$jobs"
# The sanitizers look for memory and undefined-behaviour faults; the tests that depend on real time at full
# speed (X key events against the 30 ms tick, kills timed into saves) run in the normal pass only, as does the
# tour of the whole game drawn on the software OpenGL device frame by frame, which takes minutes under the
# sanitizers; the other OpenGL tests run there.
# LeakSanitizer also scans the dynamic TLS blocks it has seen handed out. After the GL driver stack has been
# loaded and let go, one of those records held no real range any more (its verbose log showed "DTLS 13 at
# 0x124d-0x18000234f"), and its tracer crashed reading it at the exit of GL tests that had passed ("Tracer caught
# signal 11"). Without that record keeping it still scans static TLS, stacks, registers and globals.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions="$PWD/tools/lsan-suppressions.txt" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" \
  -LE e2e -E 'SaveCrashSafety|EqualKeysFrames'
