#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each briefly on its committed corpus (default 20 s each);
# any crash, leak, sanitizer report or hang fails. The mutations come from a fixed seed and stop after a fixed
# number of inputs at most, so a run that passes here passes on a faster machine too; longer fuzzing with fresh
# seeds is run by hand (see fuzz/README.md). Usage: tools/fuzz-smoke.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${2:-build-fuzz}
root=$PWD
case $build in /*) ;; *) build=$root/$build ;; esac
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEGGCATCH_FUZZ=ON \
  -DEGGCATCH_WERROR=ON -DEGGCATCH_TESTS=OFF -DEGGCATCH_BENCH=OFF >/dev/null
ninja -C "$build" -j"$(nproc)" fuzz_targets
failed=0
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  work=$(mktemp -d)
  # New inputs go to a scratch copy, so the committed corpus stays as it is. The targets work in a folder of
  # their own, so every path handed to them is absolute.
  cp -r "$corpus" "$work/corpus"
  echo "== $target (${seconds} s)"
  if (cd "$work" && EGGCATCH_MEDIA="$root/media/" ASAN_OPTIONS=detect_leaks=1 \
      LSAN_OPTIONS="suppressions=$root/fuzz/lsan-suppressions.txt" \
      "$build/fuzz/$target" -max_total_time="$seconds" -seed=1 -runs=2000 -timeout=10 -rss_limit_mb=2048 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1); then
    grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)" "$work/log" || true
  else
    failed=1
    tail -n 60 "$work/log"
    echo "FAILED: $target (reproducer in $work)"
    continue
  fi
  rm -rf "$work"
done
exit $failed
