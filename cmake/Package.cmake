# Package.cmake: the release zip, quadrillo-<version>-win64.zip, made by the release_zip target
# (scripts/package): one folder holding the game, a README for players and the license, nothing
# else. Only the "game" component goes in, so whatever else the build might install (test tools,
# libraries) stays out.

# The text files are for a Windows player's editor: written with CRLF line endings, and the
# README gets the version number.
configure_file(${PROJECT_SOURCE_DIR}/release/README.txt ${CMAKE_BINARY_DIR}/release/README.txt
  @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/release/LICENSE @ONLY NEWLINE_STYLE CRLF)

# The zip's whole contents: the game and these files beside it.
set(QUADRILLO_PACKAGE_FILES ${CMAKE_BINARY_DIR}/release/README.txt ${CMAKE_BINARY_DIR}/release/LICENSE)
install(TARGETS quadrillo RUNTIME DESTINATION . COMPONENT game)
install(FILES ${QUADRILLO_PACKAGE_FILES} DESTINATION . COMPONENT game)

# How it is zipped: cmake/ReleaseZip.cmake, with fixed file times and order, so that two builds of
# one commit give the same bytes. The files unpack into a folder named like the zip, so game.qd is
# saved beside the exe there.
find_program(QUADRILLO_ZIP_PROGRAM zip)
find_program(QUADRILLO_TOUCH_PROGRAM touch)
set(QUADRILLO_RELEASE_ZIP_SCRIPT ${CMAKE_BINARY_DIR}/ReleaseZip.cmake)
file(CONFIGURE OUTPUT ${QUADRILLO_RELEASE_ZIP_SCRIPT} @ONLY CONTENT [[
# Made by cmake/Package.cmake: cmake [-DOUTPUT_DIR=<folder>] -P ReleaseZip.cmake makes the release
# zip of this build (in the build folder unless OUTPUT_DIR is given).
set(BUILD_DIR "@CMAKE_BINARY_DIR@")
set(NAME "quadrillo-@PROJECT_VERSION@-win64")
set(COMPONENT game)
set(FILE_TIME "1980-01-01 00:00:00")
set(ZIP "@QUADRILLO_ZIP_PROGRAM@")
set(TOUCH "@QUADRILLO_TOUCH_PROGRAM@")
if(NOT DEFINED OUTPUT_DIR)
  set(OUTPUT_DIR "${BUILD_DIR}")
endif()
include("@PROJECT_SOURCE_DIR@/cmake/ReleaseZip.cmake")
]])

add_custom_target(release_zip
  COMMAND ${CMAKE_COMMAND} -P ${QUADRILLO_RELEASE_ZIP_SCRIPT}
  COMMENT "Making quadrillo-${PROJECT_VERSION}-win64.zip"
  VERBATIM)
add_dependencies(release_zip quadrillo)
include(${CMAKE_CURRENT_LIST_DIR}/Deb.cmake)
