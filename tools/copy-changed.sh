#!/usr/bin/env bash
# Copies files and folders into a folder as cp -r does, but leaves alone a file already there with the same
# bytes, so a build that reads the copies finds nothing newer and compiles nothing again.
# Usage: tools/copy-changed.sh SOURCE... FOLDER
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: tools/copy-changed.sh SOURCE... FOLDER" >&2; exit 2; }
folder=${!#}
for source in "${@:1:$#-1}"; do
  parent=$(dirname "$source")
  (cd "$parent" && find "$(basename "$source")" -type f) | while IFS= read -r file; do
    mkdir -p "$folder/$(dirname "$file")"
    cmp -s "$parent/$file" "$folder/$file" || cp "$parent/$file" "$folder/$file"
  done
done
