#!/usr/bin/env bash
# window-manager.sh PROBE_EXE LAUNCHER PYTHON: the game as a Linux player meets it, started by
# LAUNCHER with a fresh HOME under openbox, in the X display this runs in (a virtual display of its own,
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
# quadrillo_wine_server_running: how the launcher itself tells that its prefix has a server.
# shellcheck source=../../release/quadrillo
. "$here/../../release/quadrillo"

[ $# -eq 3 ] || { echo "usage: window-manager.sh PROBE_EXE LAUNCHER PYTHON" >&2; exit 2; }
launcher=$2
python=$3
check_name="player_deb (window-manager.sh)"
[ -x "$launcher" ] || fail "no launcher at $launcher"
# lib.sh checks the game it is given: the one the launcher plays.
e2e_setup "$1" "$(dirname "$launcher")/../lib/quadrillo/quadrillo.exe" "$check_name"
home=$e2e_dir/home
game_dir=$home/.local/share/quadrillo
export WINEPREFIX=$game_dir/wineprefix
mkdir -p "$home"

openbox --sm-disable >"$e2e_dir/openbox.log" 2>&1 &
# The manager is up once the root window names it.
started=$(now_ms)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  [ "$(since "$started")" -lt "$E2E_TIMEOUT_MS" ] ||
    fail "waited $(since "$started") ms for openbox to name itself on the root window: $(cat "$e2e_dir/openbox.log")"
  sleep 0.05
done
e2e_log "openbox runs"

# As the menu entry starts it: no terminal, nothing on stdin, a HOME of the player's.
(cd / && exec env -u WINEPREFIX -u WINEARCH -u WINEDEBUG -u WINEDLLOVERRIDES -u XDG_DATA_HOME \
  HOME="$home" "$launcher" >"$e2e_dir/launcher.log" 2>&1 </dev/null) &
game_pid=$!
# No Wine process of the test may start in the prefix before the launcher's own are past the
# prefix's first boot. The launcher makes the prefix with a boot of its own and stops that server
# before it writes .quadrillo-ready; its game is then the first process of a new server, which
# boots the session (Wine's wineboot) before any process's own code runs. A process of ours started
# beside it would be a first process too (the probe once waited in vain for the window then). So the
# probe starts only once the game's own window is on the display: the session has booted.
# Waits for CONDITION (a command) while the launcher runs; fails after MS with what it waited for.
wait_launcher() {  # wait_launcher WHAT MS CONDITION [ARGS...]
  local what=$1 ms=$2 started
  shift 2
  started=$(now_ms)
  until "$@"; do
    kill -0 "$game_pid" 2>/dev/null ||
      fail "the launcher ended while the test waited for $what: $(cat "$e2e_dir/launcher.log")"
    [ "$(since "$started")" -lt "$ms" ] || fail "waited $(since "$started") ms for $what"
    sleep 0.1
  done
  e2e_log "$what: after $(since "$started") ms"
}
prefix_made() { [ -f "$WINEPREFIX/.quadrillo-ready" ]; }
# The game's mapped X window, titled as its main window, as a decimal number; none: no output.
game_x_window() {
  local w
  for w in $(xdotool search --onlyvisible --classname '^quadrillo\.exe$' 2>/dev/null || :); do
    if [ "$(xdotool getwindowname "$w" 2>/dev/null || :)" = Quadrillo ]; then echo "$w"; return 0; fi
  done
}
game_on_display() { [ -n "$(game_x_window)" ]; }
# Making a prefix takes Wine's whole first boot: seconds idle, longer on a loaded machine.
wait_launcher "the launcher's Wine prefix (.quadrillo-ready)" $((5 * E2E_TIMEOUT_MS)) prefix_made
wait_launcher "the Wine server of the game's session" "$E2E_TIMEOUT_MS" quadrillo_wine_server_running
wait_launcher "the game's X window on the display (the session has booted)" "$E2E_TIMEOUT_MS" game_on_display
game_exe_win=$(quadrillo_windows_path "$game_dir/quadrillo.exe")
find_game_window
wait_state "the main window becomes active" window_is active 1
check_eq "the game's X window" "$(game_x_window)" "$(x_window_of "$current_state")"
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
# The manager and Wine paint after a map or a resize has been answered, so the screen is read
# until it shows the words; at the deadline the check fails with what the last capture lacked.
check_text() {  # check_text WHEN
  local x y w h client_y started missing reads=0
  read -r x y w h <<<"$(x_geometry)"
  client_y=$(awk '$1 == "client" { print $6 }' <<<"$current_state")
  started=$(now_ms)
  while :; do
    reads=$((reads + 1))
    import -window root "$e2e_dir/screen.png" || fail "screenshot"
    missing=""
    "$python" "$here/ink_words.py" "$e2e_dir/screen.png" "$((x - frame_l)) $((y - frame_t)) $((x + w + frame_r)) $y" \
      light 1 7 >"$e2e_dir/ink.log" 2>&1 || missing="no title on the title bar ($(tr '\n' ' ' <"$e2e_dir/ink.log"))"
    if [ -z "$missing" ]; then
      "$python" "$here/ink_words.py" "$e2e_dir/screen.png" "$x $y $((x + w)) $client_y" dark 3 3 \
        >"$e2e_dir/ink.log" 2>&1 || missing="no File, Edit and Help on the menu bar ($(tr '\n' ' ' <"$e2e_dir/ink.log"))"
    fi
    [ -n "$missing" ] || break
    [ "$(since "$started")" -lt "$E2E_TIMEOUT_MS" ] ||
      fail "waited $(since "$started") ms ($reads screen captures) for the title and the menu bar's words $1: $missing"
    sleep 0.1
  done
  e2e_log "title and menu bar read $1 after $(since "$started") ms ($reads screen captures)"
}
check_text "at the start"

# Asks the manager for a frame of W x H (the game's window gets that less the frame) and waits
# until the game's client area is as wide as the window the manager gave it.
frame_size() {  # frame_size W H
  xdo windowsize "$xid" $(($1 - frame_l - frame_r)) $(($2 - frame_t - frame_b))
  local x y w h started
  started=$(now_ms)
  while :; do
    read -r x y w h <<<"$(x_geometry)"
    read_state
    [ "$w" -eq $(($1 - frame_l - frame_r)) ] && [ "$(client_size "$current_state" | cut -d' ' -f1)" -eq "$w" ] &&
      break
    [ "$(since "$started")" -lt "$E2E_TIMEOUT_MS" ] ||
      fail "waited $(since "$started") ms for a frame of $1 x $2 and the client area as wide: window ${w}x$h, $(line "$current_state" client)"
    sleep 0.05
  done
}

frame_size 600 700
check_layout "$current_state"
check_text "at 600 x 700"
e2e_log "600 x 700: $(line "$current_state" client), the board laid out"

# Shrunk by the manager below the game's minimum (openbox lets it), the game's own window keeps
# its minimum size; widened again, the whole board is back. The check reads the game's window once
# Wine has passed the manager's size on to it: the X window has shrunk and the Win32 window is no
# longer the 600 x 700 one.
wide_rect=$(window_rect "$current_state")
xdo windowsize "$xid" 100 100
started=$(now_ms)
until [ "$(x_geometry | cut -d' ' -f3)" -lt 200 ]; do
  [ "$(since "$started")" -lt "$E2E_TIMEOUT_MS" ] ||
    fail "waited $(since "$started") ms for openbox to shrink the X window to 100 x 100: $(x_geometry)"
  sleep 0.05
done
rect_moved_from() { [ "$(window_rect "$1")" != "$2" ]; }  # rect_moved_from STATE "L T R B"
wait_state "the game's window to take the shrunk frame (it was $wide_rect)" rect_moved_from "$wide_rect"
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
