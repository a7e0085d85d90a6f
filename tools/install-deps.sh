#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Eggcatch!3D (skips apt when all are there).
set -euo pipefail
trap 'echo "install-deps.sh: failed (status $?): $BASH_COMMAND" >&2' ERR
# What to set up: "game" to build and play, "test" (the default) adds the test tools, "package" what the Debian
# package is made with, "windows" and "web" add the cross compilers and what their tests run in; several may be
# named. CPack finds the programs whose libraries make the package's dependencies with `file`, which a minimal
# Debian lacks.
kinds=("${@:-test}")
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsamplerate0-dev libx11-dev libepoxy-dev libegl-dev libgles-dev libimgui-dev libstb-dev
  libcli11-dev nlohmann-json3-dev libdeflate-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri
  python3
)
for kind in "${kinds[@]}"; do
  case $kind in
    game) ;;
    test) packages+=(
      clang clang-tidy cppcheck libclang-rt-14-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      python3-pil python3-numpy fonts-dejavu-core fonts-dejavu-extra
      xvfb xauth xdotool x11-utils openbox msmtp python3-aiosmtpd
      desktop-file-utils appstream dpkg-dev file) ;;
    package) packages+=(clang dpkg-dev file) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix wine wine64 xvfb xdotool x11-utils dpkg-dev) ;;
    web) packages+=(emscripten dpkg-dev brotli chromium chromium-driver python3-selenium firefox-esr xvfb xauth) ;;
    *) echo "install-deps.sh: unknown kind '$kind' (game, test, package, windows, web)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
      { echo "install-deps.sh: these packages are missing and only root can install them: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  # Through env, as sudo drops the caller's environment: otherwise a package's configuration question (msmtp
  # asks about AppArmor) waits for an answer at the terminal.
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
