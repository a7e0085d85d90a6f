#!/usr/bin/env bash
# Static checks of the program's sources: the layout in .clang-format, clang-tidy with the checks in .clang-tidy
# and cppcheck with the suppressions in tools/cppcheck-suppressions.txt. Any finding fails.
# Usage: tools/check-static.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-static}
jobs=$(nproc)
# The layers' include rules of docs/ARCHITECTURE.md: which folder's headers each folder may include, no backend
# of the platform (its gl, sdl, null and imgui folders; the backends' factory chooses among them) and no system
# header (one with a .h, or in a library's folder) above the platform line, where only the standard library is
# spoken; the shell alone reads its command line and state file with CLI11 and nlohmann-json.
echo "layers"
layer_findings=$(git ls-files 'assets/*' 'display/*' 'game/*' 'platform/*' 'shell/*' 'sound/*' | grep -E '\.(cpp|h)$' \
  | xargs awk '
    FNR == 1 { layer = FILENAME; sub("/.*", "", layer) }
    !/^[ \t]*#[ \t]*include/ { next }
    {
      quoted = match($0, /"[^"]*"/) ? substr($0, RSTART + 1, RLENGTH - 2) : ""
      angled = match($0, /<[^>]*>/) ? substr($0, RSTART + 1, RLENGTH - 2) : ""
      to = quoted; sub("/.*", "", to)
      if (quoted != "" && quoted ~ "/" && !(layer SUBSEP to in allowed))
        print FILENAME ":" FNR ": " layer "/ may not include " quoted
      else if (layer == "game" && quoted ~ "^platform/(d3d8|d3dx8)/")
        print FILENAME ":" FNR ": game/ knows no Direct3D: " quoted
      else if (layer != "platform" && quoted ~ "^platform/[^/]+/(gl|sdl|null|imgui)/")
        print FILENAME ":" FNR ": a backend of the platform above its line: " quoted
      else if (layer != "platform" && angled != "" && (angled ~ /[.\/]/) &&
               !(layer == "shell" && (angled == "CLI/CLI.hpp" || angled == "nlohmann/json.hpp")))
        print FILENAME ":" FNR ": system header above the platform line: <" angled ">"
    }
    BEGIN {
      n = split("shell:shell shell:display shell:game shell:sound shell:assets shell:platform " \
                "display:display display:game display:assets display:platform game:game game:sound game:platform " \
                "sound:sound sound:platform assets:assets assets:platform platform:platform", rules, " ")
      for (i = 1; i <= n; ++i) { split(rules[i], pair, ":"); allowed[pair[1], pair[2]] = 1 }
    }')
if [ -n "$layer_findings" ]; then
  echo "$layer_findings"
  echo "layers: includes above cross a layer the wrong way (docs/ARCHITECTURE.md, Who may include whom)"
  exit 1
fi
# A function of the game's own code longer than a screenful is split into named steps. The layout puts a
# function's braces alone at the start of a line, so they bound its lines.
echo "function length"
long_functions=$(git ls-files 'display/*.cpp' 'game/*.cpp' 'shell/*.cpp' | xargs awk '
  FNR == 1 { start = 0 }
  /^\{$/ && !start { start = FNR - 1; name = previous }
  /^\}/ && start { if (FNR - start + 1 > 100) print FILENAME ":" start ": " FNR - start + 1 " lines: " name; start = 0 }
  { previous = $0 }')
if [ -n "$long_functions" ]; then
  echo "$long_functions"
  echo "function length: the functions above run past 100 lines"
  exit 1
fi
# Another clang-format version lays some lines out differently; the layout is the one version 14 gives.
clang_format=$(command -v clang-format-14 || command -v clang-format) || { echo "clang-format: not installed"; exit 1; }
echo "clang-format"
mkdir -p "$build"
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$jobs" -n 16 "$clang_format" --dry-run --Werror \
  2> "$build/clang-format.txt"; then
  # The files that differ; anything else clang-format said (an unreadable .clang-format) as it said it.
  sed -n 's/^\([^ :]*\):[0-9]*:[0-9]*: error: .*\[-Wclang-format-violations\]$/\1/p' "$build/clang-format.txt" \
    | sort -u | grep . || cat "$build/clang-format.txt"
  echo "clang-format: findings above (clang-format -i FILE lays a file out)"
  exit 1
fi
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
