# lib.sh: what the end-to-end cases share: starting the game in a folder of its own, reading its
# windows through probe.exe, clicking and typing at it with xdotool, and the save file on disk.
# Sourced by cases.sh and package.sh; needs DISPLAY and the Wine variables from CTest.
#
# Every wait is bounded: a poll with a deadline, never a bare sleep that hopes it was long enough.
# With no window manager and Wine drawing its own frames, Win32 screen coordinates are X root
# coordinates (a window at 0,0 is an X window at +0+0), so a tile's screen centre is where xdotool
# clicks.

set -u

E2E_TIMEOUT_MS=${E2E_TIMEOUT_MS:-10000}
e2e_dir=""
game_dir=""
game_pid=""
game_window=""
game_exe_win=""
e2e_failed=0
e2e_failure_shot=""
e2e_started=$(date +%s.%N)

e2e_log() { echo "[$(e2e_elapsed)] $*"; }

e2e_elapsed() { awk -v a="$e2e_started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2fs", b - a }'; }

fail() {
  echo "FAIL: $*" >&2
  e2e_failed=1
  exit 1
}

check_eq() {  # check_eq WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

# A fresh folder for the case (the game's folder unless game_dir is set), removed again on exit,
# with the game ended if it still runs.
e2e_setup() {  # e2e_setup PROBE_EXE GAME_EXE
  probe_exe=$1
  built_exe=$2
  [ -f "$probe_exe" ] || fail "no probe at $probe_exe"
  [ -f "$built_exe" ] || fail "no game at $built_exe"
  [ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set"
  e2e_dir=$(mktemp -d "${TMPDIR:-/tmp}/quadrillo-e2e.XXXXXX")
  game_dir=$e2e_dir
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local status=$?
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    # A game left running would stand over the next case's window: end it through its window
    # (which also reaches a game that probe.exe launched), then end the Wine process we started.
    [ -n "$game_window" ] ||
      game_window=$(probe find "$game_exe_win" 2000 | awk '$1 == "window" { print $2 }')
    [ -n "$game_window" ] && probe kill "$game_window" >/dev/null
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  if [ $status -ne 0 ]; then
    # What the screen showed when the case failed, for whoever reads the log.
    if [ -n "${e2e_failure_shot:-}" ]; then
      mkdir -p "$(dirname "$e2e_failure_shot")"
      import -window root "$e2e_failure_shot" 2>/dev/null && echo "screen at the failure: $e2e_failure_shot" >&2
    fi
    if [ -s "$e2e_dir/wine-stderr.log" ]; then
      echo "--- Wine's messages:" >&2
      tail -n 20 "$e2e_dir/wine-stderr.log" >&2
    fi
  fi
  [ -n "$e2e_dir" ] && rm -rf "$e2e_dir"
  if [ $status -eq 0 ] && [ $e2e_failed -eq 0 ]; then e2e_log "passed"; fi
  exit $status
}

# Z:\ is the root of the Unix file system in every Wine prefix.
win_path() {
  local p
  p=$(realpath "$1")
  printf 'Z:%s' "${p//\//\\}"
}

probe() { wine "$probe_exe" "$@" 2>>"$e2e_dir/wine-stderr.log"; }

# The value after KEY on the probe line that starts with TAG ("window ... iconic 1 ...").
field() {  # field TEXT TAG KEY
  awk -v tag="$2" -v key="$3" '$1 == tag {
    for (i = 2; i < NF; i++) if ($i == key) { print $(i + 1); exit } }' <<<"$1"
}

line() { awk -v tag="$2" '$1 == tag { $1 = ""; sub(/^ /, ""); print; exit }' <<<"$1"; }

# Copies the exe into the game's folder (unless one is there) and starts it there as its own
# process, so game.qd lands beside it. With a show command (a number), probe.exe starts it through
# CreateProcessW with that show command and passes its exit code on.
start_game() {  # start_game [SHOW]
  [ -f "$game_dir/quadrillo.exe" ] || cp "$built_exe" "$game_dir/quadrillo.exe"
  game_exe_win=$(win_path "$game_dir/quadrillo.exe")
  if [ $# -gt 0 ]; then
    (cd "$game_dir" && exec wine "$probe_exe" launch "$1" "$game_exe_win" 120000 \
      >"$e2e_dir/launch.log" 2>>"$e2e_dir/wine-stderr.log") &
  else
    (cd "$game_dir" && exec wine quadrillo.exe >/dev/null 2>>"$e2e_dir/wine-stderr.log") &
  fi
  game_pid=$!
  local out
  out=$(probe find "$game_exe_win" "$E2E_TIMEOUT_MS") || fail "the main window did not appear: $out"
  game_window=$(awk '$1 == "window" { print $2 }' <<<"$out")
  # Keys go where the keyboard focus is: only once the window is active do they reach it.
  wait_state "the main window becomes active" '[ "$(field "$s" window active)" = 1 ]'
  e2e_log "game started, window $game_window"
}

# Waits for the game process to end and checks its exit code.
expect_exit() {  # expect_exit CODE
  local deadline=$(($(date +%s) + E2E_TIMEOUT_MS / 1000))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the game did not end"
    sleep 0.05
  done
  local code=0
  wait "$game_pid" || code=$?
  game_pid=""
  check_eq "exit code" "$1" "$code"
  e2e_log "game ended with exit code $code"
}

state() { probe state "$game_window" || fail "no main window"; }

board_of() { line "$1" board; }

# The state once the board reads as expected, or a failure at the deadline.
wait_board() {  # wait_board "B0 ... B15" WHAT
  local deadline=$(($(date +%s%N) / 1000000 + E2E_TIMEOUT_MS)) s
  while :; do
    s=$(state)
    [ "$(board_of "$s")" = "$1" ] && { current_state=$s; return 0; }
    [ $(($(date +%s%N) / 1000000)) -lt $deadline ] || fail "$2: board '$(board_of "$s")', expected '$1'"
    sleep 0.02
  done
}

# Waits until CONDITION (a shell command reading $s) holds for the state.
# Polls the state until CONDITION holds (it sees the state as $s) or MS milliseconds pass; the last
# state read is left in last_state either way.
poll_state() {  # poll_state CONDITION MS
  local deadline=$(($(date +%s%N) / 1000000 + $2)) s
  while :; do
    s=$(state)
    last_state=$s
    if eval "$1"; then current_state=$s; return 0; fi
    [ $(($(date +%s%N) / 1000000)) -lt $deadline ] || return 1
    sleep 0.02
  done
}

wait_state() {  # wait_state WHAT CONDITION
  poll_state "$2" "$E2E_TIMEOUT_MS" || fail "$1 (last state: $(line "$last_state" window))"
}

tile_line() { awk -v i="$2" '$1 == "tile" && $2 == i' <<<"$1"; }

# Screen centre of cell I's button.
click_cell() {  # click_cell STATE I
  local t
  t=$(tile_line "$1" "$2")
  [ -n "$t" ] || fail "no tile $2"
  xdotool mousemove "$(awk '{ print $10 }' <<<"$t")" "$(awk '{ print $11 }' <<<"$t")" click 1
}

gap_of() {  # gap_of "B0 ... B15": index of the 0
  awk '{ for (i = 1; i <= NF; i++) if ($i == "0") { print i - 1; exit } }' <<<"$1"
}

# The board after sliding the run between the gap and cell I, as the game should do it.
slid() {  # slid "B0 ... B15" I
  awk -v i="$2" '{
    for (k = 0; k < 16; k++) b[k] = $(k + 1)
    for (k = 0; k < 16; k++) if (b[k] == "0") g = k
    r = int(i / 4); c = i % 4; gr = int(g / 4); gc = g % 4
    if (r == gr && c != gc) step = (c > gc) ? 1 : -1
    else if (c == gc && r != gr) step = (r > gr) ? 4 : -4
    else step = 0
    if (step != 0) for (k = g; k != i; k += step) { b[k] = b[k + step]; b[k + step] = "0" }
    out = b[0]; for (k = 1; k < 16; k++) out = out " " b[k]; print out
  }' <<<"$1"
}

# Clicks a tile that is in neither the gap's row nor its column: the player's way to put the
# keyboard focus on a tile button without moving anything.
focus_still_tile() {  # focus_still_tile
  local board gap i
  board=$(board_of "$current_state")
  gap=$(gap_of "$board")
  for i in 0 5 10 15 3 6 9 12 1 2 4 7 8 11 13 14; do
    if [ $((i / 4)) -ne $((gap / 4)) ] && [ $((i % 4)) -ne $((gap % 4)) ]; then
      # Right after a modal dialog closes, Wine may still be handing the activation back to the
      # main window and drop a click; a click off the gap's lines moves nothing, so it is retried.
      local try
      for try in 1 2 3; do
        click_cell "$current_state" "$i"
        poll_state "[ \"\$(line \"\$s\" focus)\" = $((4000 + i)) ]" 3000 && return 0
      done
      fail "focus on tile $i (last state: $(line "$last_state" window))"
    fi
  done
  fail "no tile off the gap's lines"
}

# Clicks cell I and waits for the board the slide must give.
slide_to() {  # slide_to I
  local expected
  expected=$(slid "$(board_of "$current_state")" "$1")
  [ "$expected" != "$(board_of "$current_state")" ] || fail "cell $1 is not in the gap's row or column"
  click_cell "$current_state" "$1"
  wait_board "$expected" "click on cell $1"
}

# The Win32 layout of a client area W x H: tile I's x y w h.
expected_tile_rect() {  # expected_tile_rect W H I
  awk -v W="$1" -v H="$2" -v i="$3" 'BEGIN {
    gw = W - 2; if (gw < 0) gw = 0; gh = H - 34; if (gh < 0) gh = 0
    tw = int((gw - 3) / 4); th = int((gh - 3) / 4); if (tw < 1) tw = 1; if (th < 1) th = 1
    print 1 + (tw + 1) * (i % 4), 33 + (th + 1) * int(i / 4), tw, th }'
}

