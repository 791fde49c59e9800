# Package.cmake: the release zip, quadrillo-<version>-win64.zip, made by the release_zip target
# (scripts/package): one folder holding the game, a README for players and the license, nothing
# else. Only the "game" component goes in, so whatever else the build might install (test tools,
# libraries) stays out. Beside it, cmake/Deb.cmake's Debian package, and SHA256SUMS for both.

# quadrillo_release_file(TARGET NAME): TARGET makes the release file NAME in the build folder;
# the release_sums target sums it into SHA256SUMS there with the others.
function(quadrillo_release_file target name)
  set_property(GLOBAL APPEND PROPERTY QUADRILLO_RELEASE_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY QUADRILLO_RELEASE_NAMES ${name})
endfunction()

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
quadrillo_release_file(release_zip quadrillo-${PROJECT_VERSION}-win64.zip)
include(${CMAKE_CURRENT_LIST_DIR}/Deb.cmake)

# SHA256SUMS: how a player checks a download. Made by cmake/ReleaseSums.cmake after every release
# file above, from their bytes alone, so two builds of one commit give the same SHA256SUMS too.
get_property(QUADRILLO_RELEASE_NAMES GLOBAL PROPERTY QUADRILLO_RELEASE_NAMES)
get_property(QUADRILLO_RELEASE_TARGETS GLOBAL PROPERTY QUADRILLO_RELEASE_TARGETS)
set(QUADRILLO_RELEASE_SUMS_SCRIPT ${CMAKE_BINARY_DIR}/ReleaseSums.cmake)
file(CONFIGURE OUTPUT ${QUADRILLO_RELEASE_SUMS_SCRIPT} @ONLY CONTENT [[
# Made by cmake/Package.cmake: cmake [-DOUTPUT_DIR=<folder>] -P ReleaseSums.cmake writes SHA256SUMS
# for this build's release files, which must be in that folder (the build folder unless given).
set(NAMES "@QUADRILLO_RELEASE_NAMES@")
if(NOT DEFINED OUTPUT_DIR)
  set(OUTPUT_DIR "@CMAKE_BINARY_DIR@")
endif()
include("@PROJECT_SOURCE_DIR@/cmake/ReleaseSums.cmake")
]])
add_custom_target(release_sums
  COMMAND ${CMAKE_COMMAND} -P ${QUADRILLO_RELEASE_SUMS_SCRIPT}
  COMMENT "Making SHA256SUMS"
  VERBATIM)
add_dependencies(release_sums ${QUADRILLO_RELEASE_TARGETS})
