#!/usr/bin/env bash
# run-suite.sh WINDOWS_BUILD_DIR [OTHER_BUILD_DIR...] -- [ctest args]: runs inside xvfb-run. One
# persistent wineserver, on the prefix of WINDOWS_BUILD_DIR's tests, serves the whole suite and is
# stopped when the run ends, interrupted or not.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dirs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do dirs+=("$1"); shift; done
[ $# -gt 0 ] && shift
. "$here/wine-env.sh"
quadrillo_wine_env "$(quadrillo_build_prefix "${dirs[0]}")"
# shellcheck disable=SC2119 # nothing of its own to clean up
quadrillo_wine_start
status=0
for dir in "${dirs[@]}"; do
  echo "== ctest: $dir"
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" "$@") || status=1
done
exit $status
