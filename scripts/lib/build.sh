# shellcheck shell=bash
# build.sh: configure and build with a preset of CMakePresets.json, one way for every script that
# builds (scripts/test, scripts/play, scripts/package, scripts/screenshots, bench/run,
# bench/win32/run).
# Sourced by scripts that run with set -euo pipefail:
#   quadrillo_build [-B DIR] [-DVAR=VALUE]... PRESET [TARGET...]
#     configures PRESET (quietly: only its warnings and errors are shown), with the cache
#     settings given, in the preset's own build folder or in DIR, then builds TARGETs there (all
#     of them when none is named). Any caller's folder will do: the presets are found in the tree.

quadrillo_build() {
  local top dir="" configure=() preset targets=()
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  while [ $# -gt 0 ]; do
    case $1 in
      -B) dir=$(realpath -m "$2"); configure+=(-B "$dir"); shift 2 ;;
      -D*) configure+=("$1"); shift ;;
      *) break ;;
    esac
  done
  [ $# -ge 1 ] || { echo "usage: quadrillo_build [-B DIR] [-DVAR=VALUE]... PRESET [TARGET...]" >&2; return 2; }
  preset=$1
  shift
  [ $# -eq 0 ] || targets=(--target "$@")
  # A folder given by the caller is its own; the preset's build folder is the one its build preset
  # knows. Each step stops it by itself: a caller may test its result, where set -e holds no more.
  (
    cd "$top" || exit
    cmake --preset "$preset" "${configure[@]}" >/dev/null || exit
    if [ -n "$dir" ]; then
      cmake --build "$dir" "${targets[@]}"
    else
      cmake --build --preset "$preset" "${targets[@]}"
    fi
  )
}