check_layout() {  # check_layout STATE
  local w h i actual expected
  w=$(awk '$1 == "client" { print $2 }' <<<"$1")
  h=$(awk '$1 == "client" { print $3 }' <<<"$1")
  for i in $(seq 0 15); do
    actual=$(tile_line "$1" "$i" | awk '{ print $6, $7, $8, $9 }')
    expected=$(expected_tile_rect "$w" "$h" "$i")
    check_eq "tile $i rect in a ${w}x${h} client area" "$expected" "$actual"
  done
  check_eq "Moves label" "10 8 120 18" "$(awk '$1 == "label" && $2 == 5001 { print $3, $4, $5, $6 }' <<<"$1")"
  check_eq "Time label" "$((w - 170)) 8 160 18" \
    "$(awk '$1 == "label" && $2 == 5002 { print $3, $4, $5, $6 }' <<<"$1")"
}

# --- the save file -------------------------------------------------------------------------------

save_file() { echo "$game_dir/game.qd"; }

# Waits until game.qd has been (re)written: its modification time differs from BEFORE.
wait_saved() {  # wait_saved BEFORE_STAMP
  local deadline=$(($(date +%s%N) / 1000000 + E2E_TIMEOUT_MS)) stamp
  while :; do
    stamp=$(file_stamp)
    [ -n "$stamp" ] && [ "$stamp" != "$1" ] && [ "$(stat -c %s "$(save_file)")" -eq 37 ] && return 0
    [ $(($(date +%s%N) / 1000000)) -lt $deadline ] || fail "game.qd was not written"
    sleep 0.02
  done
}

