#!/usr/bin/env bash
# Builds the libraries the Windows build links, from Debian's own sources, with Debian's mingw-w64 (POSIX
# threads): SDL2 static without the parts the game does not use, Dear ImGui with its SDL2 and OpenGL 3 backends,
# libsamplerate, and GoogleTest. The results are kept in ~/.cache/eggcatch (or $EGGCATCH_CACHE) under a name made of the
# versions, so a second build starts at once. Prints the folder holding include/, lib/ and lib/pkgconfig/.
set -euo pipefail
trap 'echo "build-deps.sh: failed (status $?): $BASH_COMMAND" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
cache=${EGGCATCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/eggcatch}
jobs=${EGGCATCH_JOBS:-2}

"$here/../debian-sources.sh" libsdl2 imgui googletest libsamplerate
version_of() { sed -n 's/^Version: //p' "$cache"/src/"$1"_*.dsc | head -1; }
prefix=$cache/windows-$(x86_64-w64-mingw32-gcc-posix -dumpversion)-sdl$(version_of libsdl2)-imgui$(version_of imgui)
prefix=$prefix-gtest$(version_of googletest)-src$(version_of libsamplerate)
# Header-only libraries come from the machine's own Debian packages, copied beside the built ones so that the
# cross build never looks into the machine's /usr/include. Files already there with the same bytes are left
# alone, so a second build finds nothing newer and compiles nothing again.
stage_header_libraries() { # folder
  "$here/../copy-changed.sh" /usr/include/CLI /usr/include/nlohmann /usr/include/stb "$1/include"
  "$here/../copy-changed.sh" /usr/share/cmake/CLI11 /usr/share/cmake/nlohmann_json "$1/share/cmake"
}
if [ -f "$prefix/done" ]; then
  stage_header_libraries "$prefix"
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
for archive in "$cache"/src/{libsdl2,imgui,googletest,libsamplerate}_*.orig.tar.*; do
  tar -C "$work" -xf "$archive"
done
stage=$work/prefix
toolchain=$here/../../cmake/mingw-w64-x86_64.cmake

# SDL2: video, events, audio, timers, joysticks and the game controller, the player's folder; none of HIDAPI,
# haptic, sensors, power, locale, Vulkan or the Direct3D renderer, which the game never asks for.
cmake -S "$(echo "$work"/SDL2-*)" -B "$work/sdl-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_HIDAPI=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_VULKAN=OFF \
  -DSDL_RENDER_D3D=OFF -DSDL_CCACHE=OFF >&2
ninja -C "$work/sdl-build" -j"$jobs" install >&2

# libsamplerate, static, without its examples and tests.
cmake -S "$(echo "$work"/libsamplerate-*)" -B "$work/src-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
  -DLIBSAMPLERATE_EXAMPLES=OFF -DLIBSAMPLERATE_INSTALL=ON -DLIBSAMPLERATE_INSTALL_PKGCONFIG_MODULE=OFF >&2
ninja -C "$work/src-build" -j"$jobs" install >&2

# GoogleTest with GoogleMock, for the tests that run under Wine.
cmake -S "$(echo "$work"/googletest-*)" -B "$work/gtest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" >&2
ninja -C "$work/gtest-build" -j"$jobs" install >&2

# Dear ImGui, compiled file by file like Debian's own package.
imgui=$(echo "$work"/imgui-*)
mkdir -p "$work/imgui-obj" "$stage/include/imgui/backends"
for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp backends/imgui_impl_sdl.cpp \
         backends/imgui_impl_opengl3.cpp; do
  echo "$f"
done | xargs -P "$jobs" -I{} sh -c 'x86_64-w64-mingw32-g++-posix -O2 -I"$1" -I"$2/include/SDL2" -c "$1/$3" \
  -o "$4/$(basename "$3" .cpp).o"' _ "$imgui" "$stage" {} "$work/imgui-obj"
x86_64-w64-mingw32-gcc-ar-posix rcs "$stage/lib/libimgui.a" "$work"/imgui-obj/*.o
cp "$imgui"/*.h "$stage/include/imgui/"
cp "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_opengl3.h \
   "$imgui"/backends/imgui_impl_opengl3_loader.h "$stage/include/imgui/backends/"

# pkg-config files naming the libraries as a static link needs them (SDL's own lists them as private).
mkdir -p "$stage/lib/pkgconfig"
cat >"$stage/lib/pkgconfig/sdl2.pc" <<PC
prefix=$prefix
Name: sdl2
Description: SDL2 for Windows, static, built from Debian's source
Version: $(version_of libsdl2 | sed 's/+.*//')
Libs: -L\${prefix}/lib -lSDL2 -lm -lkernel32 -luser32 -lgdi32 -lwinmm -limm32 -lole32 -loleaut32 -lversion -luuid -ladvapi32 -lsetupapi -lshell32 -ldinput8
Cflags: -I\${prefix}/include/SDL2
PC
cat >"$stage/lib/pkgconfig/imgui.pc" <<PC
prefix=$prefix
Name: imgui
Description: Dear ImGui for Windows with the SDL2 and OpenGL 3 backends
Version: $(version_of imgui | sed 's/+.*//')
Requires: sdl2
Libs: -L\${prefix}/lib -limgui
Cflags: -I\${prefix}/include/imgui
PC
cat >"$stage/lib/pkgconfig/samplerate.pc" <<PC
prefix=$prefix
Name: samplerate
Description: libsamplerate for Windows, static, built from Debian's source
Version: $(version_of libsamplerate | sed 's/-.*//')
Libs: -L\${prefix}/lib -lsamplerate
Cflags: -I\${prefix}/include
PC
stage_header_libraries "$stage"
touch "$stage/done"
rm -rf "$prefix"
mv "$stage" "$prefix"
echo "$prefix"
