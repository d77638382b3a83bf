# Installing the game where a desktop expects it, and its Debian package (cpack -G DEB): the program
# in bin/, its content files in share/busgame/data (where it looks first, beside its own folder),
# a menu entry and an icon.
include(GNUInstallDirs)

install(TARGETS busgame RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/busgame/data)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/busgame.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon is the game's own picture of the bus: a frame of the sandbox, cut to a square.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/busgame.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME busgame)
set(CPACK_PACKAGE_VENDOR "The busgame developers")
set(CPACK_PACKAGE_CONTACT "busgame developers <busgame@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3-D bus driving game: serve the stops of a town against the clock")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the program links (dpkg-shlibdeps); the font, the software GL
# driver and the sound are files it opens at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1, libgl1-mesa-dri")
include(CPack)
