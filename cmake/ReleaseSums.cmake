# ReleaseSums.cmake: writes OUTPUT_DIR/SHA256SUMS, the SHA-256 sum of each release file NAMES
# lists, all of them in OUTPUT_DIR, in the form `sha256sum -c SHA256SUMS` reads there. Included by
# the ReleaseSums.cmake that cmake/Package.cmake writes into the build folder, which sets NAMES and
# OUTPUT_DIR.
#
# Its bytes depend only on the files': one line per file, "<sum>  <name>", lower-case hexadecimal
# and the bare name (a folder would differ between two builds and between the builder's machine and
# the player's), sorted by name as C sort orders them, each line ending in a line feed.
cmake_policy(VERSION 3.25)
if(NOT NAMES)
  message(FATAL_ERROR "ReleaseSums: no release file to sum")
endif()
set(names ${NAMES})
list(SORT names)
set(sums "")
set(previous "")
foreach(name IN LISTS names)
  if(name MATCHES "[/\\\\\n]" OR name STREQUAL previous)
    message(FATAL_ERROR "ReleaseSums: '${name}' is no single file name of its own")
  endif()
  set(previous "${name}")
  if(NOT EXISTS "${OUTPUT_DIR}/${name}" OR IS_DIRECTORY "${OUTPUT_DIR}/${name}")
    message(FATAL_ERROR "ReleaseSums: ${OUTPUT_DIR}/${name} was not made")
  endif()
  file(SHA256 "${OUTPUT_DIR}/${name}" sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
# Written whole, then put in place: a player never finds a SHA256SUMS that lists half the files.
file(WRITE "${OUTPUT_DIR}/SHA256SUMS.tmp" "${sums}")
file(RENAME "${OUTPUT_DIR}/SHA256SUMS.tmp" "${OUTPUT_DIR}/SHA256SUMS")
list(JOIN names ", " listed)
message(STATUS "Made ${OUTPUT_DIR}/SHA256SUMS: ${listed}")
