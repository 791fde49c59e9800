# Deb.cmake: the Debian package, quadrillo_<version>_amd64.deb, made by the release_deb target
# (scripts/package) beside the release zip: the game under /usr/lib/quadrillo, the launcher as
# /usr/games/quadrillo, its menu entry and icons, its AppStream metadata for software centres, the
# copyright, change log and manual page.
# Included by cmake/Package.cmake.
find_program(QUADRILLO_DPKG_DEB_PROGRAM dpkg-deb)
find_program(QUADRILLO_GZIP_PROGRAM gzip)
find_program(QUADRILLO_DEB_PYTHON python3)
find_program(QUADRILLO_GIT_PROGRAM git)
# The exe's path is known only once the build is generated.
quadrillo_release_script(ReleaseDeb QUADRILLO_RELEASE_DEB_SCRIPT release_deb
  "Making quadrillo_${PROJECT_VERSION}_amd64.deb" "Makes the Debian package of this build"
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  EXE "$<TARGET_FILE:quadrillo>"
  VERSION "${PROJECT_VERSION}"
  DPKG_DEB "${QUADRILLO_DPKG_DEB_PROGRAM}"
  GZIP "${QUADRILLO_GZIP_PROGRAM}"
  PYTHON "${QUADRILLO_DEB_PYTHON}"
  GIT "${QUADRILLO_GIT_PROGRAM}")
add_dependencies(release_deb quadrillo)
quadrillo_release_file(release_deb quadrillo_${PROJECT_VERSION}_amd64.deb)
