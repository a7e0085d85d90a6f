# What `cmake --install` puts under any prefix, and the Debian package CPack makes of it. The layout is the one
# the media-file lookup expects beside the executable (bin/ and share/eggcatch/media/), so an installation can
# be moved as a whole.
set(EGGCATCH_APP_ID org.eggcatch.Eggcatch)
set(EGGCATCH_HOMEPAGE_URL "https://eggcatch.example" CACHE STRING
    "Where the project lives; the AppStream screenshots are its docs/screenshot-*.png")

install(TARGETS eggcatch RUNTIME DESTINATION bin)
install(DIRECTORY media/ DESTINATION share/eggcatch/media)
foreach(size 16 24 32 48 64 128 256)
  install(FILES resources/icon/eggcatch-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME eggcatch.png)
endforeach()
install(FILES dist/${EGGCATCH_APP_ID}.desktop DESTINATION share/applications)
configure_file(dist/${EGGCATCH_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${EGGCATCH_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${EGGCATCH_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES dist/eggcatch.6 DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eggcatch)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D pocket LCD game console: a wolf with a basket catches eggs")
set(CPACK_PACKAGE_DESCRIPTION
    "A three-dimensional model of a pocket LCD game console that plays like the real thing: Game A and Game B, "
    "three levels, a clock with an alarm, menus with help, credits and high scores.")
set(CPACK_PACKAGE_CONTACT "Eggcatch!3D maintainers <maintainers@eggcatch.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${EGGCATCH_HOMEPAGE_URL})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the OpenGL and EGL libraries at run time, where dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
