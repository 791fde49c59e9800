#!/usr/bin/env bash
# play.sh PYTHON: scripts/play's player folder and desktop menu entry, and the installed launcher,
# with a temporary HOME and no display. The exe is a stand-in file (QUADRILLO_PLAY_EXE), so nothing
# is installed or built: --install copies it into the player folder (again only when it changed,
# never over a copy in use), installs the launcher there and adds a valid menu entry that runs it
# and the icon's 48 and 256 images; --uninstall removes exactly those and the folders made for them,
# and leaves the player's saves alone. PYTHON has Pillow, to read the icon.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: play.sh PYTHON" >&2; exit 2; }
python=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
play=$top/scripts/play
work=$(mktemp -d "${TMPDIR:-/tmp}/quadrillo-play.XXXXXX")
holder=""
cleanup() {
  if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || :; fi
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../lib/check.sh
. "$top/tests/lib/check.sh"
check_name=player_play
check_errors

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Waits are bounded far past what they take (milliseconds): only a fault reaches the bound.
WAIT_MS=60000

# Runs scripts/play as the player HOME with the stand-in exe; its output is left in $out.
run_play() {  # run_play EXE [ARG...]
  local exe=$1
  shift
  out=$(env -u DISPLAY -u XDG_DATA_HOME HOME="$home" QUADRILLO_PLAY_EXE="$exe" ${xdg:+XDG_DATA_HOME="$xdg"} \
    "$play" "$@" 2>&1) || { echo "$out" >&2; fail "scripts/play $*"; }
}

printf 'first build' >"$work/first.exe"
printf 'second build' >"$work/second.exe"
printf 'third build' >"$work/third.exe"
home=$work/home
xdg=""
share=$home/.local/share
player=$share/quadrillo
entry=$share/applications/quadrillo.desktop
icon48=$share/icons/hicolor/48x48/apps/quadrillo.png
icon256=$share/icons/hicolor/256x256/apps/quadrillo.png
mkdir -p "$home"

echo "== --install: the exe copied, a valid menu entry, two icons"
run_play "$work/first.exe" --install
cmp -s "$work/first.exe" "$player/quadrillo.exe" || fail "the exe was not copied into $player"
[ -f "$entry" ] || fail "no $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
value() { sed -n "s/^$1=//p" "$entry"; }
check_eq "Exec" "$player/quadrillo" "$(value Exec)"
cmp -s "$top/release/quadrillo" "$player/quadrillo" || fail "the launcher was not installed into $player"
[ -x "$player/quadrillo" ] || fail "the installed launcher is not executable"
check_eq "Terminal" "false" "$(value Terminal)"
check_eq "Type" "Application" "$(value Type)"
check_eq "Icon" "quadrillo" "$(value Icon)"
# Each icon file is the icon's 32-bit image of that size, pixel for pixel.
"$python" - "$top/res/quadrillo.ico" "$icon48" 48 "$icon256" 256 <<'EOF' || fail "menu icons"
import sys
from PIL import Image
icon = Image.open(sys.argv[1])
for path, size in zip(sys.argv[2::2], map(int, sys.argv[3::2])):
    png = Image.open(path)
    if png.format != "PNG" or png.size != (size, size):
        sys.exit("%s: %s %s, expected a %d x %d PNG" % (path, png.format, png.size, size, size))
    i = [k for k, e in enumerate(icon.ico.entry) if e["width"] == size and e["bpp"] == 32][0]
    if png.convert("RGBA").tobytes() != icon.ico.frame(i).convert("RGBA").tobytes():
        sys.exit("%s differs from the icon's %d x %d image" % (path, size, size))
EOF

echo "== the copy rule: an up-to-date copy stays, a changed build replaces it, a copy in use stays"
stamp() { stat -c '%i %Y' "$player/quadrillo.exe"; }
before=$(stamp)
run_play "$work/first.exe" --install
check_eq "inode and time of an up-to-date copy" "$before" "$(stamp)"
grep -q "up to date" <<<"$out" || fail "no word that the copy is up to date: $out"
run_play "$work/second.exe" --install
cmp -s "$work/second.exe" "$player/quadrillo.exe" || fail "a changed build was not copied"
# A process holding the copy open stands for a running game: it counts as one once it has the
# file open, which its shell does only after the fork.
sleep 600 3<"$player/quadrillo.exe" &
holder=$!
started=$(now_ms)
until [ "$(readlink "/proc/$holder/fd/3" 2>/dev/null)" = "$(realpath "$player/quadrillo.exe")" ]; do
  [ $(($(now_ms) - started)) -lt $WAIT_MS ] ||
    fail "waited $(($(now_ms) - started)) ms for the stand-in game to hold $player/quadrillo.exe open"
  sleep 0.02
done
run_play "$work/third.exe" --install
cmp -s "$work/second.exe" "$player/quadrillo.exe" || fail "the copy in use was replaced"
grep -q "running" <<<"$out" || fail "no word that the game runs: $out"
kill "$holder"
wait "$holder" 2>/dev/null || :
holder=""
run_play "$work/third.exe" --install
cmp -s "$work/third.exe" "$player/quadrillo.exe" || fail "the copy was not updated once free"
[ ! -e "$player/quadrillo.exe.new" ] || fail "a temporary copy was left behind"

echo "== plain play without a display: the copy is made, then a clear refusal"
rm "$player/quadrillo.exe"
if env -u DISPLAY HOME="$home" QUADRILLO_PLAY_EXE="$work/first.exe" "$play" >"$work/out" 2>&1; then
  fail "scripts/play started without a display"
fi
grep -q "No display" "$work/out" || fail "no word about the display: $(cat "$work/out")"
cmp -s "$work/first.exe" "$player/quadrillo.exe" || fail "plain play did not copy the exe"

echo "== the installed launcher, without the checkout: it finds its exe, and a failure is shown"
# A desktop with a notifier, which records what it was asked to show.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/notices"\n' "$work" >"$work/bin/notify-send"
chmod +x "$work/bin/notify-send"
# The notice runs detached: it may come a moment after the launcher ends.
expect_notice() {  # expect_notice TEXT WHAT
  local started
  started=$(now_ms)
  until [ -s "$work/notices" ]; do
    [ $(($(now_ms) - started)) -lt $WAIT_MS ] ||
      fail "waited $(($(now_ms) - started)) ms for a desktop notice of $2"
    sleep 0.05
  done
  grep -q "$1" "$work/notices" || fail "the desktop notice of $2 does not say \"$1\": $(cat "$work/notices")"
  rm -f "$work/notices"
}
mkdir "$work/elsewhere"
cp -p "$player/quadrillo" "$work/elsewhere/quadrillo"
# Started from a menu: no terminal, no display; the copy there is found beside the launcher.
launch() {  # launch LAUNCHER: its exit code in $launch_status, its output in $out
  launch_status=0
  out=$(cd / && env -u DISPLAY -u XDG_DATA_HOME HOME="$home" PATH="$work/bin:$PATH" "$1" 2>&1 </dev/null) ||
    launch_status=$?
}
launch "$player/quadrillo"
[ "$launch_status" -ne 0 ] || fail "the launcher succeeded without a display"
grep -q "up to date" <<<"$out" || fail "the installed launcher did not find the exe beside it: $out"
grep -q "No display" "$player/quadrillo.log" || fail "quadrillo.log does not say why: $(cat "$player/quadrillo.log")"
expect_notice "No display" "the failure"
# A launcher with no exe beside it says so, and nothing is copied.
launch "$work/elsewhere/quadrillo"
[ "$launch_status" -ne 0 ] || fail "a launcher without its exe succeeded"
grep -q "No quadrillo.exe beside" <<<"$out" || fail "no word about the missing exe: $out"
expect_notice "reinstall" "the missing exe"
cmp -s "$work/first.exe" "$player/quadrillo.exe" || fail "the copy changed"

echo "== the launcher's failures under Wine: a prefix Wine cannot make, a game that ends in an error"
# Stand-ins for Wine: wineboot fails while $work/boot-fails exists; the game ends with exit code 3.
mkdir -p "$work/fake-wine"
printf '#!/bin/sh\n[ ! -e "%s/boot-fails" ]\n' "$work" >"$work/fake-wine/wineboot"
printf '#!/bin/sh\nexit 0\n' >"$work/fake-wine/wineserver"
cat >"$work/fake-wine/wine" <<'EOF'
#!/bin/sh
[ "$1" = regedit ] && exit 0
echo "the game failed" >&2
exit 3
EOF
chmod +x "$work/fake-wine/"*
touch "$work/boot-fails"
with_wine() {  # with_wine: runs the installed launcher with a display and the stand-ins
  launch_status=0
  out=$(cd / && env -u XDG_DATA_HOME DISPLAY=:99 HOME="$home" PATH="$work/fake-wine:$work/bin:$PATH" \
    "$player/quadrillo" 2>&1 </dev/null) || launch_status=$?
}
with_wine
[ "$launch_status" -ne 0 ] || fail "the launcher succeeded although Wine made no prefix"
grep -q "Wine could not prepare" "$player/quadrillo.log" || fail "quadrillo.log does not say why: $(cat "$player/quadrillo.log")"
[ ! -e "$player/wineprefix/.quadrillo-ready" ] || fail "a prefix Wine did not make was marked as made"
expect_notice "Preparing Wine failed" "the failed prefix"
rm "$work/boot-fails"
with_wine
check_eq "the launcher's exit code after the game's" 3 "$launch_status"
[ -f "$player/wineprefix/.quadrillo-ready" ] || fail "the prefix was not marked as made"
grep -q "the game failed" "$player/quadrillo.log" || fail "the game's own messages are not in quadrillo.log"
grep -q "ended with exit code 3" "$player/quadrillo.log" || fail "quadrillo.log does not give the exit code"
expect_notice "exit code 3" "the failed game"
# Each start appends its own dated section and keeps what earlier starts wrote; a log past 1 MiB
# is emptied by the next start.
cp "$player/quadrillo.log" "$work/log-before"
with_wine
expect_notice "exit code 3" "the failed game"
sections() { grep -c '^=== [0-9-]* [0-9:]* quadrillo started (process [0-9]*)$' "$1" || :; }
check_eq "sections after one more start" "$(($(sections "$work/log-before") + 1))" \
  "$(sections "$player/quadrillo.log")"
cmp -s -n "$(stat -c %s "$work/log-before")" "$work/log-before" "$player/quadrillo.log" ||
  fail "a start did not keep what the earlier starts wrote in quadrillo.log"
head -c 1048577 /dev/zero | tr '\0' x >>"$player/quadrillo.log"
with_wine
expect_notice "exit code 3" "the failed game"
check_eq "sections after a start that found the log past 1 MiB" 1 "$(sections "$player/quadrillo.log")"
grep -q "ended with exit code 3" "$player/quadrillo.log" || fail "the emptied log lacks the start's messages"
rm -rf "$player/wineprefix" "$player/quadrillo.log"

echo "== --uninstall: the entry, icons and launcher go, the saves, the game and other files stay"
printf 'QDL1 a saved game' >"$player/game.qd"
mkdir -p "$player/wineprefix"
printf '[Desktop Entry]\n' >"$share/applications/other.desktop"
printf 'other' >"$share/icons/hicolor/48x48/apps/other.png"
run_play "$work/first.exe" --uninstall
for f in "$entry" "$icon48" "$icon256" "$player/quadrillo" "$player/menu-folders"; do
  [ ! -e "$f" ] || fail "--uninstall left $f"
done
check_eq "game.qd after --uninstall" "QDL1 a saved game" "$(cat "$player/game.qd")"
for f in "$player/quadrillo.exe" "$player/wineprefix" "$share/applications/other.desktop" \
  "$share/icons/hicolor/48x48/apps/other.png"; do
  [ -e "$f" ] || fail "--uninstall removed $f"
done
# The 256 folders held only what --install put there.
[ ! -e "$share/icons/hicolor/256x256" ] || fail "--uninstall left the empty folder it made for the 256 icon"
run_play "$work/first.exe" --uninstall  # nothing left to remove is no error

echo "== XDG_DATA_HOME is honoured; a relative one is ignored; an empty one is left as it was"
xdg=$work/data
mkdir -p "$xdg/applications"
run_play "$work/first.exe" --install
for f in "$xdg/applications/quadrillo.desktop" "$xdg/icons/hicolor/256x256/apps/quadrillo.png" \
  "$xdg/quadrillo/quadrillo.exe" "$xdg/quadrillo/quadrillo"; do
  [ -f "$f" ] || fail "--install did not use XDG_DATA_HOME: no $f"
done
[ ! -e "$entry" ] || fail "--install wrote to ~/.local/share despite XDG_DATA_HOME"
run_play "$work/first.exe" --uninstall
# Only the player folder and the folder that was there before remain.
check_eq "XDG_DATA_HOME after --uninstall" "$xdg/applications $xdg/quadrillo" \
  "$(find "$xdg" -mindepth 1 -maxdepth 1 | sort | tr '\n' ' ' | sed 's/ $//')"
[ -f "$xdg/quadrillo/quadrillo.exe" ] || fail "--uninstall touched the player folder"
xdg=relative/data
(cd "$work" && run_play "$work/first.exe" --install)
[ -f "$entry" ] || fail "a relative XDG_DATA_HOME was not ignored: no $entry"
[ ! -e "$work/relative" ] || fail "a relative XDG_DATA_HOME was used"
xdg=""
run_play "$work/first.exe" --uninstall

echo "== a player folder whose path needs quoting in Exec"
xdg="$work/my games 100% \$x"
run_play "$work/first.exe" --install
entry=$xdg/applications/quadrillo.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the quoted Exec"
check_eq "quoted Exec" "\"$work/my games 100%% \\\\\$x/quadrillo/quadrillo\"" "$(value Exec)"
run_play "$work/first.exe" --uninstall
xdg=""

echo "== an unknown option is refused"
if env -u DISPLAY HOME="$home" "$play" --bogus >/dev/null 2>&1; then fail "--bogus was accepted"; fi
echo "passed"
