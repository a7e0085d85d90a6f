# The program's bitmaps (resources/bitmaps/NAME.bmp, type RT_BITMAP) and sounds (resources/sounds/NAME.wav,
# type "WAVE") compiled into one object library; eggcatch_add_resources(target) links them into a program.
add_executable(eggcatch_embed_resources tools/embed_resources.cpp)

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
if(EXISTS ${EGGCATCH_ICON})
  list(APPEND EGGCATCH_RESOURCE_ARGS "#3" "#101" ${EGGCATCH_ICON}) # RT_ICON
endif()

set(EGGCATCH_RESOURCE_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/embedded_resources.cpp)
add_custom_command(
  OUTPUT ${EGGCATCH_RESOURCE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND eggcatch_embed_resources ${EGGCATCH_RESOURCE_SOURCE} ${EGGCATCH_RESOURCE_ARGS}
  DEPENDS eggcatch_embed_resources ${EGGCATCH_BITMAPS} ${EGGCATCH_SOUNDS} ${EGGCATCH_ICON}
  COMMENT "Embedding ${CMAKE_CURRENT_SOURCE_DIR}/resources"
  VERBATIM)

# An object library: its registration runs from a static constructor, which a static library would drop.
add_library(eggcatch_resources OBJECT ${EGGCATCH_RESOURCE_SOURCE})
target_link_libraries(eggcatch_resources PUBLIC eggcatch_platform)

function(eggcatch_add_resources target)
  target_link_libraries(${target} PRIVATE eggcatch_resources)
endfunction()
