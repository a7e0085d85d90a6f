# The program's bitmaps (resources/bitmaps/NAME.bmp, type RT_BITMAP) and sounds (resources/sounds/NAME.wav,
# type "WAVE") compiled into one object library; eggcatch_add_resources(target) links them into a program.
# They are packed with the build machine's libdeflate and unpacked by the program's own zlib inflater, so no
# target needs a library for it. A cross build (the browser, Windows) runs the tool on the build machine, compiled there by its
# own compiler.
if(CMAKE_CROSSCOMPILING)
  find_program(EGGCATCH_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(EGGCATCH_EMBED_TOOL ${CMAKE_CURRENT_BINARY_DIR}/host/embed_resources)
  add_custom_command(
    OUTPUT ${EGGCATCH_EMBED_TOOL}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/host
    COMMAND ${EGGCATCH_HOST_CXX} -std=c++17 -O1 -o ${EGGCATCH_EMBED_TOOL}
            ${CMAKE_CURRENT_SOURCE_DIR}/tools/embed_resources.cpp -ldeflate
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/embed_resources.cpp
    VERBATIM)
else()
  pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
  add_executable(eggcatch_embed_resources tools/embed_resources.cpp)
  target_link_libraries(eggcatch_embed_resources PRIVATE PkgConfig::LIBDEFLATE)
  set(EGGCATCH_EMBED_TOOL eggcatch_embed_resources)
endif()

file(GLOB EGGCATCH_BITMAPS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/bitmaps/*.bmp)
file(GLOB EGGCATCH_SOUNDS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/sounds/*.wav)
set(EGGCATCH_RESOURCE_ARGS)
foreach(file IN LISTS EGGCATCH_BITMAPS)
  get_filename_component(name ${file} NAME_WE)
  list(APPEND EGGCATCH_RESOURCE_ARGS "#2" ${name} ${file}) # RT_BITMAP
endforeach()
foreach(file IN LISTS EGGCATCH_SOUNDS)
  get_filename_component(name ${file} NAME_WE)
  list(APPEND EGGCATCH_RESOURCE_ARGS WAVE ${name} ${file})
endforeach()
# Icon 101, the window class icon.
set(EGGCATCH_ICON ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon/eggcatch-32.bmp)
list(APPEND EGGCATCH_RESOURCE_ARGS "#3" "#101" ${EGGCATCH_ICON}) # RT_ICON

set(EGGCATCH_RESOURCE_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/embedded_resources.cpp)
add_custom_command(
  OUTPUT ${EGGCATCH_RESOURCE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${EGGCATCH_EMBED_TOOL} ${EGGCATCH_RESOURCE_SOURCE} ${EGGCATCH_RESOURCE_ARGS}
  DEPENDS ${EGGCATCH_EMBED_TOOL} ${EGGCATCH_BITMAPS} ${EGGCATCH_SOUNDS} ${EGGCATCH_ICON}
  COMMENT "Embedding ${CMAKE_CURRENT_SOURCE_DIR}/resources"
  VERBATIM)

# An object library: its registration runs from a static constructor, which a static library would drop.
add_library(eggcatch_resources OBJECT ${EGGCATCH_RESOURCE_SOURCE})
target_link_libraries(eggcatch_resources PUBLIC eggcatch_platform)

function(eggcatch_add_resources target)
  target_link_libraries(${target} PRIVATE eggcatch_resources)
endfunction()