file_stamp() { stat -c '%Y.%y' "$(save_file)" 2>/dev/null; }

# Fields of the 37-byte record: "board B0..B15", "initial ...", "seed", "moves", "elapsed", "flags".
read_record() {  # read_record FILE
  local size
  size=$(stat -c %s "$1")
  [ "$size" -eq 37 ] || fail "save file is $size bytes, expected 37"
  od -An -tu1 -v "$1" | tr -s ' \n' ' ' | awk '{
    magic = sprintf("%c%c%c%c", $1, $2, $3, $4)
    print "magic", magic
    print "version", $5 + 256 * ($6 + 256 * ($7 + 256 * $8))
    out = "board"; for (k = 9; k <= 16; k++) out = out " " ($k % 16) " " int($k / 16); print out
    out = "initial"; for (k = 17; k <= 24; k++) out = out " " ($k % 16) " " int($k / 16); print out
    print "seed", $25 + 256 * ($26 + 256 * ($27 + 256 * $28))
    print "moves", $29 + 256 * ($30 + 256 * ($31 + 256 * $32))
    e = $33 + 256 * ($34 + 256 * ($35 + 256 * $36)); if (e >= 2147483648) e -= 4294967296
    print "elapsed", e
    print "flags", $37 }'
}

record_field() { awk -v k="$2" '$1 == k { $1 = ""; sub(/^ /, ""); print; exit }' <<<"$1"; }

