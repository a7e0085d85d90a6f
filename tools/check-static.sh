#!/usr/bin/env bash
# Static checks of the program's sources: clang-tidy with the checks in .clang-tidy and cppcheck with the
# suppressions in tools/cppcheck-suppressions.txt. Any finding fails. Usage: tools/check-static.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-static}
jobs=$(nproc)
# Only the compile commands are needed, not a build.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEGGCATCH_BENCH=OFF -DEGGCATCH_TESTS=OFF >/dev/null
# Only the files this build compiles: another target's seam files (Windows, the browser) need that target's headers.
mapfile -t sources < <(git ls-files 'assets/*.cpp' 'display/*.cpp' 'game/*.cpp' 'platform/*.cpp' 'shell/*.cpp' \
  'sound/*.cpp' | python3 -c 'import json, os, sys
built = {os.path.realpath(entry["file"]) for entry in json.load(open(sys.argv[1]))}
print("\n".join(name for name in sys.stdin.read().split() if os.path.realpath(name) in built))' \
  "$build/compile_commands.json")
echo "clang-tidy: ${#sources[@]} files"
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null \
  > "$build/clang-tidy.txt" || true
if grep -E ': (warning|error): ' "$build/clang-tidy.txt"; then
  echo "clang-tidy: findings above"
  exit 1
fi
echo "cppcheck"
cppcheck --enable=warning,performance,portability --std=c++17 --language=c++ -q -j "$jobs" -I . \
  --inline-suppr --suppress=missingIncludeSystem --suppressions-list=tools/cppcheck-suppressions.txt \
  --error-exitcode=1 --template='{file}:{line}: {severity}: {message} [{id}]' \
  assets display game platform shell sound fuzz
echo "static checks: clean"
