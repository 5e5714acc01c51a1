# What `cmake --install` puts under the prefix, and the Debian package `cpack` makes of it: the
# game, its desktop entry, its icons (drawn by draw_icon at the usual sizes) and its AppStream
# metadata. The game has no data files of its own; its one font comes from fonts-dejavu-core.
include(GNUInstallDirs)
set(DIGDANCE_APP_ID org.digdance.DigDance)
set(DIGDANCE_ICON_SIZES 16 24 32 48 64 128 256 512)

add_executable(draw_icon ${CMAKE_CURRENT_LIST_DIR}/draw_icon.cpp)
target_link_libraries(draw_icon PRIVATE PkgConfig::STB)
digdance_warnings(draw_icon)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files "")
foreach(size ${DIGDANCE_ICON_SIZES})
  list(APPEND icon_files ${icon_dir}/${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
  COMMAND draw_icon ${icon_dir} ${DIGDANCE_ICON_SIZES}
  DEPENDS draw_icon
  COMMENT "Drawing the icons")
add_custom_target(icons ALL DEPENDS ${icon_files})

configure_file(${CMAKE_CURRENT_LIST_DIR}/${DIGDANCE_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${DIGDANCE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS digdance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${DIGDANCE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${DIGDANCE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${DIGDANCE_ICON_SIZES})
  install(FILES ${icon_dir}/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${DIGDANCE_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME digdance)
set(CPACK_PACKAGE_VENDOR "The Dig Dance developers")
set(CPACK_PACKAGE_CONTACT "The Dig Dance developers <digdance@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-screen 3D runner: dig the dancer's shadow out of each wall")
set(CPACK_PACKAGE_DESCRIPTION "A dancing character freezes in a pose as each wall approaches; drag a finger or the mouse over the wall to dig a hole along the pose's shadow before it arrives.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries it links are found by dpkg-shlibdeps. The font is read from its file, and OpenGL
# (through libepoxy) and SDL_mixer are loaded at run time, so none of them shows up among the
# linked libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
