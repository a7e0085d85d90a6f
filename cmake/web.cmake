# The browser build: eggcatch.html with its .js, .wasm and .data (the media folder), made by Emscripten.
# The program keeps its own message loop; Asyncify lets its waits hand the browser its turn (see
# platform/win32/sdl/event_wait_web.cpp), so the nested modal loops keep their shape as on the desktop.
#
# Asyncify instruments only the functions on a path to a wait: those that call one directly, found by its own
# analysis, and the ones that reach a wait through a call by pointer (a window procedure, a virtual function),
# which it cannot follow and web/asyncify_waits.txt names (some of them are inlined into their callers at one
# optimisation level and not at another; the link warns of a name it did not find). The default imports it would also take for waits are
# not waits here: SDL's spin lock never spins without threads, and SDL yields after a frame only where its hint
# asks (web/storage.js switches that off). A path left out would go on running where it should sleep, so the same
# page is also built as wait-check/eggcatch.html, with every other function trapping when a call it made begins a
# sleep; the browser tests play that one through every dialog and box.
set(EGGCATCH_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
# Optimised for size rather than speed: set against -O3 by bench/first_start.py, the page's wasm is 134 kB smaller
# (15 kB less to download) for a little more script time per tick (1.55 against 1.27 ms, medians of three turns
# of a game running by itself, of the tick's 30 ms). The release flags are read at the end of this folder.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_executable(eggcatch_wait_check shell/eggcatch.cpp)
target_link_libraries(eggcatch_wait_check PRIVATE eggcatch_shell)
eggcatch_add_resources(eggcatch_wait_check)
set_target_properties(eggcatch_wait_check PROPERTIES OUTPUT_NAME eggcatch
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/wait-check)
target_link_options(eggcatch_wait_check PRIVATE -sBINARYEN_EXTRA_PASSES=--pass-arg=asyncify-asserts)
foreach(page eggcatch eggcatch_wait_check)
  set_target_properties(${page} PROPERTIES SUFFIX ".html")
  # Win32 tells a resource id from a name by the pointer's value (below 65536 is an id), so no data of the program
  # may lie below that address, where Emscripten would start it.
  target_link_options(${page} PRIVATE
    -sGLOBAL_BASE=65536
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IMPORTS=eggcatch_sleep_until_woken,eggcatch_lock_tables
    -sASYNCIFY_IGNORE_INDIRECT -sASYNCIFY_ADD=@${EGGCATCH_WEB_DIR}/asyncify_waits.txt
    -sASYNCIFY_REMOVE=SDL_AtomicLock,Emscripten_GLES_SwapWindow,Emscripten_UpdateWindowFramebuffer
    -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=67108864
    # The program's end ends the runtime too, so the page hears of it and says so instead of showing a still
    # picture.
    -sEXIT_RUNTIME
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # The canvas keeps its picture between frames (Emscripten names this for tests), so a modal box drawn over
    # it on each of its passes shows the game's last picture around it, and a frame that redrew only the LCD
    # puts only that rectangle onto the canvas (platform/d3d8/gl/window_part_swap_web.cpp).
    -sGL_TESTING
    -sFORCE_FILESYSTEM -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,callMain
    --js-library ${EGGCATCH_WEB_DIR}/library_eggcatch.js
    -sMINIFY_HTML=0
    --shell-file ${EGGCATCH_WEB_DIR}/eggcatch.html
    # Kept as pairs: CMake would drop a repeated option word.
    "SHELL:--pre-js ${EGGCATCH_WEB_DIR}/storage.js"
    "SHELL:--pre-js ${EGGCATCH_WEB_DIR}/program_end.js"
    "SHELL:--pre-js ${EGGCATCH_WEB_DIR}/canvas_events.js"
    "SHELL:--pre-js ${EGGCATCH_WEB_DIR}/page_layout.js"
    "SHELL:--pre-js ${EGGCATCH_WEB_DIR}/touch_controls.js"
    "SHELL:--pre-js ${EGGCATCH_WEB_DIR}/sound_start.js"
    "SHELL:--pre-js ${EGGCATCH_WEB_DIR}/page_news.js"
    "SHELL:--pre-js ${EGGCATCH_WEB_DIR}/offline.js"
    --preload-file ${CMAKE_CURRENT_SOURCE_DIR}/media@/media)
  set_property(TARGET ${page} APPEND PROPERTY LINK_DEPENDS
    ${EGGCATCH_WEB_DIR}/eggcatch.html ${EGGCATCH_WEB_DIR}/storage.js ${EGGCATCH_WEB_DIR}/program_end.js
    ${EGGCATCH_WEB_DIR}/library_eggcatch.js ${EGGCATCH_WEB_DIR}/page_layout.js ${EGGCATCH_WEB_DIR}/touch_controls.js
    ${EGGCATCH_WEB_DIR}/offline.js ${EGGCATCH_WEB_DIR}/canvas_events.js ${EGGCATCH_WEB_DIR}/sound_start.js
    ${EGGCATCH_WEB_DIR}/page_news.js ${EGGCATCH_WEB_DIR}/service_worker.js.in
    ${EGGCATCH_WEB_DIR}/eggcatch.webmanifest ${EGGCATCH_WEB_DIR}/asyncify_waits.txt
    ${EGGCATCH_WEB_DIR}/progress.js.in ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_offline.cmake)
  # The page's download progress, and an installable page that plays offline: its manifest and icons, a service
  # worker that keeps this build, and the compressed copies a web host serves.
  add_custom_command(TARGET ${page} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DOUTPUT_DIR=$<TARGET_FILE_DIR:${page}>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_offline.cmake
    VERBATIM)
endforeach()
