#!/usr/bin/env bash
# window-manager.sh PROBE_EXE LAUNCHER PYTHON: the game as a Linux player meets it, started by
# LAUNCHER with a fresh HOME under openbox, in the X display this runs in (an xvfb-run of its own,
# with no other client). The window gets the window manager's frame; its title and menu bar show
# real text; a resize by the window manager to 600 x 700 lays the whole board out for the new size;
# a frame shrunk below the game's minimum size comes back whole when it is widened again; Ctrl+S
# saves game.qd in the player folder, and closing the window through the window manager ends the
# launcher with exit code 0. PYTHON has Pillow, to read the screenshots.
#
# Wine publishes no minimum size to the window manager for a resizable window, and rewrites the
# window's size hints whenever the window is moved or resized, so a minimum set from outside does
# not last: the manager may shrink the frame below the game's 260 x 300 (the game's window stays
# that size and the board is cut off until the frame is widened). That is checked as it is.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/lib.sh
. "$here/../e2e/lib.sh"

[ $# -eq 3 ] || { echo "usage: window-manager.sh PROBE_EXE LAUNCHER PYTHON" >&2; exit 2; }
launcher=$2
python=$3
[ -x "$launcher" ] || { echo "FAIL: no launcher at $launcher" >&2; exit 1; }
# lib.sh checks the game it is given: the one the launcher plays.
e2e_setup "$1" "$(dirname "$launcher")/../lib/quadrillo/quadrillo.exe"
home=$e2e_dir/home
game_dir=$home/.local/share/quadrillo
export WINEPREFIX=$game_dir/wineprefix
mkdir -p "$home"

openbox --sm-disable >"$e2e_dir/openbox.log" 2>&1 &
# The manager is up once the root window names it.
deadline=$(($(now_ms) + E2E_TIMEOUT_MS))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  [ "$(now_ms)" -lt "$deadline" ] || fail "openbox did not start: $(cat "$e2e_dir/openbox.log")"
  sleep 0.05
done
e2e_log "openbox runs"

# As the menu entry starts it: no terminal, nothing on stdin, a HOME of the player's.
(cd / && exec env -u WINEPREFIX -u WINEARCH -u WINEDEBUG -u WINEDLLOVERRIDES -u XDG_DATA_HOME \
  HOME="$home" "$launcher" >"$e2e_dir/launcher.log" 2>&1 </dev/null) &
game_pid=$!
# A Wine process started before the launcher has made the prefix would make one of its own.
deadline=$(($(now_ms) + 5 * E2E_TIMEOUT_MS))
until [ -f "$WINEPREFIX/.quadrillo-ready" ]; do
  kill -0 "$game_pid" 2>/dev/null || fail "the launcher ended: $(cat "$e2e_dir/launcher.log")"
  [ "$(now_ms)" -lt "$deadline" ] || fail "the launcher made no Wine prefix"
  sleep 0.1
done
e2e_log "the launcher made the prefix"
game_exe_win=$(win_path "$game_dir/quadrillo.exe")
game_window=$(line "$(probe find "$game_exe_win" "$E2E_TIMEOUT_MS")" window)
[ -n "$game_window" ] || fail "no game window"
wait_state "the main window becomes active" window_is active 1
cmp -s "$built_exe" "$game_dir/quadrillo.exe" || fail "the player folder holds another exe"
e2e_log "game started, window $game_window"
check_dealt "$current_state"
# CTest runs this in the build folder of the tests: the screen at a failure is kept there.
e2e_failure_shot=$PWD/window-manager-failure.png

xid=$(field "$current_state" window xid)
# The manager's frame: the extents it publishes, and a frame window of its own around the game's.
read -r frame_l frame_r frame_t frame_b <<<"$(xprop -id "$xid" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)"
if [ -z "$frame_b" ] || [ "$frame_t" -le 0 ]; then fail "the window has no frame: $(xprop -id "$xid" _NET_FRAME_EXTENTS)"; fi
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
parent=$(xwininfo -tree -id "$xid" | awk '/Parent window id:/ { print $4 }')
if [ -z "$parent" ] || [ "$parent" = "$root" ]; then fail "the game's window is not inside a frame"; fi
e2e_log "managed: frame extents $frame_l $frame_r $frame_t $frame_b, parent $parent"

# The X window's place and size: the menu bar and the client area.
x_geometry() {
  xwininfo -id "$xid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# The title (the manager's light text on its title bar) and the menu bar (the game's dark text)
# are drawn with real glyphs.
check_text() {
  local x y w h client_y
  read -r x y w h <<<"$(x_geometry)"
  client_y=$(awk '$1 == "client" { print $6 }' <<<"$current_state")
  import -window root "$e2e_dir/screen.png" || fail "screenshot"
  "$python" "$here/ink_words.py" "$e2e_dir/screen.png" "$((x - frame_l)) $((y - frame_t)) $((x + w + frame_r)) $y" \
    light 1 7 || fail "the title bar shows no title"
  "$python" "$here/ink_words.py" "$e2e_dir/screen.png" "$x $y $((x + w)) $client_y" dark 3 3 ||
    fail "the menu bar shows no File, Edit and Help"
}
check_text

# Asks the manager for a frame of W x H (the game's window gets that less the frame) and waits
# until the game's client area is as wide as the window the manager gave it.
frame_size() {  # frame_size W H
  xdo windowsize "$xid" $(($1 - frame_l - frame_r)) $(($2 - frame_t - frame_b))
  local x y w h
  deadline=$(($(now_ms) + E2E_TIMEOUT_MS))
  while :; do
    read -r x y w h <<<"$(x_geometry)"
    read_state
    [ "$w" -eq $(($1 - frame_l - frame_r)) ] && [ "$(client_size "$current_state" | cut -d' ' -f1)" -eq "$w" ] &&
      break
    [ "$(now_ms)" -lt "$deadline" ] || fail "the frame did not become $1 x $2: window ${w}x$h, $(line "$current_state" client)"
    sleep 0.05
  done
}

frame_size 600 700
check_layout "$current_state"
check_text
e2e_log "600 x 700: $(line "$current_state" client), the board laid out"

# Shrunk by the manager below the game's minimum (the manager lets it), the game's own window
# keeps its minimum size; widened again, the whole board is back.
xdo windowsize "$xid" 100 100
# A manager that kept the minimum would leave the width as it is: then this waits its 5 s out.
deadline=$(($(now_ms) + 5000))
until [ "$(x_geometry | cut -d' ' -f3)" -lt 200 ]; do
  [ "$(now_ms)" -lt "$deadline" ] || break
  sleep 0.05
done
read_state
read -r left top right bottom <<<"$(window_rect "$current_state")"
if [ $((right - left)) -lt 260 ] || [ $((bottom - top)) -lt 300 ]; then
  fail "the game's window went below 260 x 300: $(window_rect "$current_state")"
fi
e2e_log "shrunk: frame $(x_geometry), game window $(window_rect "$current_state")"
frame_size 600 700
check_layout "$current_state"
e2e_log "widened again: the board is whole"

# Saved with the keys, into the player folder.
focus_still_tile
board=$(board_of "$current_state")
keys ctrl+s
wait_saved ""
record=$(read_record "$(save_file)")
check_record "$record"
check_eq "saved board" "$board" "$(record_field "$record" board)"

# Closed as a player closes it under openbox: Alt+F4 asks the window manager to close the window.
keys alt+F4
expect_exit 0
[ -f "$game_dir/quadrillo.log" ] || fail "the launcher wrote no quadrillo.log"
