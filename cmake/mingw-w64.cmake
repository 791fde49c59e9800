# Cross build for 64-bit Windows with mingw-w64's gcc (posix thread model); tests run under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

set(CMAKE_C_COMPILER ${QUADRILLO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUADRILLO_MINGW_PREFIX}-g++-posix)
