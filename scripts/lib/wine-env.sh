# shellcheck shell=bash
# wine-env.sh: the project's one Wine set-up: a quiet 64-bit Wine with no desktop integration, in
# a prefix given by the caller, and a server that is always stopped again. Sourced by scripts that
# run with set -euo pipefail:
#   quadrillo_wine_env PREFIX     exports the Wine variables for PREFIX
#   quadrillo_build_prefix DIR    the prefix a Windows build's tests run in (its QUADRILLO_WINEPREFIX)
#   quadrillo_wine_prefix         makes that prefix once (and stops the server it needed)
#   quadrillo_wine_player_prefix  the same for scripts/play's prefix, with the window manager's
#                                 frames
#   quadrillo_wine_start USER [CMD..]
#                                 a persistent server with Wine's background services and one
#                                 lasting desktop (USER: desktop-user.exe) for a run of many Wine
#                                 processes; it and CMD (the caller's own clean-up) end when the
#                                 script ends, interrupted or not
#   quadrillo_windows_path PATH   a Unix path as Wine's Z: drive names it
#   quadrillo_wine_display DIR CMD..
#                                 runs CMD in a virtual display with the Wine variables of a
#                                 Windows build DIR's test prefix, that prefix made first
#   quadrillo_wine_display_in PREFIX CMD..
#                                 the same for a prefix of the caller's own
#   quadrillo_virtual_display CMD..
#                                 runs CMD in a virtual X display of its own

# The virtual screen every test, picture and benchmark runs in: wide and tall enough for a
# maximised game and a message box beside a window in the middle.
QUADRILLO_SCREEN=1280x1024x24

# The prefix set-up is the installed launcher's, so that the tests' prefixes and the player's are
# made the same way: quadrillo_wine_env, quadrillo_wine_stop and quadrillo_wine_make_prefix.
# shellcheck source=../../release/quadrillo
. "$(dirname "${BASH_SOURCE[0]}")/../../release/quadrillo"

quadrillo_build_prefix() {
  local cached
  cached=$(sed -n 's/^QUADRILLO_WINEPREFIX:PATH=//p' "$1/CMakeCache.txt" 2>/dev/null || true)
  echo "${cached:-$1/wineprefix}"
}

# Makes the prefix if it is not there yet, or was made with other settings. It is booted without a
# display: a display-less boot is quick and shows no dialogs. Wine's own frames (Managed=N) avoid a
# ~2 s wait whenever a top-level window is hidden or destroyed without a window manager.
# A prefix made before Wine's 32-bit side (Debian's wine32, whose loader is /usr/lib/wine/wine) was
# installed has no 32-bit system files, and Wine adds none later: the 32-bit build's tests could not
# start in it ("could not load kernel32.dll"). A test prefix holds nothing worth keeping, so it is
# made again, unless a server still runs on it.
quadrillo_wine_prefix() {
  if [ -x /usr/lib/wine/wine ] && [ -f "$WINEPREFIX/.quadrillo-ready" ] &&
    [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    if quadrillo_wine_server_running; then
      echo "quadrillo_wine_prefix: $WINEPREFIX has no 32-bit side, and a Wine server runs on it" >&2
      return 1
    fi
    echo "Making the Wine prefix $WINEPREFIX again: it was made without Wine's 32-bit side"
    rm -rf "$WINEPREFIX"
  fi
  quadrillo_wine_make_prefix $'\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n'
}

# The same for scripts/play: on a player's desktop the window manager draws the frames.
quadrillo_wine_player_prefix() {
  quadrillo_wine_make_prefix ""
}

quadrillo_wine_cleanup=()

quadrillo_wine_exit() {
  local status=$?
  trap - EXIT INT TERM
  quadrillo_wine_stop
  if [ ${#quadrillo_wine_cleanup[@]} -gt 0 ]; then "${quadrillo_wine_cleanup[@]}" || true; fi
  exit "$status"
}

# Needs DISPLAY: every Wine process of the run then shares one server that has a display. Takes
# over the script's EXIT, INT and TERM traps. DESKTOP_USER is a Windows build's desktop-user.exe
# (target quadrillo_desktop_user, tests/wine).
quadrillo_wine_start() {  # quadrillo_wine_start DESKTOP_USER [CLEANUP COMMAND ARGS...]
  [ -n "${DISPLAY:-}" ] || { echo "quadrillo_wine_start: DISPLAY is not set" >&2; return 1; }
  local user=$1 ready deadline
  shift
  [ -f "$user" ] || { echo "quadrillo_wine_start: no $user (build target quadrillo_desktop_user)" >&2; return 1; }
  quadrillo_wine_cleanup=("$@")
  trap quadrillo_wine_exit EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  wineserver -p
  # Wine's background services, started once with their output detached: otherwise every process
  # of the run waits for them (or CTest waits on their open pipes).
  wineboot >/dev/null 2>&1 </dev/null
  # Wine closes the desktop about a second after its last user ends, and the next GUI program then
  # starts a new desktop process that inherits its output: CTest would see that test running until
  # the whole run ends, and every later program would race a closing desktop. One lasting user,
  # with its output detached, keeps the first desktop for the whole run; the server ends it. The
  # run goes on only once it is a user, so no test can come first and start a desktop of its own.
  ready=$(mktemp -u "${TMPDIR:-/tmp}/quadrillo-desktop.XXXXXX")
  wine "$user" "$(quadrillo_windows_path "$ready")" >/dev/null 2>&1 </dev/null &
  quadrillo_wine_desktop_user=$!
  deadline=$((SECONDS + 120))
  until [ -f "$ready" ]; do
    if ! kill -0 "$quadrillo_wine_desktop_user" 2>/dev/null; then
      echo "quadrillo_wine_start: $user ended before it was a user of the desktop" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "quadrillo_wine_start: $user was no user of the desktop after 120 s" >&2
      return 1
    fi
    sleep 0.05
  done
  rm -f "$ready"
}

# 32 or 64: the bits of a Windows exe, read from its PE header's machine field.
quadrillo_pe_bits() {  # quadrillo_pe_bits EXE
  local offset machine
  offset=$(od -An -tu4 -j 60 -N 4 "$1") || return 1
  machine=$(od -An -tx1 -j "$((offset + 4))" -N 2 "$1" | tr -d ' \n') || return 1
  case $machine in
    6486) echo 64 ;;
    4c01) echo 32 ;;
    *) echo "quadrillo_pe_bits: $1 is neither an x86-64 nor an i386 exe ($machine)" >&2; return 1 ;;
  esac
}

