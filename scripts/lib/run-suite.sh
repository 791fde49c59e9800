#!/usr/bin/env bash
# run-suite.sh WINDOWS_BUILD_DIR [NATIVE_BUILD_DIR...] -- [ctest args]: runs inside xvfb-run. One
# persistent wineserver, on the Windows build's prefix, serves the whole suite.
set -u
here=$(cd "$(dirname "$0")" && pwd)
dirs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do dirs+=("$1"); shift; done
[ $# -gt 0 ] && shift
. "$here/wine-env.sh"
quadrillo_wine_env "${dirs[0]}/wineprefix"
wineserver -p
# Wine's background services, started once with their output detached: otherwise every test
# process waits for them (or CTest waits on their open pipes).
wineboot >/dev/null 2>&1 </dev/null
# The desktop process is otherwise started by the first GUI test and inherits its output pipe,
# so CTest would see that test running until the whole suite ends.
wine explorer.exe /desktop >/dev/null 2>&1 </dev/null &
status=0
for dir in "${dirs[@]}"; do
  echo "== ctest: $dir"
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" "$@") || status=1
done
wineserver -k >/dev/null 2>&1
exit $status
