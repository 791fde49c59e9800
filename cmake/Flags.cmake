# Flags.cmake: how our own code is compiled and linked, as INTERFACE targets to link instead of
# repeating the flags on every target.
#
# Four targets because their audiences differ: every compile of ours takes the warnings, but the
# tests keep exceptions and RTTI (GoogleTest is built with them), and a test's main() comes from
# gtest_main, so -municode must reach only the programs whose entry point is wide. Link options of
# an INTERFACE target travel through the static and object libraries that link it, even privately,
# so -municode cannot sit on the target the libraries use.
#
# The compilers are gcc and clang (the presets' three builds); no other is built.

# quadrillo_warnings: what every compile of ours is warned about: the program, the tests, the
# benchmarks, the fuzz target; GoogleTest is not ours. Whether a warning stops the build is the
# preset's choice (CMAKE_COMPILE_WARNING_AS_ERROR, on in every preset), not this file's.
add_library(quadrillo_warnings INTERFACE)
target_compile_options(quadrillo_warnings INTERFACE $<$<COMPILE_LANGUAGE:C,CXX>:-Wall -Wextra>)

# quadrillo_flags: the program's code and the programs beside it (benchmarks, the e2e probe).
# Nothing of ours throws or asks for a type at run time. The Win32 headers are always seen with
# the wide API, without the rarely used parts, and without the min/max macros.
add_library(quadrillo_flags INTERFACE)
target_link_libraries(quadrillo_flags INTERFACE quadrillo_warnings)
target_compile_options(quadrillo_flags INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
if(WIN32)
  target_compile_definitions(quadrillo_flags INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
endif()

# quadrillo_wide_entry: a program whose entry point is wWinMain or wmain: MinGW picks the wide
# start-up code with -municode.
add_library(quadrillo_wide_entry INTERFACE)
target_link_libraries(quadrillo_wide_entry INTERFACE quadrillo_flags)
if(MINGW)
  target_link_options(quadrillo_wide_entry INTERFACE -municode)
endif()

# quadrillo_shipped: linked as the shipped exe is (and the start-up yardstick, which must match
# it): stripped, unused sections dropped, and no link time stamp in the PE header, so that two
# builds of one commit give the same bytes (the header checksum then matches too).
add_library(quadrillo_shipped INTERFACE)
if(MINGW)
  target_link_options(quadrillo_shipped INTERFACE -s -Wl,--gc-sections -Wl,--no-insert-timestamp)
endif()
