#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's own sources, with Debian's emcc: SDL2 (its
# Emscripten backend, compiled file by file with SDL's own Emscripten configuration, which is faster than its
# configure step and needs no download of Emscripten's SDL2 port), Dear ImGui (with the SDL2 and OpenGL ES 3
# backends) and libsamplerate. The results are kept in ~/.cache/eggcatch (or $EGGCATCH_CACHE) under a name made of the versions, so
# a second build starts at once. Prints the folder holding include/, lib/ and lib/pkgconfig/.
set -euo pipefail
trap 'echo "build-deps.sh: failed (status $?): $BASH_COMMAND" >&2' ERR
cache=${EGGCATCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/eggcatch}
mkdir -p "$cache"
emcc_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
imgui_version=$(dpkg-query -W -f='${Version}' libimgui-dev)
jobs=${EGGCATCH_JOBS:-2}

# Debian's sources, fetched once into the cache; the SDL version names the build as Debian's source package does.
here=$(cd "$(dirname "$0")" && pwd)
"$here/../debian-sources.sh" libsdl2 imgui libsamplerate
sdl_version=$(sed -n 's/^Version: //p' "$cache"/src/libsdl2_*.dsc | head -1)
src_version=$(sed -n 's/^Version: //p' "$cache"/src/libsamplerate_*.dsc | head -1)
# The name also carries this script's own hash, so a change in how the libraries are built builds them anew.
recipe=$(sha256sum "$here/build-deps.sh" | cut -c1-8)
prefix=$cache/web-emcc$emcc_version-sdl$sdl_version-imgui$imgui_version-src$src_version-$recipe
# The header-only libraries come from the machine's own packages as they are: stb's decoders, and nlohmann-json
# with small CMake package files of their own here, since Debian's point at the build machine's /usr/include,
# which must not reach a browser build. Files already there with the same bytes are left alone, so a second
# build finds nothing newer and compiles nothing again.
copy_headers() {
  local configs name target deb version
  configs=$(mktemp -d)
  while read -r name target deb; do
    version=$(dpkg-query -W -f='${Version}' "$deb" | sed 's/[-+~].*//')
    mkdir -p "$configs/lib/cmake/$name"
    cat >"$configs/lib/cmake/$name/${name}Config.cmake" <<CONFIG
if(NOT TARGET $target)
  add_library($target INTERFACE IMPORTED)
  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$1/include")
endif()
CONFIG
    cat >"$configs/lib/cmake/$name/${name}ConfigVersion.cmake" <<CONFIG
set(PACKAGE_VERSION $version)
if(PACKAGE_FIND_VERSION_MAJOR AND NOT PACKAGE_FIND_VERSION_MAJOR STREQUAL "${version%%.*}")
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
CONFIG
  done <<PACKAGES
nlohmann_json nlohmann_json::nlohmann_json nlohmann-json3-dev
PACKAGES
  "$here/../copy-changed.sh" /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$1/include/stb"
  "$here/../copy-changed.sh" /usr/include/nlohmann "$1/include"
  "$here/../copy-changed.sh" "$configs/lib" "$1"
  rm -rf "$configs"
}
if [ -f "$prefix/done" ]; then
  copy_headers "$prefix"
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
tar -C "$work" -xzf "$cache"/src/libsdl2_*.orig.tar.gz
tar -C "$work" -xJf "$cache"/src/imgui_*.orig.tar.xz
tar -C "$work" -xzf "$cache"/src/libsamplerate_*.orig.tar.gz
sdl=$(echo "$work"/SDL2-*)
imgui=$(echo "$work"/imgui-*)

