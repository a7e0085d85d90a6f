# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads compilers, so std::thread works);
# the tests and build-time checks run under Wine. EGGCATCH_WINDOWS_PREFIX names the folder of the libraries
# built for the target (tools/windows/build-deps.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR /usr/bin/x86_64-w64-mingw32-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/x86_64-w64-mingw32-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $ENV{EGGCATCH_WINDOWS_PREFIX} ${EGGCATCH_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The header-only libraries (stb, CLI11, nlohmann-json) are staged there too.
if(EGGCATCH_WINDOWS_PREFIX)
  set(CMAKE_CXX_FLAGS_INIT "-isystem ${EGGCATCH_WINDOWS_PREFIX}/include")
endif()

# pkg-config looks only at the target's libraries, never the build machine's.
if(EGGCATCH_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${EGGCATCH_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
