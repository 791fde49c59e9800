# What the Windows toolchain files share: Windows on the mingw-w64 headers and libraries of
# /usr/<prefix>, its windres and a static runtime. The prefix is x86_64-w64-mingw32 (64-bit) unless
# the including file set QUADRILLO_MINGW_PREFIX and CMAKE_SYSTEM_PROCESSOR first
# (cmake/mingw-w64-i686.cmake: 32-bit).
#
# No CMAKE_CROSSCOMPILING_EMULATOR: CTest runs the Windows binaries through scripts/lib/wine-run
# (cmake/QuadrilloTests.cmake), which sets up the project's Wine prefix and environment that a bare
# wine would not; the shell-script tests need that environment too. An emulator would also let
# CMake run a Windows program at build time (a custom command naming a target, test discovery,
# try_run), and a Wine server started there without a display refuses every window later.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT DEFINED QUADRILLO_MINGW_PREFIX)
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(QUADRILLO_MINGW_PREFIX x86_64-w64-mingw32)
endif()
set(QUADRILLO_MINGW_ROOT /usr/${QUADRILLO_MINGW_PREFIX})
set(CMAKE_RC_COMPILER ${QUADRILLO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH ${QUADRILLO_MINGW_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static runtime: the exe needs no DLL beyond those Windows ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