# SDL's parts for the browser: core, Web Audio, the canvas, keyboard and mouse events, timers without threads.
# Left out, by SDL's own switch for static builds, are the parts a WebGL page never calls: the software renderer,
# the YUV conversions and the fast blitters (the page converts a surface only for its loading text, which SDL's
# general blitter does as well).
(
  cd "$sdl/src"
  ls *.c atomic/*.c audio/*.c audio/emscripten/*.c audio/disk/*.c audio/dummy/*.c cpuinfo/*.c dynapi/*.c \
     events/*.c file/*.c filesystem/emscripten/*.c haptic/*.c haptic/dummy/*.c joystick/*.c \
     joystick/emscripten/*.c joystick/virtual/*.c joystick/controller_type.c loadso/dlopen/*.c locale/*.c \
     locale/emscripten/*.c misc/*.c misc/emscripten/*.c power/*.c power/emscripten/*.c render/*.c \
     render/opengles2/*.c sensor/*.c sensor/dummy/*.c stdlib/*.c thread/*.c \
     thread/generic/*.c timer/*.c timer/unix/*.c video/*.c video/emscripten/*.c video/dummy/*.c \
     2>/dev/null | sort -u
) >"$work/sdl-sources"
mkdir -p "$work/sdl-obj"
# One emcc per job for a share of the files rather than one per file: emcc's own start-up costs more than
# compiling most of SDL's files. The objects land under their file names, which SDL keeps unique.
count=$(wc -l <"$work/sdl-sources")
sed "s|^|$sdl/src/|" "$work/sdl-sources" |
  (cd "$work/sdl-obj" && xargs -n $(((count + jobs - 1) / jobs)) -P "$jobs" emcc -O2 -w -DSDL_LEAN_AND_MEAN=1 \
    -I"$sdl/include" -c)
[ "$(ls "$work/sdl-obj" | wc -l)" -eq "$count" ] || { echo "build-deps.sh: SDL's objects do not match its sources" >&2; exit 1; }

mkdir -p "$work/imgui-obj"
for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp backends/imgui_impl_sdl.cpp \
         backends/imgui_impl_opengl3.cpp; do
  echo "$f"
done | xargs -P "$jobs" -I{} sh -c 'em++ -O2 -DIMGUI_IMPL_OPENGL_ES3 -I"$1" -I"$2/include" -c "$1/$3" \
  -o "$4/$(basename "$3" .cpp).o"' _ "$imgui" "$sdl" {} "$work/imgui-obj"

stage=$work/prefix
# libsamplerate, static, without its examples and tests, and with only the converter the game uses (the medium
# sinc, platform/dsound8/band_limited_resampler.cpp): the best one's table alone is 1.4 MB of the page's download.
emcmake cmake -S "$(echo "$work"/libsamplerate-*)" -B "$work/src-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$stage" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DLIBSAMPLERATE_EXAMPLES=OFF \
  -DLIBSAMPLERATE_ENABLE_SINC_BEST_CONVERTER=OFF -DLIBSAMPLERATE_ENABLE_SINC_FAST_CONVERTER=OFF \
  -DLIBSAMPLERATE_INSTALL=ON -DLIBSAMPLERATE_INSTALL_PKGCONFIG_MODULE=OFF >&2
ninja -C "$work/src-build" -j"$jobs" install >&2

mkdir -p "$stage/lib/pkgconfig" "$stage/include/SDL2" "$stage/include/imgui/backends"
emar rcs "$stage/lib/libSDL2.a" "$work"/sdl-obj/*.o
emar rcs "$stage/lib/libimgui.a" "$work"/imgui-obj/*.o
cp "$sdl"/include/*.h "$stage/include/SDL2/"
cp "$imgui"/*.h "$stage/include/imgui/"
cp "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_opengl3.h \
   "$imgui"/backends/imgui_impl_opengl3_loader.h "$stage/include/imgui/backends/"
cat >"$stage/lib/pkgconfig/sdl2.pc" <<PC
prefix=$prefix
Name: sdl2
Description: SDL2 for the browser, built from Debian's source
Version: ${sdl_version%%+*}
Libs: -L\${prefix}/lib -lSDL2
Cflags: -I\${prefix}/include/SDL2
PC
cat >"$stage/lib/pkgconfig/imgui.pc" <<PC
prefix=$prefix
Name: imgui
Description: Dear ImGui for the browser with the SDL2 and OpenGL ES 3 backends
Version: ${imgui_version%%+*}
Libs: -L\${prefix}/lib -limgui
Cflags: -I\${prefix}/include/imgui -DIMGUI_IMPL_OPENGL_ES3
PC
cat >"$stage/lib/pkgconfig/samplerate.pc" <<PC
prefix=$prefix
Name: samplerate
Description: libsamplerate for the browser, built from Debian's source
Version: ${src_version%%-*}
Libs: -L\${prefix}/lib -lsamplerate
Cflags: -I\${prefix}/include
PC
touch "$stage/done"
rm -rf "$prefix"
mv "$stage" "$prefix"
copy_headers "$prefix"
echo "$prefix"
