# ExeHeaderCheck.cmake: the exe's header claims the oldest Windows it runs on, the one value the
# build sets for its BITS (QUADRILLO_WINDOWS_VERSION). README.md, the player's README.txt and the
# contributors' document name the oldest Windows of both builds, the 32-bit and the 64-bit one,
# with the values the build sets for each (VERSION_32, VERSION_64). Its import tables name
# KERNEL32, USER32, GDI32 and msvcrt alone, and none of the functions that the exe looks up at run
# time because older Windows lack them (importing one would keep the exe from starting there at
# all).
# cmake -DOBJDUMP=... -DEXE=quadrillo.exe -DBITS=32|64 -DVERSION=major.minor
#   -DVERSION_32=major.minor -DVERSION_64=major.minor -DREADME=README.md
#   -DREADME_TXT=release/README.txt -DDOCS=docs/development.md -P ExeHeaderCheck.cmake
foreach(input OBJDUMP EXE BITS VERSION VERSION_32 VERSION_64 README README_TXT DOCS)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "${input} is not set")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE header RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed: ${failed}")
endif()

# The PE optional header's four version fields, as objdump prints them.
foreach(field MajorOSystemVersion MinorOSystemVersion MajorSubsystemVersion MinorSubsystemVersion)
  if(NOT header MATCHES "\n${field}[ \t]+([0-9]+)")
    message(FATAL_ERROR "no ${field} in the header of ${EXE}")
  endif()
  set(${field} ${CMAKE_MATCH_1})
endforeach()
set(os "${MajorOSystemVersion}.${MinorOSystemVersion}")
set(subsystem "${MajorSubsystemVersion}.${MinorSubsystemVersion}")
if(NOT os STREQUAL VERSION OR NOT subsystem STREQUAL VERSION OR NOT VERSION STREQUAL VERSION_${BITS})
  message(FATAL_ERROR "header: OS version ${os}, subsystem version ${subsystem}; the ${BITS}-bit build "
    "says ${VERSION} (${VERSION_${BITS}})")
endif()
# The header's kind is the build's: a 32-bit exe has a PE32 optional header, a 64-bit one PE32+
# (its magic number, which binutils' objdump and llvm-objdump both print).
set(magic_32 010b)
set(magic_64 020b)
if(NOT header MATCHES "\nMagic[ \t]+([0-9a-f]+)")
  message(FATAL_ERROR "no Magic in the header of ${EXE}")
endif()
set(magic ${CMAKE_MATCH_1})
if(NOT magic STREQUAL magic_${BITS})
  message(FATAL_ERROR "${EXE}: optional header magic ${magic}; a ${BITS}-bit build makes ${magic_${BITS}}")
endif()

# The libraries and functions the import tables name, as binutils' objdump (a tab first) and
# llvm-objdump (spaces first) print them: each line that MATCH finds, with what PREFIX finds at its
# start taken off.
function(header_lines out match prefix)
  string(REGEX MATCHALL "${match}" lines "${header}")
  set(found "")
  foreach(line ${lines})
    string(REGEX REPLACE "${prefix}" "" item "${line}")
    list(APPEND found ${item})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

header_lines(libraries "\n[ \t]*DLL Name: [^\n]+" "^\n[ \t]*DLL Name: ")
string(TOLOWER "${libraries}" libraries)
list(REMOVE_DUPLICATES libraries)
list(SORT libraries)
set(system_libraries gdi32.dll kernel32.dll msvcrt.dll user32.dll)
if(NOT libraries STREQUAL system_libraries)
  message(FATAL_ERROR "${EXE} imports from ${libraries}; expected exactly ${system_libraries}")
endif()

# Member lines of the import tables: the hint and the name, after a tab, the address and a tab
# (binutils) or after spaces alone (llvm).
header_lines(functions "\n(\t[0-9a-f]+\t)? +[0-9]+ +[A-Za-z_][A-Za-z0-9_@]*" ".* ")
list(FIND functions CloseHandle seen)
if(seen EQUAL -1)
  message(FATAL_ERROR "no imported function read from ${OBJDUMP} -p ${EXE}: has its format changed?")
endif()
foreach(late SetDefaultDllDirectories SetDllDirectoryW AddDllDirectory)
  list(FIND functions ${late} at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${EXE} imports ${late}: it is looked up at run time, older Windows lack it")
  endif()
endforeach()

# The Windows each version number stands for, in the 32-bit and in the 64-bit editions (5.2 is XP's
# x64 edition for x86-64; for the i386 it is a server).
set(name_32_5.1 "Windows XP")
set(name_64_5.2 "Windows XP Professional x64 Edition")
foreach(bits 32 64)
  set(name_${bits}_6.0 "Windows Vista")
  set(name_${bits}_6.1 "Windows 7")
  set(name_${bits}_6.2 "Windows 8")
  set(name_${bits}_6.3 "Windows 8.1")
  set(name_${bits}_10.0 "Windows 10")
endforeach()
set(problems "")
set(expected_lines "")
foreach(bits 32 64)
  if(NOT DEFINED name_${bits}_${VERSION_${bits}})
    message(FATAL_ERROR "no ${bits}-bit Windows known for version ${VERSION_${bits}}")
  endif()
  set(expected_${bits}
    "Oldest Windows (${bits}-bit build): ${name_${bits}_${VERSION_${bits}}} (version ${VERSION_${bits}})")
  list(APPEND expected_lines "\"${expected_${bits}}\"")
endforeach()
list(JOIN expected_lines " and " expected_lines)
foreach(doc README README_TXT DOCS)
  file(READ ${${doc}} text)
  # One claim for each build, the right one (a sentence may go on after it), and no other: a
  # second could contradict it.
  string(REGEX MATCHALL "Oldest Windows[^\r\n]*" claims "${text}")
  list(LENGTH claims count)
  set(right 0)
  foreach(bits 32 64)
    foreach(claim IN LISTS claims)
      string(FIND "${claim}" "${expected_${bits}}" at)
      if(at EQUAL 0)
        math(EXPR right "${right} + 1")
        break()
      endif()
    endforeach()
  endforeach()
  if(NOT count EQUAL 2 OR NOT right EQUAL 2)
    list(APPEND problems "${${doc}} has ${count} \"Oldest Windows\" lines (${claims}); expected two, ${expected_lines}")
  endif()
endforeach()
# What a player reads names no later Windows as the one it needs ("runs on Windows 10 and 11"
# said so once); the contributors' document may name later ones for the features it explains.
foreach(doc README README_TXT)
  file(READ ${${doc}} text)
  string(REGEX MATCHALL "Windows (Vista|7|8|8\\.1|10|11)([^0-9.]|$)" later "${text}")
  if(later)
    list(APPEND problems "${${doc}} names another Windows: ${later}")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "the oldest Windows is not named alike:\n  ${report}")
endif()
list(LENGTH functions imported)
message(STATUS "${EXE}: optional header magic ${magic}, OS and subsystem version ${VERSION}, ${name_${BITS}_${VERSION}}, "
  "as the READMEs and ${DOCS} say for the ${BITS}-bit build; "
  "${imported} functions imported from ${libraries}")
