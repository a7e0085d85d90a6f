# Run after each browser link (cmake -P): the service worker named after the build's contents, beside the page
# with its manifest and icons. Inputs: SOURCE_DIR, OUTPUT_DIR.
set(contents "")
foreach(file eggcatch.html eggcatch.js eggcatch.wasm eggcatch.data)
  file(SHA256 ${OUTPUT_DIR}/${file} hash)
  string(APPEND contents ${hash})
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 EGGCATCH_BUILD)
configure_file(${SOURCE_DIR}/web/service_worker.js.in ${OUTPUT_DIR}/eggcatch-sw.js @ONLY)
configure_file(${SOURCE_DIR}/web/eggcatch.webmanifest ${OUTPUT_DIR}/eggcatch.webmanifest COPYONLY)
foreach(size 192 512)
  configure_file(${SOURCE_DIR}/resources/icon/eggcatch-${size}.png ${OUTPUT_DIR}/eggcatch-${size}.png COPYONLY)
endforeach()
