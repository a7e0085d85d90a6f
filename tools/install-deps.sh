#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Eggcatch!3D (skips apt when all are there).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang
  clang-tidy cppcheck libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libimgui-dev libstb-dev
  libcli11-dev nlohmann-json3-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pil python3-numpy fonts-dejavu-core fonts-dejavu-extra
  g++-mingw-w64-x86-64-posix wine wine64
  xvfb xdotool x11-utils openbox msmtp python3-aiosmtpd
  desktop-file-utils appstream
  emscripten dpkg-dev chromium chromium-driver python3-selenium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
