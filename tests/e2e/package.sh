#!/usr/bin/env bash
# package.sh PROBE_EXE GAME_EXE CMAKE ZIP_SCRIPT: makes the release zip afresh (cmake -P), checks
# that it holds one folder with exactly the game, README.txt and LICENSE, the text files with
# Windows line endings and the README plain text, unpacks it and starts the game from it: the
# window opens with a dealt board, Ctrl+S saves game.qd beside the exe, and a WM_CLOSE ends the
# process with exit code 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"

[ $# -eq 4 ] || { echo "usage: package.sh PROBE_EXE GAME_EXE CMAKE ZIP_SCRIPT" >&2; exit 2; }
cmake_command=$3
zip_script=$4
e2e_setup "$1" "$2" e2e_package
[ -f "$zip_script" ] || fail "no $zip_script: the build does not include cmake/Package.cmake"

"$cmake_command" -DOUTPUT_DIR="$e2e_dir/package" -P "$zip_script" >"$e2e_dir/zip.log" 2>&1 ||
  { cat "$e2e_dir/zip.log" >&2; fail "making the zip failed"; }
# The build's own zip: win64 from a 64-bit exe, win32 from a 32-bit one.
bits=$(quadrillo_pe_bits "$built_exe") || fail "cannot tell the bits of $built_exe"
zips=("$e2e_dir"/package/quadrillo-*-win"$bits".zip)
if [ ${#zips[@]} -ne 1 ] || [ ! -f "${zips[0]}" ]; then fail "no quadrillo-<version>-win$bits.zip was made"; fi
zip=${zips[0]}
top=$(basename "$zip" .zip)
e2e_log "made $(basename "$zip"), $(stat -c %s "$zip") bytes"

listing=$(unzip -Z1 "$zip" | awk '!/\/$/' | sort | tr '\n' ' ')
check_eq "files in the zip" "$top/LICENSE $top/README.txt $top/quadrillo.exe " "$listing"

mkdir "$e2e_dir/unpacked"
unzip -q "$zip" -d "$e2e_dir/unpacked" || fail "unzip"
game_dir="$e2e_dir/unpacked/$top"
cmp -s "$game_dir/quadrillo.exe" "$built_exe" || fail "the zip's quadrillo.exe is not the built one"
for text in README.txt LICENSE; do
  # Every line ends in CR LF, the last one included.
  awk '!/\r$/ { bad = 1 } END { exit bad }' "$game_dir/$text" || fail "$text has a line without CR LF"
  [ "$(tail -c 2 "$game_dir/$text" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$text does not end in CR LF"
done
# Plain text for Notepad: no [text](target), [text][label] or [label]: target of Markdown.
if grep -nE '\]\(|\]\[|^ {0,3}\[[^]]+\]:' "$game_dir/README.txt"; then fail "README.txt has Markdown links"; fi
grep -q "game.qd" "$game_dir/README.txt" || fail "README.txt does not say where game.qd is saved"
grep -q "^This zip holds the $bits-bit build (win$bits): for " "$game_dir/README.txt" ||
  fail "README.txt does not say that it came with the $bits-bit build"
grep -q "MIT License" "$game_dir/LICENSE" || fail "LICENSE is not the MIT license"

# shellcheck disable=SC2119 # the show command the player's double click gives
start_game
check_eq "window visible" "1" "$(field "$current_state" window visible)"
check_dealt "$current_state"
# The game saves beside itself in the unpacked folder.
board=$(board_of "$current_state")
focus_still_tile
keys ctrl+s
wait_saved ""
record=$(read_record "$(save_file)")
check_record "$record"
check_eq "saved board" "$board" "$(record_field "$record" board)"
probe post "$game_window" 0x0010 0 0 >/dev/null
expect_exit 0
