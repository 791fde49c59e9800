# What both Windows toolchain files share: 64-bit Windows on the mingw-w64 headers and libraries of
# /usr/x86_64-w64-mingw32, its windres and a static runtime.
#
# No CMAKE_CROSSCOMPILING_EMULATOR: CTest runs the Windows binaries through scripts/lib/wine-run
# (cmake/QuadrilloTests.cmake), which sets up the project's Wine prefix and environment that a bare
# wine would not; the shell-script tests need that environment too. An emulator would also let
# CMake run a Windows program at build time (a custom command naming a target, test discovery,
# try_run), and a Wine server started there without a display refuses every window later.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUADRILLO_MINGW_PREFIX x86_64-w64-mingw32)
set(QUADRILLO_MINGW_ROOT /usr/${QUADRILLO_MINGW_PREFIX})
set(CMAKE_RC_COMPILER ${QUADRILLO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH ${QUADRILLO_MINGW_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static runtime: the exe needs no DLL beyond those Windows ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
