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

# quadrillo_release_script(NAME VARIABLE TARGET COMMENT ABOUT [VAR VALUE]...): the release target
# TARGET, which runs NAME.cmake in the build folder, the script this writes there (its path in
# VARIABLE): it sets each VAR to its VALUE (a list, or a generator expression, if need be) and
# OUTPUT_DIR to the build folder unless it is given, then includes cmake/NAME.cmake, which does the
# work. ABOUT says what the script does, COMMENT what the build prints while it runs. The script is
# written once the build is generated, when a generator expression's value is known.
function(quadrillo_release_script name variable target comment about)
  file(RELATIVE_PATH maker ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
  set(script ${CMAKE_BINARY_DIR}/${name}.cmake)
  set(content "# Made by ${maker}: cmake [-DOUTPUT_DIR=<folder>] -P ${name}.cmake\n")
  string(APPEND content "# ${about} (in the build folder unless OUTPUT_DIR is given).\n")
  math(EXPR odd "${ARGC} % 2")
  if(odd EQUAL 0)
    message(FATAL_ERROR "quadrillo_release_script(${name}): a VAR without its VALUE")
  endif()
  # ARGV, not ARGN: a value that is a list stays one value.
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 5 ${last} 2)
    math(EXPR v "${i} + 1")
    string(APPEND content "set(${ARGV${i}} \"${ARGV${v}}\")\n")
  endforeach()
  string(APPEND content "if(NOT DEFINED OUTPUT_DIR)\n  set(OUTPUT_DIR \"${CMAKE_BINARY_DIR}\")\nendif()\n")
  string(APPEND content "include(\"${PROJECT_SOURCE_DIR}/cmake/${name}.cmake\")\n")
  file(GENERATE OUTPUT ${script} CONTENT "${content}")
  add_custom_target(${target}
    COMMAND ${CMAKE_COMMAND} -P ${script}
    COMMENT "${comment}"
    VERBATIM)
  set(${variable} ${script} PARENT_SCOPE)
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
quadrillo_release_script(ReleaseZip QUADRILLO_RELEASE_ZIP_SCRIPT release_zip
  "Making quadrillo-${PROJECT_VERSION}-win64.zip" "Makes the release zip of this build"
  BUILD_DIR "${CMAKE_BINARY_DIR}"
  NAME "quadrillo-${PROJECT_VERSION}-win64"
  COMPONENT "game"
  FILE_TIME "1980-01-01 00:00:00"
  ZIP "${QUADRILLO_ZIP_PROGRAM}"
  TOUCH "${QUADRILLO_TOUCH_PROGRAM}")
add_dependencies(release_zip quadrillo)
quadrillo_release_file(release_zip quadrillo-${PROJECT_VERSION}-win64.zip)
include(${CMAKE_CURRENT_LIST_DIR}/Deb.cmake)

# SHA256SUMS: how a player checks a download. Made by cmake/ReleaseSums.cmake after every release
# file above, from their bytes alone, so two builds of one commit give the same SHA256SUMS too.
get_property(QUADRILLO_RELEASE_NAMES GLOBAL PROPERTY QUADRILLO_RELEASE_NAMES)
get_property(QUADRILLO_RELEASE_TARGETS GLOBAL PROPERTY QUADRILLO_RELEASE_TARGETS)
quadrillo_release_script(ReleaseSums QUADRILLO_RELEASE_SUMS_SCRIPT release_sums "Making SHA256SUMS"
  "Writes SHA256SUMS for this build's release files, which must be in that folder"
  NAMES "${QUADRILLO_RELEASE_NAMES}")
add_dependencies(release_sums ${QUADRILLO_RELEASE_TARGETS})
