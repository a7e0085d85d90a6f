#!/usr/bin/env bash
# Installs the build in $1 to a scratch prefix, moves the installation, and checks it (see CMakeLists.txt).
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix=$scratch/moved
id=org.eggcatch.Eggcatch
expected=(bin/eggcatch share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/eggcatch.6)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/eggcatch.png")
done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done
media_count=$(find "$prefix/share/eggcatch/media" -type f | wc -l)
[ "$media_count" -eq "$(find "$(dirname "$0")/../../media" -type f | wc -l)" ] || { echo "media: $media_count files"; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

# Run from elsewhere with no media folder named: the game must find the moved installation's own media. A mesh,
# texture or sound it cannot load is reported on standard error, so that must stay empty, whatever the words.
printf '1 RETURN\n60\n1 RETURN\n100\n1 F1\n40\n' > "$scratch/keys.txt"
(cd / && env -u EGGCATCH_MEDIA "$prefix/bin/eggcatch" --headless --workdir "$scratch" --seed 1 \
  --script keys.txt --state-out state.json 2> "$scratch/errors.txt")
[ ! -s "$scratch/errors.txt" ] || { echo "the moved game reported:"; cat "$scratch/errors.txt"; exit 1; }
grep -q '"ticks": 203' "$scratch/state.json"
grep -q '"gameState": 2' "$scratch/state.json"
