# One CTest entry per test binary. Cross-built binaries run through the emulator (Wine) with the
# build tree's own prefix; no binary is run at build time, since a Wine server started without a
# display would refuse every window for the rest of the suite.
function(quadrillo_add_test name target)
  add_test(NAME ${name} COMMAND ${target} ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEARCH=win64;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=\;winemenubuilder.exe=d")
  endif()
endfunction()
