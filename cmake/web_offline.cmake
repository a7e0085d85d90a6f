# Run after each browser link (cmake -P), beside the page: its download progress (progress.js, told the sizes of
# the files it fetches), the service worker named after the build's contents and told each file's SHA-256, the
# manifest with its icons, and a brotli and a gzip copy of every file a browser fetches compressed
# (tools/web/serve.py serves those; any web host can, see the README). Inputs: SOURCE_DIR, OUTPUT_DIR.
set(fetched eggcatch.js eggcatch.wasm eggcatch.data)
set(sizes "")
foreach(file IN LISTS fetched)
  file(SIZE ${OUTPUT_DIR}/${file} size)
  string(APPEND sizes "\"${file}\": ${size}, ")
endforeach()
string(REGEX REPLACE ", $" "" sizes "${sizes}")
set(EGGCATCH_PAGE_FILES "{ ${sizes} }")
configure_file(${SOURCE_DIR}/web/progress.js.in ${OUTPUT_DIR}/progress.js @ONLY)
configure_file(${SOURCE_DIR}/web/eggcatch.webmanifest ${OUTPUT_DIR}/eggcatch.webmanifest COPYONLY)
foreach(size 192 512)
  configure_file(${SOURCE_DIR}/resources/icon/eggcatch-${size}.png ${OUTPUT_DIR}/eggcatch-${size}.png COPYONLY)
endforeach()

set(kept eggcatch.html progress.js ${fetched} eggcatch.webmanifest eggcatch-192.png eggcatch-512.png)
set(contents "")
set(files "")
foreach(file IN LISTS kept)
  file(SHA256 ${OUTPUT_DIR}/${file} hash)
  string(APPEND contents ${hash})
  string(APPEND files "\n  ['${file}', '${hash}'],")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 EGGCATCH_BUILD)
string(REGEX REPLACE ",$" "" EGGCATCH_FILES "[${files}\n]")
configure_file(${SOURCE_DIR}/web/service_worker.js.in ${OUTPUT_DIR}/eggcatch-sw.js @ONLY)

# Pictures are compressed already; everything else goes over the wire in a tenth of its size or less.
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)
foreach(file eggcatch.html progress.js ${fetched} eggcatch.webmanifest eggcatch-sw.js)
  execute_process(COMMAND ${BROTLI} --best --force --keep ${OUTPUT_DIR}/${file} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GZIP} --best --force --keep --no-name ${OUTPUT_DIR}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