# Writes a 37-byte record: two boards as 16 numbers each, seed, moves, elapsed, flags.
write_record() {  # write_record FILE "BOARD" "INITIAL" SEED MOVES ELAPSED FLAGS
  local bytes
  bytes=$(awk -v b="$2" -v ib="$3" -v seed="$4" -v moves="$5" -v el="$6" -v flags="$7" '
    function le32(v,   k, s) { if (v < 0) v += 4294967296; s = ""
      for (k = 0; k < 4; k++) { s = s sprintf("\\x%02x", v % 256); v = int(v / 256) } return s }
    function packed(text,   c, k, s) { split(text, c, " "); s = ""
      for (k = 1; k <= 16; k += 2) s = s sprintf("\\x%02x", c[k] + 16 * c[k + 1]); return s }
    BEGIN { printf "QDL1%s%s%s%s%s%s\\x%02x", le32(1), packed(b), packed(ib), le32(seed),
              le32(moves), le32(el), flags }')
  printf "$bytes" >"$1"
  [ "$(stat -c %s "$1")" -eq 37 ] || fail "wrote $(stat -c %s "$1") bytes"
}

# --- what the player sees ------------------------------------------------------------------------

# PNG of the screen region covering the given windows (their screen rects from the probe). The
# window may still be painting when asked: it is captured until two captures in a row agree.
screenshot() {  # screenshot FILE "L T R B" ["L T R B" ...]
  local file=$1 geometry try a b c d
  shift
  geometry=$(printf '%s\n' "$@" | awk 'NR == 1 { l = $1; t = $2; r = $3; b = $4 }
    { if ($1 < l) l = $1; if ($2 < t) t = $2; if ($3 > r) r = $3; if ($4 > b) b = $4 }
    END { if (l < 0) l = 0; if (t < 0) t = 0; printf "%dx%d+%d+%d", r - l, b - t, l, t }')
  mkdir -p "$(dirname "$file")"
  local shot="$e2e_dir/shot" previous="$e2e_dir/shot.previous"
  rm -f "$previous"
  for try in $(seq 1 20); do
    import -window root -crop "$geometry" +repage -define png:exclude-chunks=date,time "png:$shot" ||
      fail "screenshot $file"
    if [ -f "$previous" ] && cmp -s "$shot" "$previous"; then break; fi
    mv "$shot" "$previous"
    sleep 0.05
  done
  [ -f "$shot" ] || mv "$previous" "$shot"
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
  e2e_log "screenshot $file ($geometry)"
}

window_rect() { awk '$1 == "rect" { print $2, $3, $4, $5; exit }' <<<"$1"; }

# Keys as a player types them; they go to the window that has the X input focus, which Wine gives
# to the active window.
keys() { xdotool key --delay 20 "$@"; }
