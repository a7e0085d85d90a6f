#!/usr/bin/env bash
# Sets up, builds and runs every test: once normally, once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
ninja -C build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEGGCATCH_SANITIZE=ON -DEGGCATCH_BENCH=OFF
ninja -C build-asan -j"$jobs"
# The sanitizers look for memory and undefined-behaviour faults; the tests that depend on real time at full
# speed (X key events against the 30 ms tick, kills timed into saves) run in the normal pass only.
# LeakSanitizer's own tracer now and then crashes while it stops the threads Mesa's rasteriser is winding down at
# exit ("Tracer caught signal 11", after the test itself has passed); a test that fails is run once more, and a
# real leak or memory fault fails both times.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tools/lsan-suppressions.txt" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e -E SaveCrashSafety --repeat until-pass:2
