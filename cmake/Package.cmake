# Package.cmake: the release zip, quadrillo-<version>-win64.zip, made by cpack (scripts/package):
# one folder holding the game, a README for players and the license, nothing else. Only the "game"
# component goes in, so whatever else the build might install (test tools, libraries) stays out.

# The text files are for a Windows player's editor: written with CRLF line endings, and the
# README gets the version number.
configure_file(${PROJECT_SOURCE_DIR}/release/README.txt ${CMAKE_BINARY_DIR}/release/README.txt
  @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/release/LICENSE @ONLY NEWLINE_STYLE CRLF)

# The zip's whole contents: the game and these files beside it.
set(QUADRILLO_PACKAGE_FILES ${CMAKE_BINARY_DIR}/release/README.txt ${CMAKE_BINARY_DIR}/release/LICENSE)
install(TARGETS quadrillo RUNTIME DESTINATION . COMPONENT game)
install(FILES ${QUADRILLO_PACKAGE_FILES} DESTINATION . COMPONENT game)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quadrillo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quadrillo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quadrillo, the 4 x 4 sliding-tile puzzle for Windows")
set(CPACK_PACKAGE_FILE_NAME quadrillo-${PROJECT_VERSION}-win64)
# The files unpack into a folder named like the zip, so game.qd is saved beside the exe there.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
