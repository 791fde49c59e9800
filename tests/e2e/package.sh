#!/usr/bin/env bash
# package.sh PROBE_EXE GAME_EXE CPACK CPACK_CONFIG: makes the release zip afresh with cpack, checks
# that it holds exactly the game and its README, unpacks it and starts the game from it: the window
# opens with a dealt board, and a WM_CLOSE ends the process with exit code 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"

[ $# -eq 4 ] || { echo "usage: package.sh PROBE_EXE GAME_EXE CPACK CPACK_CONFIG" >&2; exit 2; }
cpack_command=$3
cpack_config=$4
e2e_setup "$1" "$2"
[ -f "$cpack_config" ] || fail "no $cpack_config: the build does not include cmake/Package.cmake"

"$cpack_command" --config "$cpack_config" -B "$e2e_dir/package" >"$e2e_dir/cpack.log" 2>&1 ||
  { cat "$e2e_dir/cpack.log" >&2; fail "cpack failed"; }
zips=("$e2e_dir"/package/quadrillo-*-win64.zip)
if [ ${#zips[@]} -ne 1 ] || [ ! -f "${zips[0]}" ]; then fail "cpack made no quadrillo-<version>-win64.zip"; fi
zip=${zips[0]}
top=$(basename "$zip" .zip)
e2e_log "made $(basename "$zip"), $(stat -c %s "$zip") bytes"

listing=$(unzip -Z1 "$zip" | awk '!/\/$/' | sort | tr '\n' ' ')
check_eq "files in the zip" "$top/README.md $top/quadrillo.exe " "$listing"

mkdir "$e2e_dir/unpacked"
unzip -q "$zip" -d "$e2e_dir/unpacked" || fail "unzip"
game_dir="$e2e_dir/unpacked/$top"
cmp -s "$game_dir/quadrillo.exe" "$built_exe" || fail "the zip's quadrillo.exe is not the built one"

# shellcheck disable=SC2119 # the show command the player's double click gives
start_game
check_eq "window visible" "1" "$(field "$current_state" window visible)"
check_dealt "$current_state"
probe post "$game_window" 0x0010 0 0 >/dev/null
expect_exit 0
