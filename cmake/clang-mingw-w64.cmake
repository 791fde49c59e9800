# Cross build for 64-bit Windows with clang, on the same mingw-w64 headers, libraries, windres and
# linker as the gcc build (cmake/mingw-w64.cmake), and with its libstdc++: a second compiler's view
# of the same code. Tests run under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${QUADRILLO_MINGW_PREFIX})
set(CMAKE_CXX_COMPILER_TARGET ${QUADRILLO_MINGW_PREFIX})
# Without a sysroot clang would search the host's /usr/include as well.
set(CMAKE_SYSROOT ${QUADRILLO_MINGW_ROOT})

# libstdc++ and libgcc from the posix-threads gcc, the folder that gcc itself links from (Debian
# also ships a win32-threads one beside it, which clang could pick on its own).
execute_process(
  COMMAND ${QUADRILLO_MINGW_PREFIX}-g++-posix -print-libgcc-file-name
  OUTPUT_VARIABLE QUADRILLO_LIBGCC
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE QUADRILLO_LIBGCC_STATUS)
if(NOT QUADRILLO_LIBGCC_STATUS EQUAL 0 OR NOT EXISTS "${QUADRILLO_LIBGCC}")
  message(FATAL_ERROR "${QUADRILLO_MINGW_PREFIX}-g++-posix did not name its libgcc")
endif()
get_filename_component(QUADRILLO_GCC_DIR ${QUADRILLO_LIBGCC} DIRECTORY)
set(QUADRILLO_LIBSTDCXX_INCLUDE ${QUADRILLO_GCC_DIR}/include/c++)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
  ${QUADRILLO_LIBSTDCXX_INCLUDE}
  ${QUADRILLO_LIBSTDCXX_INCLUDE}/${QUADRILLO_MINGW_PREFIX}
  ${QUADRILLO_LIBSTDCXX_INCLUDE}/backward)

# lld in its MinGW mode: the binutils linker warns about every typeinfo that clang's objects and
# gcc's libstdc++ both define in sections of different sizes (the test programs, which use
# exceptions, have many). -pthread puts the winpthreads library into the group of runtime
# libraries: the posix libstdc++ and libgcc_eh need it, and a plain -lpthread would come before
# them.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fuse-ld=lld -L${QUADRILLO_GCC_DIR} -pthread")
