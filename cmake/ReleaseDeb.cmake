# ReleaseDeb.cmake: makes OUTPUT_DIR/quadrillo_VERSION_amd64.deb with dpkg-deb from the built EXE
# and the files under SOURCE_DIR/release. Included by the ReleaseDeb.cmake that cmake/Deb.cmake
# writes into the build folder, which sets SOURCE_DIR, EXE, VERSION, DPKG_DEB, GZIP, PYTHON, GIT
# and OUTPUT_DIR.
#
# What would differ between two builds, and how it is held fixed:
# - times: every staged file and folder gets SOURCE_DATE_EPOCH (from the environment, or else the
#   time of the source tree's last commit), which dpkg-deb also writes into the ar headers;
# - owners and modes: root:root from dpkg-deb --root-owner-group, and modes set here, whatever
#   the umask;
# - order: dpkg-deb sorts the members of its tar archives;
# - compressed texts: gzip -n leaves out the name and time.
cmake_policy(VERSION 3.25)
foreach(tool DPKG_DEB GZIP PYTHON)
  if(NOT ${tool})
    message(FATAL_ERROR "ReleaseDeb: no ${tool} program was found when the build was configured")
  endif()
endforeach()

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "" AND GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(epoch "")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "ReleaseDeb: ${SOURCE_DIR} is no git checkout with a commit: set "
    "SOURCE_DATE_EPOCH to the time of its sources (seconds since 1970)")
endif()

set(name "quadrillo_${VERSION}_amd64")
set(stage "${OUTPUT_DIR}/${name}-stage")
set(deb_file "${OUTPUT_DIR}/${name}.deb")
set(release "${SOURCE_DIR}/release")
file(REMOVE_RECURSE "${stage}")
file(REMOVE "${deb_file}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ReleaseDeb: ${what} failed (${status})")
  endif()
endfunction()

# stage_file(SOURCE DESTINATION): copies SOURCE to stage/DESTINATION.
function(stage_file source destination)
  get_filename_component(dir "${stage}/${destination}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${source}" "${stage}/${destination}" RESULT status)
  if(status)
    message(FATAL_ERROR "ReleaseDeb: copying ${source}: ${status}")
  endif()
endfunction()

