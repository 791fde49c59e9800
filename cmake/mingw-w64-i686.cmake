# Cross build for 32-bit Windows with mingw-w64's gcc (posix thread model), the same flags and
# runtime as the 64-bit one (cmake/mingw-w64.cmake); tests run under Wine's 32-bit loader.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(QUADRILLO_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

set(CMAKE_C_COMPILER ${QUADRILLO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUADRILLO_MINGW_PREFIX}-g++-posix)
