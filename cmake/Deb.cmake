# Deb.cmake: the Debian package, quadrillo_<version>_amd64.deb, made by the release_deb target
# (scripts/package) beside the release zip: the game under /usr/lib/quadrillo, the launcher as
# /usr/games/quadrillo, its menu entry and icons, its AppStream metadata for software centres, the
# copyright, change log and manual page.
# Included by cmake/Package.cmake.
find_program(QUADRILLO_DPKG_DEB_PROGRAM dpkg-deb)
find_program(QUADRILLO_GZIP_PROGRAM gzip)
find_program(QUADRILLO_DEB_PYTHON python3)
find_program(QUADRILLO_GIT_PROGRAM git)
set(QUADRILLO_RELEASE_DEB_SCRIPT ${CMAKE_BINARY_DIR}/ReleaseDeb.cmake)
file(CONFIGURE OUTPUT ${QUADRILLO_RELEASE_DEB_SCRIPT}.in @ONLY CONTENT [[
# Made by cmake/Deb.cmake: cmake [-DOUTPUT_DIR=<folder>] -P ReleaseDeb.cmake makes the Debian
# package of this build (in the build folder unless OUTPUT_DIR is given).
set(SOURCE_DIR "@PROJECT_SOURCE_DIR@")
set(EXE "$<TARGET_FILE:quadrillo>")
set(VERSION "@PROJECT_VERSION@")
set(DPKG_DEB "@QUADRILLO_DPKG_DEB_PROGRAM@")
set(GZIP "@QUADRILLO_GZIP_PROGRAM@")
set(PYTHON "@QUADRILLO_DEB_PYTHON@")
set(GIT "@QUADRILLO_GIT_PROGRAM@")
if(NOT DEFINED OUTPUT_DIR)
  set(OUTPUT_DIR "@CMAKE_BINARY_DIR@")
endif()
include("@PROJECT_SOURCE_DIR@/cmake/ReleaseDeb.cmake")
]])
# The exe's path is known only once the build is generated.
file(GENERATE OUTPUT ${QUADRILLO_RELEASE_DEB_SCRIPT} INPUT ${QUADRILLO_RELEASE_DEB_SCRIPT}.in)

add_custom_target(release_deb
  COMMAND ${CMAKE_COMMAND} -P ${QUADRILLO_RELEASE_DEB_SCRIPT}
  COMMENT "Making quadrillo_${PROJECT_VERSION}_amd64.deb"
  VERBATIM)
add_dependencies(release_deb quadrillo)
quadrillo_release_file(release_deb quadrillo_${PROJECT_VERSION}_amd64.deb)