# A text from release/ with the version filled in, compressed as Debian keeps its documents.
function(stage_gzipped source destination)
  configure_file("${source}" "${stage}.tmp/${destination}" @ONLY)
  get_filename_component(dir "${stage}/${destination}.gz" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND "${GZIP}" -9nc "${stage}.tmp/${destination}"
    OUTPUT_FILE "${stage}/${destination}.gz" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ReleaseDeb: gzip ${source} failed (${status})")
  endif()
endfunction()

# The change log names the version it was made for: a version raised without a new entry there
# would ship a package whose documents tell of another release.
file(STRINGS "${release}/debian/changelog" first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^quadrillo \\(${VERSION}\\) ")
  message(FATAL_ERROR "ReleaseDeb: release/debian/changelog begins with '${first_line}', "
    "not with an entry for ${VERSION}")
endif()

# The software centres' metadata names its releases too: the newest must be this one.
set(metainfo_id org.example.quadrillo)
set(metainfo "${release}/debian/${metainfo_id}.metainfo.xml")
file(READ "${metainfo}" metainfo_text)
if(NOT metainfo_text MATCHES "<release version=\"([^\"]*)\"")
  message(FATAL_ERROR "ReleaseDeb: ${metainfo} names no release")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "ReleaseDeb: the newest release in ${metainfo} is ${CMAKE_MATCH_1}, "
    "not ${VERSION}")
endif()

stage_file("${EXE}" usr/lib/quadrillo/quadrillo.exe)
stage_file("${release}/quadrillo" usr/games/quadrillo)
stage_file("${release}/debian/quadrillo.desktop" usr/share/applications/quadrillo.desktop)
stage_file("${metainfo}" usr/share/metainfo/${metainfo_id}.metainfo.xml)
foreach(size 48 256)
  set(png "${stage}/usr/share/icons/hicolor/${size}x${size}/apps/quadrillo.png")
  get_filename_component(dir "${png}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  run("the ${size} px icon" "${PYTHON}" "${SOURCE_DIR}/scripts/lib/ico-png"
    "${SOURCE_DIR}/res/quadrillo.ico" ${size} "${png}")
endforeach()
stage_gzipped("${release}/debian/changelog" usr/share/doc/quadrillo/changelog)
stage_gzipped("${release}/debian/quadrillo.6" usr/share/man/man6/quadrillo.6)

# The copyright file in Debian's machine-readable form, its holder and license text from LICENSE
# (MIT, which Debian calls Expat), so the two never disagree. The AppStream metadata is CC0, as its
# metadata_license says, so that software centres may copy it into their catalogues freely.
file(STRINGS "${SOURCE_DIR}/LICENSE" license_lines)
set(holder "")
set(license_text "")
set(in_text FALSE)
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(holder "${CMAKE_MATCH_1}")
    set(in_text TRUE)
  elseif(in_text)
    if(line STREQUAL "")
      string(APPEND license_text " .\n")
    else()
      string(APPEND license_text " ${line}\n")
    endif()
  endif()
endforeach()
if(holder STREQUAL "" OR NOT license_lines MATCHES "^MIT License")
  message(FATAL_ERROR "ReleaseDeb: LICENSE is not the MIT license with a Copyright (c) line")
endif()
string(REGEX REPLACE "^ \\.\n" "" license_text "${license_text}")
file(WRITE "${stage}/usr/share/doc/quadrillo/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quadrillo

Files: *
Copyright: ${holder}
License: Expat

Files: release/debian/${metainfo_id}.metainfo.xml
Copyright: ${holder}
License: CC0-1.0

License: Expat
${license_text}
License: CC0-1.0
 On Debian systems, the complete text of the CC0 1.0 Universal license can be
 found in /usr/share/common-licenses/CC0-1.0.
")

# Installed-Size, in KiB, counted as dpkg-gencontrol does: each file rounded up, one per folder.
file(GLOB_RECURSE files LIST_DIRECTORIES true "${stage}/*")
set(kib 0)
foreach(f IN LISTS files)
  if(IS_DIRECTORY "${f}")
    math(EXPR kib "${kib} + 1")
  else()
    file(SIZE "${f}" size)
    math(EXPR kib "${kib} + (${size} + 1023) / 1024")
  endif()
endforeach()
# The checksums dpkg --verify and debsums compare the installed files with.
file(GLOB_RECURSE files RELATIVE "${stage}" LIST_DIRECTORIES false "${stage}/*")
list(SORT files)
set(md5sums "")
foreach(f IN LISTS files)
  file(MD5 "${stage}/${f}" md5)
  string(APPEND md5sums "${md5}  ${f}\n")
endforeach()
file(READ "${release}/debian/control" control)
string(REPLACE "@VERSION@" "${VERSION}" control "${control}")
string(REPLACE "@INSTALLED_SIZE@" "${kib}" control "${control}")
file(WRITE "${stage}/DEBIAN/control" "${control}")
file(WRITE "${stage}/DEBIAN/md5sums" "${md5sums}")

# Modes and times of every entry, DEBIAN's included.
# Folders 755, files 644 but the launcher 755 (Wine needs no execute bit on the exe).
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${stage}/*")
file(GLOB_RECURSE files LIST_DIRECTORIES false "${stage}/*")
run("setting the modes" chmod 755 "${stage}" ${entries})
run("setting the modes" chmod 644 ${files})
run("making the launcher executable" chmod 755 "${stage}/usr/games/quadrillo")
run("setting the times" touch -h -d "@${epoch}" ${entries})
file(REMOVE_RECURSE "${stage}.tmp")

run("dpkg-deb" "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${epoch}"
  "${DPKG_DEB}" --root-owner-group -Zxz --build "${stage}" "${deb_file}")
file(REMOVE_RECURSE "${stage}")
message(STATUS "Made ${deb_file}")
