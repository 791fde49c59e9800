# Empties (or creates) the directory DIR: cmake -DDIR=<path> -P ResetDirectory.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