# The Wine loader that starts EXE by its Unix path. Debian's wine command runs Wine's 32-bit loader
# whenever wine32 is installed, and that loader hands a 64-bit exe on to wine64, but not one whose
# path is longer than MAX_PATH: then nothing starts and nothing is said (docs/development.md, Wine's
# limits). wine64 itself starts a 64-bit exe at any depth.
quadrillo_wine_loader() {  # quadrillo_wine_loader EXE
  local bits
  bits=$(quadrillo_pe_bits "$1") || return 1
  if [ "$bits" = 64 ] && [ -x /usr/lib/wine/wine64 ]; then
    echo /usr/lib/wine/wine64
  else
    echo wine
  fi
}

# The Windows name of a Unix path: Z:\ is the root of the Unix file system in every Wine prefix.
quadrillo_windows_path() {  # quadrillo_windows_path PATH
  local p
  p=$(realpath -m "$1")
  printf 'Z:%s' "${p//\//\\}"
}

# Runs COMMAND in a virtual X display of its own (QUADRILLO_SCREEN), with DISPLAY and XAUTHORITY
# set for it, and ends the display after it; COMMAND's exit code is the result. The X server picks
# the display number itself (-displayfd), so runs side by side (another worktree's suite, the
# benchmarks, the package test's own display) never race for one number: xvfb-run -a looks for a
# free number by its lock file first, and two runs that look at once can both take it. Access
# needs the display's own cookie, as with xvfb-run.
quadrillo_virtual_display() {  # quadrillo_virtual_display COMMAND [ARGS...]
  local dir cookie xvfb number status=0 deadline
  dir=$(mktemp -d "${TMPDIR:-/tmp}/quadrillo-display.XXXXXX")
  cookie=$(mcookie)
  # The server takes every cookie of its -auth file, whatever display an entry names; the client
  # looks for the display it connects to, which is known once the server is up.
  : >"$dir/Xauthority"
  xauth -q -f "$dir/Xauthority" add :0 . "$cookie"
  Xvfb -displayfd 3 -screen 0 "$QUADRILLO_SCREEN" -nolisten tcp -auth "$dir/Xauthority" \
    3>"$dir/number" >"$dir/xvfb.log" 2>&1 </dev/null &
  xvfb=$!
  # The number is written once the server accepts connections.
  deadline=$((SECONDS + 60))
  until [ -s "$dir/number" ]; do
    if ! kill -0 "$xvfb" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
      echo "quadrillo_virtual_display: Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
      kill "$xvfb" 2>/dev/null || true
      rm -rf "$dir"
      return 1
    fi
    sleep 0.05
  done
  number=$(head -n 1 "$dir/number")
  xauth -q -f "$dir/Xauthority" add ":$number" . "$cookie"
  DISPLAY=":$number" XAUTHORITY="$dir/Xauthority" "$@" || status=$?
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
  return "$status"
}

quadrillo_wine_display_in() {  # quadrillo_wine_display_in PREFIX COMMAND [ARGS...]
  quadrillo_wine_env "$1"
  shift
  quadrillo_wine_prefix
  quadrillo_virtual_display "$@"
}

quadrillo_wine_display() {  # quadrillo_wine_display WINDOWS_BUILD_DIR COMMAND [ARGS...]
  local prefix
  prefix=$(quadrillo_build_prefix "$1")
  shift
  quadrillo_wine_display_in "$prefix" "$@"
}
