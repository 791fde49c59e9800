# One CTest entry per test binary. Cross-built binaries run under Wine through scripts/lib/wine-run,
# which holds the whole Wine environment, by default in the build tree's own prefix: this is the
# one way a Windows binary is run (the toolchain files set no emulator). No binary is run at build
# time, since a Wine server started without a display would refuse every window for the rest of
# the suite.
if(CMAKE_CROSSCOMPILING)
  # A second Windows build can run its tests in the prefix (and so the server) of another.
  set(QUADRILLO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix the Windows tests run in")
  # COMMAND WINE... runs a program with the project's Wine environment in that prefix.
  set(QUADRILLO_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/lib/wine-run ${QUADRILLO_WINEPREFIX})
endif()

function(quadrillo_add_test name target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${QUADRILLO_WINE_RUN} wine $<TARGET_FILE:${target}> ${ARGN})
  else()
    add_test(NAME ${name} COMMAND ${target} ${ARGN})
  endif()
endfunction()

# A GoogleTest program: passed only when it exits 0 and writes GoogleTest's report of a whole run
# (scripts/lib/gtest-run), so that a program cut short, which under Wine can end with exit code 0
# and no output, is a failure.
function(quadrillo_add_gtest name target)
  set(run ${PROJECT_SOURCE_DIR}/scripts/lib/gtest-run)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${QUADRILLO_WINE_RUN} ${run} wine $<TARGET_FILE:${target}> ${ARGN})
  else()
    add_test(NAME ${name} COMMAND ${run} $<TARGET_FILE:${target}> ${ARGN})
  endif()
endfunction()

# Every test carries labels, so that `scripts/test -L save` runs what a change to saving needs:
# its layer (core, win32, e2e, player, release) and what it covers (save, draw, menu, clock,
# window, stress). A test of this build that is not registered here (a whole-program test in a
# build that leaves those out) is passed over; the suite fails a test left without labels.
function(quadrillo_test_labels name)
  if(TEST ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARGN}")
  endif()
endfunction()
