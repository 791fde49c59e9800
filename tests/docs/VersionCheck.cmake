# VersionCheck.cmake: the one version number, CMake's project(... VERSION), is the one a reader
# meets everywhere: the newest release in CHANGELOG.md, the zip's and the package's names in the
# README and the documents, and the player's README.txt, which gets it when it is configured.
# cmake -DVERSION=x.y.z -DSOURCE_DIR=<source tree> -P VersionCheck.cmake
foreach(input VERSION SOURCE_DIR)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "${input} is not set")
  endif()
endforeach()
set(problems "")

# Keep a Changelog: "## [Unreleased]" may come first; the first release heading is this version,
# with its date.
file(STRINGS ${SOURCE_DIR}/CHANGELOG.md releases REGEX "^## \\[")
list(FILTER releases EXCLUDE REGEX "^## \\[Unreleased\\]")
if(NOT releases)
  list(APPEND problems "CHANGELOG.md has no release heading")
else()
  list(GET releases 0 newest)
  if(NOT newest MATCHES "^## \\[([^]]*)\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
    list(APPEND problems "CHANGELOG.md: the newest release heading \"${newest}\" is not \"## [x.y.z] - YYYY-MM-DD\"")
  elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    list(APPEND problems "CHANGELOG.md: the newest release is ${CMAKE_MATCH_1}, the build is ${VERSION}")
  endif()
endif()

# Every file name that carries a version, and every "version x.y.z", in every document a reader
# opens.
file(GLOB docs ${SOURCE_DIR}/README.md ${SOURCE_DIR}/docs/*.md ${SOURCE_DIR}/release/README.txt)
string(REPLACE "." "\\." version_pattern "${VERSION}")
set(named 0)
foreach(doc ${docs})
  file(READ ${doc} text)
  string(REGEX MATCHALL "quadrillo-[^ /`]*-win(32|64)\\.zip|quadrillo_[^ /`]*_amd64\\.deb|[Vv]ersion [0-9]+\\.[0-9]+\\.[0-9]+"
    names "${text}")
  foreach(name ${names})
    math(EXPR named "${named} + 1")
    if(NOT name MATCHES "^(quadrillo[-_]|[Vv]ersion )${version_pattern}([-_]|$)")
      list(APPEND problems "${doc}: ${name} is not version ${VERSION}")
    endif()
  endforeach()
endforeach()
if(named EQUAL 0)
  list(APPEND problems "no document names the zip or the package")
endif()

# The player's README is given its version when the build configures it: a number typed into it
# would go stale with the next release.
file(READ ${SOURCE_DIR}/release/README.txt text)
if(NOT text MATCHES "version @PROJECT_VERSION@")
  list(APPEND problems "release/README.txt does not say \"version @PROJECT_VERSION@\"")
endif()
string(REGEX MATCHALL "[0-9]+\\.[0-9]+\\.[0-9]+" typed "${text}")
if(typed)
  list(APPEND problems "release/README.txt names a version of its own: ${typed}")
endif()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "the version is not ${VERSION} everywhere:\n  ${report}")
endif()
message(STATUS "version ${VERSION}: CHANGELOG.md and ${named} names of it in the documents agree")
