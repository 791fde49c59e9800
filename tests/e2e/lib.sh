# shellcheck shell=bash
# lib.sh: what the end-to-end cases share: starting the game in a folder of its own, reading its
# windows through probe.exe, clicking and typing at it with xdotool, and the save file on disk.
# Sourced by cases.sh and package.sh; needs DISPLAY and the Wine environment (scripts/lib/wine-run).
#
# Strict: a failed probe, xdotool or file step fails the case, also inside $(...) or a pipe, where
# exit alone would only end a subshell (fail then ends the case's own shell). Every failure prints
# one line: "FAIL: <test>: <what>", then where in the case it happened (the case's line and the
# functions it was in). A command that fails where no check expected it (set -e would end the case
# without a word) is reported the same way, with the command and its exit code. What the game's
# rules say (the slide, the layout, the save record) comes from the test oracle through probe.exe.
#
# Every wait is a poll with a deadline, never a bare sleep that hopes it was long enough, and the
# deadlines are generous: a wait ends as soon as its condition holds, so only a fault reaches one,
# and its failure says what it waited for and for how long. No step is repeated after it failed:
# where Wine must be ready for a click or a key (the game's X window under the pointer, the X input
# focus on it), that is waited for before the one click or key is sent.
# With no window manager and Wine drawing its own frames, Win32 screen coordinates are X root
# coordinates (a window at 0,0 is an X window at +0+0), so a tile's screen centre is where xdotool
# clicks.
set -euo pipefail
shopt -s inherit_errexit
# quadrillo_windows_path: a Unix path as Wine's Z: drive names it.
# shellcheck source=../../scripts/lib/wine-env.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wine-env.sh"
# fail, check_eq and the report of a command that fails outside every check (check_errors).
# shellcheck source=../lib/check.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"

E2E_TIMEOUT_MS=${E2E_TIMEOUT_MS:-60000}
# The longest a launched game may run; the case's own CTest limit ends it first.
E2E_LAUNCH_MS=3600000
MOVES_LABEL=5001
TIME_LABEL=5002
TILE_FIRST=4000
HTCAPTION=2

e2e_dir=""
game_dir=""
game_start_dir=""
game_pid=""
game_window=""
game_exe_win=""
game_started_at=0
current_state=""
e2e_failure_shot=""
# A case's own clean-up (a function name), run on every exit before the folder goes.
e2e_on_exit=""
e2e_interrupted=0
e2e_started=$(date +%s%N)

now_ms() { echo $(($(date +%s%N) / 1000000)); }

e2e_log() {
  local ms=$((($(date +%s%N) - e2e_started) / 1000000))
  printf '[%d.%02ds] %s\n' $((ms / 1000)) $((ms % 1000 / 10)) "$*"
}

# How many milliseconds have passed since START_MS.
since() { echo $(($(now_ms) - $1)); }  # since START_MS

