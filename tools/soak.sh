#!/usr/bin/env bash
# A long run that looks for memory faults, leaks, races and growth: TICKS ticks (default 200000) of random key
# levels (from a fixed seed) through the headless driver, drawn on the OpenGL device (offscreen) every 10th tick
# with a device reset every 1,000 ticks, while the real mixer plays the game's sounds on SDL's dummy audio driver.
#   asan (default): AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
# Resident memory is sampled every 5 s once the first 30 s of start-up are over; the samples at the start, at each
# quarter of the run and at its end are reported.
#   tsan:           ThreadSanitizer over the game thread and the mixer's audio thread.
#   plain:          no sanitizer, for resident memory without the sanitizers' own bookkeeping in it.
# Any sanitizer report fails the run. Usage: tools/soak.sh [TICKS] [asan|tsan|plain] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-200000}
kind=${2:-asan}
root=$PWD
case $kind in
  asan) flags=(-DEGGCATCH_SANITIZE=ON) ;;
  tsan) flags=(-DEGGCATCH_TSAN=ON) ;;
  plain) flags=() ;;
  *) echo "usage: tools/soak.sh [TICKS] [asan|tsan|plain] [BUILD_DIR]" >&2; exit 2 ;;
esac
build=${3:-build-soak-$kind}
case $build in /*) ;; *) build=$root/$build ;; esac
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" -DEGGCATCH_TESTS=OFF \
  -DEGGCATCH_BENCH=OFF >/dev/null
ninja -C "$build" eggcatch

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Dynamic TLS is not tracked: see tools/test.sh.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt"
export TSAN_OPTIONS="halt_on_error=1:suppressions=$root/tools/tsan-suppressions.txt"
started=$(date +%s)
# The clock starts a minute before the alarm of a first start (0:00, on), so it rings early in the run.
"$build/eggcatch" --headless --workdir "$work" --seed 1 --clock 2026-12-13T23:59:00 --random-keys "$ticks" \
  --renderer gl --draw-every 10 --reset-every 1000 --audio --unpaced --state-out state.json 2>"$work/errors" &
pid=$!
: >"$work/rss"
while kill -0 "$pid" 2>/dev/null; do
  if [ $(($(date +%s) - started)) -ge 30 ]; then
    awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" >>"$work/rss" 2>/dev/null || true
  fi
  sleep 5
done
status=0
wait "$pid" || status=$?
seconds=$(($(date +%s) - started))
played=$(sed -n 's/^ *"ticks": \([0-9]*\).*/\1/p' "$work/state.json" 2>/dev/null || echo 0)
echo "soak ($kind): ${played:-0} of $ticks ticks in $seconds s, exit status $status"
if [ -s "$work/rss" ]; then
  echo "resident memory (KB) at the start, each quarter and the end:" \
    "$(awk '{v[NR] = $1} END {for (q = 0; q <= 4; ++q) printf "%s ", v[1 + int((NR - 1) * q / 4)]}' "$work/rss")" \
    "(highest $(sort -n "$work/rss" | tail -n1), $(wc -l <"$work/rss") samples)"
fi
if [ "$status" -ne 0 ] || [ "${played:-0}" != "$ticks" ] || grep -qE "Sanitizer|runtime error" "$work/errors"; then
  tail -n 80 "$work/errors"
  echo "FAILED"
  exit 1
fi
echo "no sanitizer report"
