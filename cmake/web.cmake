# The browser build: eggcatch.html with its .js, .wasm and .data (the media folder), made by Emscripten.
# The program keeps its own message loop; Asyncify lets its waits hand the browser its turn (see
# platform/win32/sdl/event_wait_web.cpp), so the nested modal loops keep their shape as on the desktop.
set_target_properties(eggcatch PROPERTIES SUFFIX ".html")
set(EGGCATCH_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
# Win32 tells a resource id from a name by the pointer's value (below 65536 is an id), so no data of the program
# may lie below that address, where Emscripten would start it.
target_link_options(eggcatch PRIVATE
  -sGLOBAL_BASE=65536
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IMPORTS=eggcatch_sleep_until_woken,eggcatch_lock_tables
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
set_property(TARGET eggcatch APPEND PROPERTY LINK_DEPENDS
  ${EGGCATCH_WEB_DIR}/eggcatch.html ${EGGCATCH_WEB_DIR}/storage.js ${EGGCATCH_WEB_DIR}/program_end.js
  ${EGGCATCH_WEB_DIR}/library_eggcatch.js ${EGGCATCH_WEB_DIR}/page_layout.js ${EGGCATCH_WEB_DIR}/touch_controls.js
  ${EGGCATCH_WEB_DIR}/offline.js ${EGGCATCH_WEB_DIR}/canvas_events.js ${EGGCATCH_WEB_DIR}/sound_start.js
  ${EGGCATCH_WEB_DIR}/page_news.js ${EGGCATCH_WEB_DIR}/service_worker.js.in
  ${EGGCATCH_WEB_DIR}/eggcatch.webmanifest)
# An installable page that plays offline: its manifest and icons, and a service worker that keeps this build.
add_custom_command(TARGET eggcatch POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DOUTPUT_DIR=$<TARGET_FILE_DIR:eggcatch>
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_offline.cmake
  VERBATIM)