# A fresh folder for the case (the game's folder unless game_dir is set), removed again on exit,
# with the game ended if it still runs.
e2e_setup() {  # e2e_setup PROBE_EXE GAME_EXE [TEST_NAME]
  probe_exe=$1
  built_exe=$2
  # The test's name in every failure line: the CTest name where there is one.
  check_name=${3:-$check_name}
  check_errors
  trap e2e_cleanup EXIT
  trap 'e2e_interrupted=1; exit 130' INT
  trap 'e2e_interrupted=1; exit 143' TERM
  [ -f "$probe_exe" ] || fail "no probe at $probe_exe"
  # The probe runs on the loader of its own bits: through `wine` with Wine's 32-bit side installed,
  # a 64-bit probe would start as three processes (the 32-bit loader, start.exe, then the probe),
  # which takes more than twice as long, once for each of a case's hundreds of probe calls.
  probe_loader=$(quadrillo_wine_loader "$probe_exe") || fail "no Wine loader for $probe_exe"
  [ -f "$built_exe" ] || fail "no game at $built_exe"
  [ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set"
  [ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set: run this through scripts/lib/wine-run"
  e2e_dir=$(mktemp -d "${TMPDIR:-/tmp}/quadrillo-e2e.XXXXXX")
  game_dir=$e2e_dir
}

# Best effort: nothing here is a check, and a step that fails must not keep the rest from running.
e2e_cleanup() {
  local status=$?
  trap - EXIT USR1 INT TERM ERR
  set +e +o errtrace

  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    # A game left running would stand over the next case's window: end it through its window
    # (which also reaches a game that probe.exe launched), then end the Wine process we started.
    # Interrupted, the whole run is ending and its server with it: no new Wine process is started,
    # since it would start a server of its own.
    if [ "$e2e_interrupted" = 0 ]; then
      if [ -z "$game_window" ] && [ -n "$game_exe_win" ]; then
        game_window=$(probe_unchecked find "$game_exe_win" 2000 | awk '$1 == "window" { print $2 }')
      fi
      [ -n "$game_window" ] && probe_unchecked kill "$game_window" >/dev/null
    fi
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  if [ "$status" -ne 0 ]; then
    # What the screen showed when the case failed, for whoever reads the log.
    if [ -n "$e2e_failure_shot" ]; then
      mkdir -p "$(dirname "$e2e_failure_shot")"
      import -window root "$e2e_failure_shot" 2>/dev/null && echo "screen at the failure: $e2e_failure_shot" >&2
    fi
    if [ -s "$e2e_dir/wine-stderr.log" ]; then
      echo "--- Wine's messages:" >&2
      tail -n 20 "$e2e_dir/wine-stderr.log" >&2
    fi
  fi
  [ -n "$e2e_on_exit" ] && "$e2e_on_exit"
  [ -n "$e2e_dir" ] && rm -rf "$e2e_dir"
  [ "$status" -eq 0 ] && e2e_log "passed"
  exit "$status"
}


# probe.exe bounds its own waits, but a call into a game that hangs can keep it from ever looking
# at its clock again (seen with a game stopped in the middle of a command): so it is ended, with
# exit code 124, after E2E_TIMEOUT_MS, or after a waiting probe's own time (e2e_probe_ms, set by
# probe_wait) and seconds more for its start.
E2E_PROBE_ENDED=124
E2E_PROBE_START_MS=10000
probe_unchecked() {
  local limit_ms=${e2e_probe_ms:-$E2E_TIMEOUT_MS}
  # Wine's own errors of the probe's process go to the log shown at a failure: a probe that ended
  # with exit code 1 and no output of its own was once seen, and Wine's quiet set-up would hide why.
  # ("-all" first keeps Debian's wrapper from printing its wine32 hint at every start.)
  WINEDEBUG=-all,err+all timeout -k 5 "$(((limit_ms + 999) / 1000))" "$probe_loader" "$probe_exe" "$@" 2>>"$e2e_dir/wine-stderr.log"
}

# What a probe's exit code says, for a failure line.
probe_status() {  # probe_status CODE
  if [ "$1" -eq "$E2E_PROBE_ENDED" ]; then echo "$1 (probe.exe did not end by itself and was ended)"; else echo "$1"; fi
}

# probe.exe with its output; a probe that fails (a window missing, a wait that timed out, bad
# arguments) fails the case.
probe() {
  local out status=0
  out=$(probe_unchecked "$@") || status=$?
  [ "$status" -eq 0 ] || fail "probe $* ended with $(probe_status "$status"): ${out//$'\n'/ | }"
  printf '%s\n' "$out"
}

# A probe that waits (find, box, dialog, nodialog: their timeout is their last argument), with its
# output; at the timeout the case fails with what it waited for and how long.
probe_wait() {  # probe_wait WHAT MS COMMAND [ARGS...]
  local what=$1 ms=$2 out status=0 started e2e_probe_ms=$(($2 + E2E_PROBE_START_MS))
  shift 2
  started=$(now_ms)
  out=$(probe_unchecked "$@" "$ms") || status=$?
  [ "$status" -eq 0 ] ||
    fail "waited $(since "$started") ms (at most $ms) for $what: probe $* $ms ended with $(probe_status "$status"): ${out//$'\n'/ | }"
  printf '%s\n' "$out"
}

xdo() { xdotool "$@" || fail "xdotool $*"; }

# Keys as a player types them; they go to the window that has the X input focus, which Wine gives
# to the active window.
keys() { xdo key --delay 20 "$@"; }

# The value after KEY on the probe line that starts with TAG ("window ... iconic 1 ...").
field() {  # field TEXT TAG KEY
  awk -v tag="$2" -v key="$3" '$1 == tag {
    for (i = 2; i < NF; i++) if ($i == key) { print $(i + 1); exit } }' <<<"$1"
}

# The rest of the first line that starts with TAG.
line() { awk -v tag="$2" '$1 == tag { $1 = ""; sub(/^ /, ""); print; exit }' <<<"$1"; }  # line TEXT TAG

# --- the game's window ---------------------------------------------------------------------------

# Copies the exe into the game's folder (unless one is there) and starts it as its own process,
# from game_start_dir when a case sets it (another folder than the game's), else from the game's
# folder. With a show command (a number), probe.exe starts it through CreateProcessW with that show
# command and passes its exit code on.
start_game() {  # start_game [SHOW]
  [ -f "$game_dir/quadrillo.exe" ] || cp "$built_exe" "$game_dir/quadrillo.exe"
  game_exe_win=$(quadrillo_windows_path "$game_dir/quadrillo.exe")
  # shellcheck disable=SC2034 # read by the cases
  game_started_at=$(date +%s)
  local from=${game_start_dir:-$game_dir}
  if [ $# -gt 0 ]; then
    (cd "$from" && exec "$probe_loader" "$probe_exe" launch "$1" "$game_exe_win" "$E2E_LAUNCH_MS" \
      >"$e2e_dir/launch.log" 2>>"$e2e_dir/wine-stderr.log") &
  else
    # The Unix path: Wine's loader for the exe's bits starts it at any depth, CreateProcessW only
    # below MAX_PATH.
    local loader
    loader=$(quadrillo_wine_loader "$game_dir/quadrillo.exe") || fail "no Wine loader for the game"
    (cd "$from" && exec "$loader" "$game_dir/quadrillo.exe" >/dev/null 2>>"$e2e_dir/wine-stderr.log") &
  fi
  game_pid=$!
  find_game_window
  # Keys go where the keyboard focus is: only once the window is active do they reach it.
  wait_state "the main window becomes active" window_is active 1
  e2e_log "game started, window $game_window"
}

# The main window of the game started from game_exe_win, into game_window.
find_game_window() {
  local found
  found=$(probe_wait "the game's main window" "$E2E_TIMEOUT_MS" find "$game_exe_win")
  game_window=$(line "$found" window)
  [ -n "$game_window" ] || fail "probe find gave no window: $found"
}

# Where a player clicks the caption part that answers the hit-test CODE: "X Y".
caption_point() {  # caption_point CODE
  local hit
  hit=$(probe hit "$game_window" "$1")
  hit=$(line "$hit" point)
  [ -n "$hit" ] || fail "no point for hit-test code $1"
  echo "$hit"
}

# Drags the window by its caption so that it stands in the middle of the screen.
drag_to_centre() {
  local left top right bottom screen width height want_left want_top grab gx gy
  read -r left top right bottom <<<"$(window_rect "$current_state")"
  screen=$(xdo getdisplaygeometry)
  read -r width height <<<"$screen"
  want_left=$(((width - (right - left)) / 2))
  want_top=$(((height - (bottom - top)) / 2))
  grab=$(caption_point "$HTCAPTION")
  read -r gx gy <<<"$grab"
  xdo mousemove "$gx" "$gy" mousedown 1 sleep 0.05 \
    mousemove $((gx + (want_left - left) / 2)) $((gy + (want_top - top) / 2)) sleep 0.05 \
    mousemove $((gx + want_left - left)) $((gy + want_top - top)) sleep 0.05 mouseup 1
  wait_state "the window dragged to $want_left,$want_top" rect_at "$want_left" "$want_top"
}

# Waits for the game process to end and checks its exit code.
expect_exit() {  # expect_exit CODE
  local started code=0
  started=$(now_ms)
  while kill -0 "$game_pid" 2>/dev/null; do
    [ "$(since "$started")" -lt "$E2E_TIMEOUT_MS" ] || fail "waited $(since "$started") ms for the game to end"
    sleep 0.05
  done
  wait "$game_pid" || code=$?
  game_pid=""
  check_eq "exit code" "$1" "$code"
  e2e_log "game ended with exit code $code"
}

# A state as probe.exe prints it must hold every line the checks read: a state that lacks one
# (a probe that printed nothing) would let a comparison of two empty texts pass.
check_state() {  # check_state STATE
  local problem
  problem=$(awk '
    $1 == "window" && NF == 14 { window++ }
    $1 == "rect" && NF == 5 { rect++ }
    $1 == "client" && NF == 6 { client++ }
    $1 == "focus" && NF == 2 { focus++ }
    $1 == "tile" && NF == 11 { tiles++ }
    $1 == "board" && NF == 17 { board++ }
    $1 == "label" && NF == 6 { labels++ }
    END {
      if (window != 1 || rect != 1 || client != 1 || focus != 1) print "no window, rect, client or focus line"
      else if (tiles != 16 || board != 1) print tiles + 0 " complete tile lines and " board + 0 " board lines"
      else if (labels != 2) print labels + 0 " label lines"
    }' <<<"$1")
  [ -z "$problem" ] || fail "probe state: $problem: ${1//$'\n'/ | }"
}

# Reads the main window's state into current_state.
read_state() {
  local s
  s=$(probe state "$game_window")
  check_state "$s"
  current_state=$s
}

board_of() { line "$1" board; }  # board_of STATE

# Polls the state until CONDITION STATE [ARGS...] holds or MS milliseconds pass; current_state is
# the state read last either way, and the result is 1 at the deadline.
poll_state() {  # poll_state MS CONDITION [ARGS...]
  local deadline=$(($(now_ms) + $1)) condition=$2
  shift 2
  while :; do
    read_state
    "$condition" "$current_state" "$@" && return 0
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

wait_state() {  # wait_state WHAT CONDITION [ARGS...]
  local what=$1 started
  shift
  started=$(now_ms)
  poll_state "$E2E_TIMEOUT_MS" "$@" ||
    fail "waited $(since "$started") ms for $what (last state: $(line "$current_state" window), focus $(line "$current_state" focus))"
}

# Conditions on a state for poll_state and wait_state.
window_is() { [ "$(field "$1" window "$2")" = "$3" ]; }  # window_is STATE KEY VALUE
board_is() { [ "$(board_of "$1")" = "$2" ]; }            # board_is STATE BOARD
focus_is() { [ "$(line "$1" focus)" = "$2" ]; }          # focus_is STATE CONTROL_ID
rect_at() { [ "$(window_rect "$1" | cut -d' ' -f1-2)" = "$2 $3" ]; }  # rect_at STATE LEFT TOP

# The state once the board reads as expected, or a failure at the deadline.
wait_board() {  # wait_board "B0 ... B15" WHAT
  local started
  started=$(now_ms)
  poll_state "$E2E_TIMEOUT_MS" board_is "$1" ||
    fail "$2: waited $(since "$started") ms for the board '$1', it stayed '$(board_of "$current_state")'"
}

tile_line() { awk -v i="$2" '$1 == "tile" && $2 == i' <<<"$1"; }  # tile_line STATE I
client_size() { awk '$1 == "client" { print $2, $3 }' <<<"$1"; }  # client_size STATE
window_rect() { awk '$1 == "rect" { print $2, $3, $4, $5; exit }' <<<"$1"; }  # window_rect TEXT

# --- Wine ready for a click or a key -------------------------------------------------------------

# The X window (a decimal number, as xdotool prints X windows) of a probe's "window" or "box" line.
x_window_of() { echo $(($(field "$1" "${2:-window}" xid))); }  # x_window_of STATE|BOX [window|box]

# The X window under the pointer, and the one with the X input focus (xdotool's client window: the
# game's own X window also under a window manager's frame); empty while there is none.
x_under_pointer() { xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p'; }
x_focus() { xdotool getwindowfocus 2>/dev/null || true; }

# The child of the root window that holds X_WINDOW: a window manager's frame around it, or (with
# none) the window itself.
x_top_of() {  # x_top_of X_WINDOW
  local w=$1 up
  while up=$(xwininfo -tree -id "$w" 2>/dev/null | awk '/Parent window id:/ && !/the root window/ { print $4 }')
    [ -n "$up" ]; do
    w=$((up))
  done
  echo "$w"
}

# A click goes to the X window that the X server has under the pointer. Right after a box or a
# dialog has closed, its X window can still stand there for a moment (Wine takes it down after the
# Win32 window is gone), and a click sent then would reach it instead of the game. So the pointer is
# put on the point first, and the click is sent once, when the X server has the window it is meant
# for there (or the window manager's frame around it). Nothing is clicked twice: a click that the
# game then loses is the game's fault.
click_at() {  # click_at X Y X_WINDOW WHAT
  local want under="" started
  want=$(x_top_of "$3")
  xdo mousemove "$1" "$2"
  started=$(now_ms)
  while under=$(x_under_pointer); [ -z "$under" ] || [ "$(x_top_of "$under")" != "$want" ]; do
    [ "$(since "$started")" -lt "$E2E_TIMEOUT_MS" ] ||
      fail "waited $(since "$started") ms for the X window $3 (top-level $want) under the pointer at $1 $2, for $4 (X window there: ${under:-none})"
    sleep 0.02
  done
  xdo click 1
}

# Keys go to the X input focus, which Wine gives to the X window of the active Win32 window: a key
# is pressed only once the game's main window is active and its X window has the input focus.
has_keyboard() { window_is "$1" active 1 && [ "$(x_focus)" = "$(x_window_of "$1")" ]; }  # has_keyboard STATE

wait_keyboard() {  # wait_keyboard WHAT
  local started
  started=$(now_ms)
  poll_state "$E2E_TIMEOUT_MS" has_keyboard ||
    fail "waited $(since "$started") ms for the keyboard on the game's window, for $1 (last state: $(line "$current_state" window), X input focus: $(x_focus))"
}

# A dialog (as probe.exe printed it) holds the keyboard for Win32 once the probe has found it; its
# keys wait until its X window has the X input focus too.
wait_dialog_keyboard() {  # wait_dialog_keyboard DIALOG WHAT
  local want started
  want=$(x_window_of "$1" dialog)
  started=$(now_ms)
  until [ "$(x_focus)" = "$want" ]; do
    [ "$(since "$started")" -lt "$E2E_TIMEOUT_MS" ] ||
      fail "waited $(since "$started") ms for the X input focus on the dialog's X window $want, for $2 (it is on $(x_focus))"
    sleep 0.02
  done
}

# A click at the screen centre of cell I's button.
click_cell() {  # click_cell STATE I
  local t x y
  t=$(tile_line "$1" "$2")
  [ -n "$t" ] || fail "no tile $2"
  read -r _ _ _ _ _ _ _ _ _ x y <<<"$t"
  click_at "$x" "$y" "$(x_window_of "$1")" "a click on cell $2"
}

# Enabled states: with TILES 1 the gap's button disabled and every other enabled; with 0 all
# disabled (paused).
tile_states() {  # tile_states STATE TILES: the enabled states the board calls for
  awk -v tiles="$2" '$1 == "tile" { printf "%s%d", sep, ($3 == "-") ? 0 : tiles; sep = " " }' <<<"$1"
}

enabled_states() { awk '$1 == "tile" { printf "%s%s", sep, $4; sep = " " }' <<<"$1"; }

check_enabled() {  # check_enabled STATE TILES
  check_eq "tile enabled states" "$(tile_states "$1" "$2")" "$(enabled_states "$1")"
}

enabled_as() { [ "$(enabled_states "$1")" = "$(tile_states "$1" "$2")" ]; }  # enabled_as STATE TILES

# --- the game's rules, from the oracle -----------------------------------------------------------

# The value after KEY on the first line that starts with KEY, of a probe's or a record's output.
record_field() { line "$1" "$2"; }  # record_field TEXT KEY

gap_of() {  # gap_of "B0 ... B15": index of the single 0
  local facts gap
  facts=$(probe oracle-board "$1")
  gap=$(record_field "$facts" gap)
  if [ -z "$gap" ] || [ "$gap" -lt 0 ]; then fail "board '$1' has no single gap"; fi
  echo "$gap"
}

# A fresh deal: each value once, solvable, not solved, the gap's button disabled and every tile's
# enabled.
check_dealt() {  # check_dealt STATE
  local facts
  facts=$(probe oracle-board "$(board_of "$1")")
  check_eq "dealt board $(board_of "$1"): permutation, solvable, solved" "1 1 0" \
    "$(record_field "$facts" permutation) $(record_field "$facts" solvable) $(record_field "$facts" solved)"
  check_enabled "$1" 1
}

# Clicks cell I and waits for the board the slide must give.
slide_to() {  # slide_to I
  local slid
  slid=$(probe oracle-slide "$(board_of "$current_state")" "$1")
  [ "$(record_field "$slid" moved)" = 1 ] || fail "cell $1 is not in the gap's row or column"
  click_cell "$current_state" "$1"
  wait_board "$(record_field "$slid" board)" "click on cell $1"
}

# Clicks a tile that is in neither the gap's row nor its column: the player's way to put the
# keyboard focus on a tile button without moving anything. The one click must bring the focus
# there; the keys that follow wait for the keyboard to be the game's.
focus_still_tile() {
  local gap i
  gap=$(gap_of "$(board_of "$current_state")")
  for i in 0 5 10 15 3 6 9 12 1 2 4 7 8 11 13 14; do
    if [ $((i / 4)) -ne $((gap / 4)) ] && [ $((i % 4)) -ne $((gap % 4)) ]; then
      click_cell "$current_state" "$i"
      wait_state "the keyboard focus on tile $i after one click on it" focus_is $((TILE_FIRST + i))
      wait_keyboard "keys on tile $i"
      return 0
    fi
  done
  fail "no tile off the gap's lines"
}

# The layout of the state's client area, tile by tile and label by label, as the oracle gives it.
check_layout() {  # check_layout STATE
  local w h layout i
  read -r w h <<<"$(client_size "$1")"
  layout=$(probe oracle-layout "$w" "$h")
  for i in $(seq 0 15); do
    check_eq "tile $i rect in a ${w}x${h} client area" \
      "$(awk -v i="$i" '$1 == "tile" && $2 == i { print $3, $4, $5, $6 }' <<<"$layout")" \
      "$(tile_line "$1" "$i" | awk '{ print $6, $7, $8, $9 }')"
  done
  check_eq "Moves label" "$(record_field "$layout" moves)" \
    "$(awk -v id="$MOVES_LABEL" '$1 == "label" && $2 == id { print $3, $4, $5, $6 }' <<<"$1")"
  check_eq "Time label" "$(record_field "$layout" time)" \
    "$(awk -v id="$TIME_LABEL" '$1 == "label" && $2 == id { print $3, $4, $5, $6 }' <<<"$1")"
}

# Clicks the OK button of a box as probe.exe printed it, and waits until the game owns no box.
click_ok() {  # click_ok BOX
  local ok_x ok_y
  read -r ok_x ok_y _ <<<"$(line "$1" ok)"
  [ -n "$ok_y" ] || fail "no OK button in the box"
  click_at "$ok_x" "$ok_y" "$(x_window_of "$1" box)" "a click on the box's OK"
  probe_wait "the box to close after a click on its OK" "$E2E_TIMEOUT_MS" nodialog "$game_window" >/dev/null
}

# The game's next message box is the error TEXT, up within LIMIT_MS of START_MS (when the key that
# caused it was pressed): the box is waited for only that long. It is then closed with OK. How long
# it took is printed.
expect_error_box() {  # expect_error_box TEXT START_MS LIMIT_MS
  local box took left
  left=$(($3 - $(since "$2")))
  [ "$left" -gt 0 ] || left=1
  box=$(probe_wait "the box \"$1\" at most $3 ms after the key" "$left" box "$game_window")
  took=$(since "$2")
  check_eq "box caption" "Quadrillo" "$(line "$box" caption)"
  check_eq "box text" "$1" "$(line "$box" text)"
  [ "$took" -le "$3" ] || fail "\"$1\" came $took ms after the key, not within $3 ms"
  e2e_log "\"$1\" $took ms after the key (bound $3 ms)"
  click_ok "$box"
}

# --- the save file -------------------------------------------------------------------------------

save_file() { echo "$game_dir/game.qd"; }

file_stamp() { stat -c '%Y.%y' "${1:-$(save_file)}" 2>/dev/null || true; }  # file_stamp [FILE]

# Waits until FILE (game.qd beside the game unless given) has been (re)written: its modification
# time differs from BEFORE and it has its full 37 bytes.
wait_saved() {  # wait_saved BEFORE_STAMP [FILE]
  local started stamp file=${2:-$(save_file)}
  started=$(now_ms)
  while :; do
    stamp=$(file_stamp "$file")
    if [ -n "$stamp" ] && [ "$stamp" != "$1" ] && [ "$(stat -c %s "$file")" -eq 37 ]; then return 0; fi
    [ "$(since "$started")" -lt "$E2E_TIMEOUT_MS" ] ||
      fail "waited $(since "$started") ms for ${file#"$e2e_dir"/} to be written (stamp before '$1', now '$stamp')"
    sleep 0.02
  done
}

# The record in FILE as the oracle reads it: "format 0|1", "contents 0|1", "board B0..B15",
# "initial ...", "seed", "moves", "elapsed", "flags". A file that is not 37 bytes fails the case.
read_record() { probe record-read "$(quadrillo_windows_path "$1")"; }  # read_record FILE

# A record the program must accept as it wrote it: right format and contents, no unused flag bit.
check_record() {  # check_record RECORD
  check_eq "record format / contents / unused flag bits" "1 / 1 / 0" \
    "$(record_field "$1" format) / $(record_field "$1" contents) / $(($(record_field "$1" flags) & 0xFC))"
}

# Writes a 37-byte record: two boards as 16 numbers each, seed, moves, elapsed, flags.
write_record() {  # write_record FILE "BOARD" "INITIAL" SEED MOVES ELAPSED FLAGS
  local file=$1
  shift
  probe record-write "$(quadrillo_windows_path "$file")" "$@" >/dev/null
  check_eq "size of the written record" 37 "$(stat -c %s "$file")"
}

# --- what the player sees ------------------------------------------------------------------------

# PNG of the screen region covering the given windows (their screen rects from the probe). The
# window may still be painting when asked: it is captured until two captures in a row agree.
screenshot() {  # screenshot FILE "L T R B" ["L T R B" ...]
  local file=$1 geometry a b c d
  shift
  geometry=$(printf '%s\n' "$@" | awk 'NR == 1 { l = $1; t = $2; r = $3; b = $4 }
    { if ($1 < l) l = $1; if ($2 < t) t = $2; if ($3 > r) r = $3; if ($4 > b) b = $4 }
    END { if (l < 0) l = 0; if (t < 0) t = 0; printf "%dx%d+%d+%d", r - l, b - t, l, t }')
  mkdir -p "$(dirname "$file")"
  local shot="$e2e_dir/shot" previous="$e2e_dir/shot.previous"
  local captures
  rm -f "$previous"
  for captures in $(seq 1 20); do
    import -window root -crop "$geometry" +repage -define png:exclude-chunks=date,time "png:$shot" ||
      fail "screenshot $file"
    if [ -f "$previous" ] && cmp -s "$shot" "$previous"; then break; fi
    mv "$shot" "$previous"
    sleep 0.05
  done
  # A picture, not a check: one that never settled is kept as the last capture, and said so.
  [ -f "$shot" ] || { mv "$previous" "$shot"; captures="$captures, none alike"; }
  if [ $# -gt 1 ]; then
    # Several windows: what lies between them is the bare root window; it is made transparent.
    local origin left top rect draws=()
    origin=${geometry#*+}
    left=${origin%+*}
    top=${origin#*+}
    for rect in "$@"; do
      read -r a b c d <<<"$rect"
      draws+=(-draw "rectangle $((a - left)),$((b - top)) $((c - left - 1)),$((d - top - 1))")
    done
    convert "$shot" \( +clone -alpha transparent -fill white "${draws[@]}" \) -alpha off \
      -compose CopyOpacity -composite -define png:exclude-chunks=date,time "png:$shot.masked" ||
      fail "masking $file"
    mv "$shot.masked" "$shot"
  fi
  mv "$shot" "$file"
  e2e_log "screenshot $file ($geometry, $captures captures)"
}
