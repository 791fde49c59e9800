# ExeHeaderCheck.cmake: the exe's header claims the oldest Windows it runs on, and README.md, the
# player's README.txt and the contributors' document name that same Windows; all must equal the
# one value the build sets (QUADRILLO_WINDOWS_VERSION). Its import tables name KERNEL32, USER32,
# GDI32 and msvcrt alone, and none of the functions that the exe looks up at run time because older
# Windows lack them (importing one would keep the exe from starting there at all).
# cmake -DOBJDUMP=... -DEXE=quadrillo.exe -DVERSION=major.minor -DREADME=README.md
#   -DREADME_TXT=release/README.txt -DDOCS=docs/development.md -P ExeHeaderCheck.cmake
foreach(input OBJDUMP EXE VERSION README README_TXT DOCS)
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
if(NOT os STREQUAL VERSION OR NOT subsystem STREQUAL VERSION)
  message(FATAL_ERROR "header: OS version ${os}, subsystem version ${subsystem}; the build says ${VERSION}")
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

# The Windows each version number stands for (the 64-bit editions: the exe is x86-64).
set(name_5.2 "Windows XP Professional x64 Edition")
set(name_6.0 "Windows Vista")
set(name_6.1 "Windows 7")
set(name_6.2 "Windows 8")
set(name_6.3 "Windows 8.1")
set(name_10.0 "Windows 10")
if(NOT DEFINED name_${VERSION})
  message(FATAL_ERROR "no Windows known for version ${VERSION}")
endif()
set(expected "Oldest Windows: ${name_${VERSION}} (version ${VERSION})")
set(problems "")
foreach(doc README README_TXT DOCS)
  file(READ ${${doc}} text)
  # One claim, the right one (a sentence may go on after it): a second could contradict it.
  string(REGEX MATCHALL "Oldest Windows: [^\r\n]*" claims "${text}")
  list(LENGTH claims count)
  string(FIND "${claims}" "${expected}" at)
  if(NOT count EQUAL 1 OR NOT at EQUAL 0)
    list(APPEND problems "${${doc}} has ${count} \"Oldest Windows:\" lines (${claims}); expected one, \"${expected}\"")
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
message(STATUS "${EXE}: OS and subsystem version ${VERSION}, ${name_${VERSION}}, as the READMEs and ${DOCS} say; "
  "${imported} functions imported from ${libraries}")
