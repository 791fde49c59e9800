#!/usr/bin/env bash
# cases.sh CASE PROBE_EXE GAME_EXE SHOT_DIR: one end-to-end case of the built game, played from
# outside as a player would: mouse clicks at the tiles' screen positions and keys from xdotool,
# what is shown read back by probe.exe, the save file checked on disk.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"

[ $# -eq 4 ] || { echo "usage: cases.sh CASE PROBE_EXE GAME_EXE SHOT_DIR" >&2; exit 2; }
case_name=$1
shot_dir=$4
e2e_setup "$2" "$3" "e2e_$case_name"
e2e_failure_shot="$shot_dir/failed-$case_name.png"
rm -f "$e2e_failure_shot"

HTCLOSE=20
SW_SHOWMINIMIZED=2
SW_SHOWMAXIMIZED=3
SOLVED_BOARD="1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 0"

# Presses a key chord while a tile button holds the keyboard focus. Wine handles input events in
# the order they came, so a later save or board change proves that the chord was handled.
key_on_tile() {  # key_on_tile CHORD
  focus_still_tile
  keys "$1"
}

save_now() {  # save_now: Ctrl+S from a focused tile, then the record that was written
  local stamp
  stamp=$(file_stamp)
  key_on_tile ctrl+s
  wait_saved "$stamp"
  record=$(read_record "$(save_file)")
  check_record "$record"
}

click_close_box() {
  local point x y
  point=$(caption_point "$HTCLOSE")
  read -r x y <<<"$point"
  xdo mousemove "$x" "$y" click 1
  expect_exit 0
}

row_of() { awk -v r="$2" '{ print $(4 * r + 1), $(4 * r + 2), $(4 * r + 3), $(4 * r + 4) }' <<<"$1"; }
column_of() { awk -v c="$2" '{ print $(c + 1), $(c + 5), $(c + 9), $(c + 13) }' <<<"$1"; }

# --- the cases -----------------------------------------------------------------------------------

# The first window, the layout, then a three-tile slide along the gap's row and along its column,
# and a diagonal click that moves nothing.
case_slide() {
  start_game
  local shown
  shown="$(field "$current_state" window visible) $(field "$current_state" window iconic)"
  check_eq "window visible, iconic, zoomed" "1 0 0" "$shown $(field "$current_state" window zoomed)"
  check_eq "client area" "272 314" "$(client_size "$current_state")"
  check_layout "$current_state"
  check_dealt "$current_state"
  local first moves=0 gap row before after
  first=$(board_of "$current_state")
  screenshot "$shot_dir/playing.png" "$(window_rect "$current_state")"

  gap=$(gap_of "$first")
  row=$((gap / 4))
  if [ $((gap % 4)) -ne 0 ]; then slide_to $((row * 4)); moves=$((moves + 1)); fi
  before=$(row_of "$(board_of "$current_state")" $row)
  slide_to $((row * 4 + 3))
  moves=$((moves + 1))
  after=$(row_of "$(board_of "$current_state")" $row)
  check_eq "row $row after the three-tile slide" "$(cut -d' ' -f2-4 <<<"$before") 0" "$after"
  e2e_log "row $row: $before -> $after"

  if [ $row -ne 0 ]; then slide_to 3; moves=$((moves + 1)); fi
  before=$(column_of "$(board_of "$current_state")" 3)
  slide_to 15
  moves=$((moves + 1))
  after=$(column_of "$(board_of "$current_state")" 3)
  check_eq "column 3 after the three-tile slide" "$(cut -d' ' -f2-4 <<<"$before") 0" "$after"
  e2e_log "column 3: $before -> $after"

  # The gap is in cell 15 now; cell 10 is diagonal to it. The save that follows the click proves
  # the click was handled before the board is compared.
  before=$(board_of "$current_state")
  click_cell "$current_state" 10
  wait_state "the focus on the diagonal tile after the click on it" focus_is $((TILE_FIRST + 10))
  save_now
  read_state
  check_eq "board after the diagonal click" "$before" "$(board_of "$current_state")"
  check_eq "saved board" "$before" "$(record_field "$record" board)"
  check_eq "saved initial board" "$first" "$(record_field "$record" initial)"
  check_eq "saved moves (one per slide, none for the diagonal click)" "$moves" \
    "$(record_field "$record" moves)"
  check_eq "saved flags" "0" "$(record_field "$record" flags)"
  # The clock counts whole seconds since the start and cannot be ahead of the time the case took.
  local elapsed
  elapsed=$(record_field "$record" elapsed)
  if ! [ "$elapsed" -ge 0 ] || ! [ "$elapsed" -le $(($(date +%s) - game_started_at + 1)) ]; then
    fail "saved clock $elapsed s after $(($(date +%s) - game_started_at)) s of play"
  fi
}

# Ctrl+S, Ctrl+Z, Ctrl+Y and Ctrl+O, each pressed while a tile button has the keyboard focus.
case_keys() {
  start_game
  local b0 b1 b2 gap
  b0=$(board_of "$current_state")
  gap=$(gap_of "$b0")
  slide_to $(((gap / 4) * 4 + (gap % 4 == 0 ? 3 : 0)))
  b1=$(board_of "$current_state")
  gap=$(gap_of "$b1")
  slide_to $((gap % 4 + (gap / 4 == 0 ? 12 : 0)))
  b2=$(board_of "$current_state")

  save_now
  check_eq "Ctrl+S: saved board" "$b2" "$(record_field "$record" board)"
  check_eq "Ctrl+S: saved moves" "2" "$(record_field "$record" moves)"

  key_on_tile ctrl+z
  wait_board "$b1" "first Ctrl+Z"
  key_on_tile ctrl+z
  wait_board "$b0" "second Ctrl+Z"
  # At the oldest state Ctrl+Z changes nothing; the save after it shows the board it left.
  key_on_tile ctrl+z
  save_now
  check_eq "Ctrl+Z at the oldest state" "$b0 / 0" \
    "$(record_field "$record" board) / $(record_field "$record" moves)"

  key_on_tile ctrl+y
  wait_board "$b1" "first Ctrl+Y"
  key_on_tile ctrl+y
  wait_board "$b2" "second Ctrl+Y"
  key_on_tile ctrl+y
  key_on_tile ctrl+z
  wait_board "$b1" "Ctrl+Z after a Ctrl+Y at the newest state"

  # The file holds b0 now (the save above); loading it starts a history of its own.
  key_on_tile ctrl+o
  wait_board "$b0" "Ctrl+O"
  check_enabled "$current_state" 1
  key_on_tile ctrl+z
  key_on_tile ctrl+y
  save_now
  check_eq "Ctrl+Z and Ctrl+Y right after a load" "$b0 / 0" \
    "$(record_field "$record" board) / $(record_field "$record" moves)"
}

# Ctrl+Shift+S opens Save As and Ctrl+Shift+O opens Open; Escape cancels each and nothing is
# written or changed.
case_dialogs() {
  start_game
  local b1 gap listing
  gap=$(gap_of "$(board_of "$current_state")")
  slide_to $(((gap + 4) % 16))
  b1=$(board_of "$current_state")
  local chord title dialog
  for chord in "ctrl+shift+s:Save As" "ctrl+shift+o:Open"; do
    title=${chord#*:}
    key_on_tile "${chord%%:*}"
    dialog=$(probe_wait "the $title dialog after ${chord%%:*}" "$E2E_TIMEOUT_MS" dialog "$game_window" "$title")
    e2e_log "$title dialog open"
    wait_dialog_keyboard "$dialog" "Escape in $title"
    keys Escape
    probe_wait "the $title dialog to close after Escape" "$E2E_TIMEOUT_MS" nodialog "$game_window" >/dev/null
    read_state
    check_eq "board after a cancelled $title" "$b1" "$(board_of "$current_state")"
  done
  listing=$(find "$e2e_dir" -mindepth 1 -maxdepth 1 -printf '%f\n' | awk '!/\.log$/ && !/^shot/' | sort |
    tr '\n' ' ')
  check_eq "files beside the exe after the cancelled dialogs" "quadrillo.exe " "$listing"
  save_now
  check_eq "Ctrl+S after the dialogs" "$b1" "$(record_field "$record" board)"
}

# A near-solved game loaded with Ctrl+O and won with one click; the congratulation box. The window
# is first dragged by its caption to the middle of the screen, where the box comes up, so the
# screenshot shows both together.
case_win() {
  start_game
  drag_to_centre
  local near="1 2 3 4 5 6 7 8 9 10 11 12 13 14 0 15" loaded_at box text time_text seconds
  write_record "$(save_file)" "$near" "$near" 1000 41 3725 0
  # Read before the key: the load cannot come earlier, so the bound below holds at any speed.
  loaded_at=$(date +%s)
  key_on_tile ctrl+o
  wait_board "$near" "Ctrl+O of the near-solved game"
  check_enabled "$current_state" 1
  click_cell "$current_state" 15
  box=$(probe_wait "the congratulation box after the winning click" "$E2E_TIMEOUT_MS" box "$game_window")
  check_eq "box caption" "Quadrillo" "$(line "$box" caption)"
  text=$(line "$box" text)
  # The clock ran on from the loaded 3725 s (01:02:05) for the few seconds since the load.
  time_text=${text##*Total Time: }
  seconds=$(awk -F: '{ print $1 * 3600 + $2 * 60 + $3 }' <<<"$time_text")
  check_eq "box text" \
    'Congratulations! You solved the puzzle!\n\nTotal Moves: 42\nTotal Time: '"$time_text" "$text"
  if ! [ "$seconds" -ge 3725 ] || ! [ "$seconds" -le $((3725 + $(date +%s) - loaded_at + 1)) ]; then
    fail "Total Time $time_text after loading 01:02:05"
  fi
  read_state
  check_eq "board after the winning click" "$SOLVED_BOARD" "$(board_of "$current_state")"
  screenshot "$shot_dir/won.png" "$(window_rect "$current_state")" "$(window_rect "$box")"
  click_ok "$box"

  # A won game takes no more moves; the tiles stay enabled.
  read_state
  check_enabled "$current_state" 1
  click_cell "$current_state" 14
  # The focus moving there proves the click was handled, before the save shows it moved nothing.
  wait_state "the focus on tile 14 after the click on the won game" focus_is $((TILE_FIRST + 14))
  save_now
  read_state
  check_eq "board after a click on the won game" "$SOLVED_BOARD" "$(board_of "$current_state")"
  local saved
  saved="$(record_field "$record" board) / $(record_field "$record" moves) / $(record_field "$record" flags)"
  saved="$saved / $(record_field "$record" seed) / $(record_field "$record" initial)"
  check_eq "saved after the win: board / moves / flags / seed / initial" \
    "$SOLVED_BOARD / 42 / 2 / 1000 / $near" "$saved"
}

# Pause and Resume through the File menu, opened from the keyboard: Alt selects "File" (the titles
# have no mnemonics), Down opens it on "New", two more Downs reach "Pause", Return chooses it.
case_pause() {
  start_game
  local b0 gap
  b0=$(board_of "$current_state")
  wait_keyboard "the keys of File > Pause"
  keys alt Down Down Down Return
  wait_state "all tiles disabled after Pause" enabled_as 0
  screenshot "$shot_dir/paused.png" "$(window_rect "$current_state")"
  # A disabled tile takes no click; the save shows the board and the paused flag.
  gap=$(gap_of "$b0")
  click_cell "$current_state" $(((gap + 4) % 16))
  keys ctrl+s
  wait_saved ""
  record=$(read_record "$(save_file)")
  check_record "$record"
  check_eq "saved while paused: board / moves / flags" "$b0 / 0 / 1" \
    "$(record_field "$record" board) / $(record_field "$record" moves) / $(record_field "$record" flags)"
  keys alt Down Down Down Return
  wait_state "tiles enabled again after Resume" enabled_as 1
  slide_to $(((gap + 4) % 16))
}

# File > Exit from the keyboard: Up from "New" wraps round to the last item, "Exit".
case_exit_menu() {
  start_game
  wait_keyboard "the keys of File > Exit"
  keys alt Down Up Return
  expect_exit 0
}

# A click on the caption's close box, found where the window answers HTCLOSE.
case_close_box() {
  start_game
  click_close_box
}

# Started minimised: the window is iconic with an empty client area and the layout of that size.
# Without a window manager Wine shows a minimised window as a short caption bar; a double click on
# it restores the window, which then lays out its normal size.
case_show_minimized() {
  start_game "$SW_SHOWMINIMIZED"
  wait_state "the window opens minimised" window_is iconic 1
  check_eq "client area when minimised" "0 0" "$(client_size "$current_state")"
  check_layout "$current_state"
  local point x y
  point=$(caption_point "$HTCAPTION")
  read -r x y <<<"$point"
  xdo mousemove "$x" "$y" click --repeat 2 --delay 80 1
  wait_state "the window is restored" window_is iconic 0
  check_eq "client area when restored" "272 314" "$(client_size "$current_state")"
  check_layout "$current_state"
  check_dealt "$current_state"
  click_close_box
}

# Started maximised: the window fills the screen and the tiles follow the large client area;
# closed with a click on its close box.
case_show_maximized() {
  start_game "$SW_SHOWMAXIMIZED"
  wait_state "the window opens maximised" window_is zoomed 1
  local w
  read -r w _ <<<"$(client_size "$current_state")"
  [ "$w" -ge 800 ] || fail "maximised client width $w"
  check_layout "$current_state"
  check_dealt "$current_state"
  click_close_box
}

# What a player may find where the save file should be: a device. A pseudo-terminal (to Wine what a
# serial port is) reached as game.qd through a symbolic link and as COM1 through the prefix's
# dosdevices/com1 link, and a FIFO as game.qd. A read of any would wait for ever; each load gives
# "Could not open save file.", a save onto the link leaves the link, and the game is as it was.
# What the program promises is that the command ends in its message instead of hanging: the bound
# is well past the longest the program waits on a file (its tries while a file is held take one
# second), with seconds to spare for a loaded machine and probe.exe's own start. How long each
# message took is printed.
SAVE_RETRY_BUDGET_MS=1000
DEVICE_MESSAGE_MS=$((SAVE_RETRY_BUDGET_MS + 9000))
pty_pid=""
com1_link=""
com1_was=""

end_devices() {
  [ -n "$pty_pid" ] && kill "$pty_pid" 2>/dev/null
  if [ -n "$com1_link" ]; then
    if [ -n "$com1_was" ]; then ln -sfn "$com1_was" "$com1_link"; else rm -f "$com1_link"; fi
  fi
  return 0
}

case_devices() {
  local pty_name="$e2e_dir/pty-name" pty before start dialog
  e2e_on_exit=end_devices
  # The slave end stays open as long as the Python process lives: the device is there and silent.
  # Python makes it the controlling terminal of a session of its own: otherwise the wineserver,
  # which opens it for the game, would take it as its own and get the hang-up (SIGHUP, on which it
  # prints all its objects) when the case ends.
  python3 -c 'import fcntl, os, pty, sys, termios, time
os.setsid()
master, slave = pty.openpty()
fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
with open(sys.argv[1] + ".part", "w") as f: f.write(os.ttyname(slave))
os.rename(sys.argv[1] + ".part", sys.argv[1])
time.sleep(3600)' "$pty_name" &
  pty_pid=$!
  local started
  started=$(now_ms)
  until [ -s "$pty_name" ]; do
    kill -0 "$pty_pid" 2>/dev/null || fail "python3 ended before it opened a pseudo-terminal"
    [ "$(since "$started")" -lt "$E2E_TIMEOUT_MS" ] || fail "waited $(since "$started") ms for a pseudo-terminal from python3"
    sleep 0.05
  done
  pty=$(cat "$pty_name")
  ln -s "$pty" "$(save_file)"
  start_game
  before=$(board_of "$current_state")

  focus_still_tile
  start=$(now_ms)
  keys ctrl+o
  expect_error_box "Could not open save file." "$start" "$DEVICE_MESSAGE_MS"
  focus_still_tile
  start=$(now_ms)
  keys ctrl+s
  expect_error_box "Could not create save file." "$start" "$DEVICE_MESSAGE_MS"
  check_eq "game.qd after the save onto the link" "$pty" "$(readlink "$(save_file)")"

  com1_link="$WINEPREFIX/dosdevices/com1"
  com1_was=$(readlink "$com1_link" || true)
  ln -sfn "$pty" "$com1_link"
  key_on_tile ctrl+shift+o
  dialog=$(probe_wait "the Open dialog after Ctrl+Shift+O" "$E2E_TIMEOUT_MS" dialog "$game_window" Open)
  wait_dialog_keyboard "$dialog" "typing COM1 into Open"
  keys Home shift+End
  xdo type --delay 20 COM1
  start=$(now_ms)
  keys Return
  expect_error_box "Could not open save file." "$start" "$DEVICE_MESSAGE_MS"

  rm "$(save_file)"
  mkfifo "$(save_file)"
  focus_still_tile
  start=$(now_ms)
  keys ctrl+o
  expect_error_box "Could not open save file." "$start" "$DEVICE_MESSAGE_MS"
  read_state
  check_eq "board after the loads and the save" "$before" "$(board_of "$current_state")"
}

# A folder below BASE whose Unix path is LENGTH characters, made: its path.
deep_folder() {  # deep_folder BASE LENGTH
  local path=$1 part left
  while [ ${#path} -lt "$2" ]; do
    left=$(($2 - ${#path} - 1))
    part=$((left > 60 ? 60 : left))
    # Never leave a single character for the next step, which needs a slash and a name.
    [ $((left - part)) -eq 1 ] && part=$((part - 1))
    path="$path/$(printf '%*s' "$part" '' | tr ' ' d)"
  done
  mkdir -p "$path"
  echo "$path"
}

# quadrillo.exe at Windows paths of 262, 300 and 1,000 characters, started from another folder:
# Ctrl+S writes game.qd beside it and nowhere else (not in the folder it was started from, nor in
# C:\windows, where a bare name would land), Ctrl+O reads it back, and Save As opens on game.qd:
# beside the exe where that path fits the dialog's 260 characters (the exe's own path may not), in
# the folder the game was started from where it does not.
case_deep_folders() {
  local length elsewhere="$e2e_dir/elsewhere" in_windows="$WINEPREFIX/drive_c/windows/game.qd"
  local windows_stamp saved gap others dialog dialog_folder
  mkdir -p "$elsewhere"
  windows_stamp=$(stat -c '%Y.%s' "$in_windows" 2>/dev/null || echo none)
  game_start_dir=$elsewhere
  for length in 262 300 1000; do
    # Z: + the folder + \ + quadrillo.exe
    game_dir=$(deep_folder "$(realpath -m "$e2e_dir")/deep$length" $((length - 16)))
    start_game
    check_eq "length of the exe's Windows path" "$length" "${#game_exe_win}"
    save_now
    saved=$(record_field "$record" board)
    gap=$(gap_of "$saved")
    slide_to $(((gap + 4) % 16))
    key_on_tile ctrl+o
    wait_board "$saved" "Ctrl+O beside an exe of $length characters"
    check_eq "beside the exe" "game.qd quadrillo.exe" "$(find "$game_dir" -mindepth 1 -printf '%f\n' | sort | xargs)"
    others=$(find "$e2e_dir" -name game.qd -not -path "$game_dir/game.qd" | wc -l)
    check_eq "other game.qd files below the case's folder" 0 "$others"
    check_eq "C:\\windows\\game.qd" "$windows_stamp" "$(stat -c '%Y.%s' "$in_windows" 2>/dev/null || echo none)"
    # Z: + the folder + \game.qd within 259 characters: an exe path of at most 265.
    if [ "$length" -le 265 ]; then dialog_folder=$game_dir; else dialog_folder=$elsewhere; fi
    rm "$game_dir/game.qd"
    key_on_tile ctrl+shift+s
    dialog=$(probe_wait "the Save As dialog after Ctrl+Shift+S" "$E2E_TIMEOUT_MS" dialog "$game_window" "Save As")
    check_eq "Save As starts from" "game.qd" "$(line "$dialog" file)"
    # Return takes the name as it stands: the save lands in the folder the dialog opened on.
    wait_dialog_keyboard "$dialog" "Return in Save As"
    keys Return
    probe_wait "the Save As dialog to close after Return" "$E2E_TIMEOUT_MS" nodialog "$game_window" >/dev/null
    wait_saved "" "$dialog_folder/game.qd"
    check_eq "game.qd files below the case's folder after Save As" 1 "$(find "$e2e_dir" -name game.qd | wc -l)"
    rm "$dialog_folder/game.qd"
    click_close_box
    rm -rf "$e2e_dir/deep$length"
  done
}

declare -F "case_$case_name" >/dev/null || fail "no case $case_name"
e2e_log "case $case_name"
"case_$case_name"
