#!/usr/bin/env bash
# Downloads the upstream archives and .dsc of Debian source packages into $EGGCATCH_CACHE/src (default
# ~/.cache/eggcatch/src), unless already there. apt needs deb-src lines, which a fresh machine lacks: they are
# made from the machine's own deb lines in a lists folder of this cache's own, so the machine's apt setup stays
# as it is and no root rights are needed.
#   tools/debian-sources.sh PACKAGE...
set -euo pipefail
trap 'echo "debian-sources.sh: failed (status $?): $BASH_COMMAND" >&2' ERR
cache=${EGGCATCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/eggcatch}
mkdir -p "$cache/src"
missing=()
for package in "$@"; do
  ls "$cache/src/$package"_*.orig.tar.* "$cache/src/$package"_*.dsc >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

apt_dir=$cache/apt
apt_options=(-o APT::Sandbox::User=root -o "Dir::Etc::SourceList=$apt_dir/sources.list"
             -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" -o "Dir::State::Lists=$apt_dir/lists"
             -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
: >"$apt_dir/sources.list"
rm -f "$apt_dir"/sources.list.d/*.sources
for list in /etc/apt/sources.list.d/*.sources; do
  if [ -f "$list" ]; then sed 's/^Types: deb$/Types: deb-src/' "$list" >"$apt_dir/sources.list.d/${list##*/}"; fi
done
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  if [ -f "$list" ]; then sed -n 's/^deb /deb-src /p' "$list" >>"$apt_dir/sources.list"; fi
done
grep -qs '^deb-src \|^Types: deb-src' "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.sources ||
  { echo "debian-sources.sh: no Debian archive found in /etc/apt to take source lines from" >&2; exit 1; }
# The lists are read afresh for each download, as a list kept from an earlier day may name a version the
# archive no longer holds.
apt-get "${apt_options[@]}" update -qq >&2
(cd "$cache/src" && apt-get "${apt_options[@]}" source --download-only -qq "${missing[@]}" >&2)
