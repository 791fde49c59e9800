# One CTest entry per test binary. Cross-built binaries run under Wine through scripts/lib/wine-run,
# which holds the whole Wine environment, with the build tree's own prefix; no binary is run at
# build time, since a Wine server started without a display would refuse every window for the rest
# of the suite.
if(CMAKE_CROSSCOMPILING)
  # COMMAND WINE... runs a program with the build tree's Wine environment (prefix included).
  set(QUADRILLO_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/lib/wine-run ${CMAKE_BINARY_DIR}/wineprefix)
endif()

function(quadrillo_add_test name target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${QUADRILLO_WINE_RUN} wine $<TARGET_FILE:${target}> ${ARGN})
  else()
    add_test(NAME ${name} COMMAND ${target} ${ARGN})
  endif()
endfunction()
