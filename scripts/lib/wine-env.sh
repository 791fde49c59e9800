# shellcheck shell=bash
# wine-env.sh: the project's one Wine set-up: a quiet 64-bit Wine with no desktop integration, in
# a prefix given by the caller, and a server that is always stopped again. Sourced by scripts that
# run with set -euo pipefail:
#   quadrillo_wine_env PREFIX     exports the Wine variables for PREFIX
#   quadrillo_build_prefix DIR    the prefix a Windows build's tests run in (its QUADRILLO_WINEPREFIX)
#   quadrillo_wine_prefix         makes that prefix once (and stops the server it needed)
#   quadrillo_wine_player_prefix  the same for scripts/play's prefix, with the window manager's
#                                 frames
#   quadrillo_wine_start [CMD..]  a persistent server with Wine's background services for a run of
#                                 many Wine processes; it and CMD (the caller's own clean-up) run
#                                 when the script ends, interrupted or not
#   quadrillo_wine_display DIR CMD..
#                                 runs CMD in a virtual display with the Wine variables of a
#                                 Windows build DIR's test prefix, that prefix made first
#   quadrillo_wine_display_in PREFIX CMD..
#                                 the same for a prefix of the caller's own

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
quadrillo_wine_prefix() {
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
# over the script's EXIT, INT and TERM traps.
quadrillo_wine_start() {  # quadrillo_wine_start [CLEANUP COMMAND ARGS...]
  [ -n "${DISPLAY:-}" ] || { echo "quadrillo_wine_start: DISPLAY is not set" >&2; return 1; }
  quadrillo_wine_cleanup=("$@")
  trap quadrillo_wine_exit EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  wineserver -p
  # Wine's background services, started once with their output detached: otherwise every process
  # of the run waits for them (or CTest waits on their open pipes).
  wineboot >/dev/null 2>&1 </dev/null
  # The desktop process is otherwise started by the first GUI program and inherits its output
  # pipe, so CTest would see that test running until the whole run ends. A GUI call made here, with
  # its output detached, starts it and returns only once the desktop is up: started in the
  # background instead, a test that came first could still start a second one of its own.
  wine rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null
}

# xvfb-run -a picks a free display number, so runs side by side (another worktree's suite, the
# benchmarks) do not share a display or, with their own prefixes, a server.
quadrillo_wine_display_in() {  # quadrillo_wine_display_in PREFIX COMMAND [ARGS...]
  quadrillo_wine_env "$1"
  shift
  quadrillo_wine_prefix
  xvfb-run -a -s "-screen 0 $QUADRILLO_SCREEN" "$@"
}

quadrillo_wine_display() {  # quadrillo_wine_display WINDOWS_BUILD_DIR COMMAND [ARGS...]
  local prefix
  prefix=$(quadrillo_build_prefix "$1")
  shift
  quadrillo_wine_display_in "$prefix" "$@"
}
