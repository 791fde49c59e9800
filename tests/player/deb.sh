#!/usr/bin/env bash
# deb.sh PROBE_EXE GAME_EXE CMAKE DEB_SCRIPT PYTHON VERSION: makes the Debian package afresh (cmake
# -P DEB_SCRIPT) and checks it as Debian and a player would: lintian finds no error or warning, it
# holds exactly the game, the launcher, the menu entry, two icons, the AppStream metadata,
# copyright, change log and manual page, with root's ownership and the modes they need, and depends
# on Wine and its fonts only; its AppStream metadata passes metainfo.sh's checks (VERSION is
# CMake's). Installed with dpkg into a scratch root (a database of its own, never the machine's),
# its launcher is run from there by window-manager.sh under openbox in an X display of its own.
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: deb.sh PROBE_EXE GAME_EXE CMAKE DEB_SCRIPT PYTHON VERSION" >&2; exit 2; }
probe_exe=$1
game_exe=$2
cmake_command=$3
deb_script=$4
python=$5
version=$6
here=$(cd "$(dirname "$0")" && pwd)
# quadrillo_virtual_display: an X display of the tests' one screen size.
# shellcheck source=../../scripts/lib/wine-env.sh
. "$here/../../scripts/lib/wine-env.sh"
# shellcheck source=../lib/check.sh
. "$here/../lib/check.sh"
check_name=player_deb
work=$(mktemp -d "${TMPDIR:-/tmp}/quadrillo-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
check_errors

"$cmake_command" -DOUTPUT_DIR="$work/package" -P "$deb_script" >"$work/deb.log" 2>&1 ||
  { cat "$work/deb.log" >&2; fail "making the package failed"; }
debs=("$work"/package/quadrillo_*_amd64.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "no quadrillo_<version>_amd64.deb was made"; fi
deb=${debs[0]}
echo "made $(basename "$deb"), $(stat -c %s "$deb") bytes"

echo "== lintian"
# Every tag but the pedantic ones is shown; an error or a warning fails the package.
lintian_status=0
lintian --display-info "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
cat "$work/lintian.log"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi
[ "$lintian_status" -eq 0 ] || fail "lintian ended with $lintian_status"

echo "== contents"
# Each file with its mode and owner; the folders are only those that hold them.
check_eq "files" "-rwxr-xr-x root/root ./usr/games/quadrillo
-rw-r--r-- root/root ./usr/lib/quadrillo/quadrillo.exe
-rw-r--r-- root/root ./usr/share/applications/quadrillo.desktop
-rw-r--r-- root/root ./usr/share/doc/quadrillo/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/quadrillo/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/quadrillo.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/quadrillo.png
-rw-r--r-- root/root ./usr/share/man/man6/quadrillo.6.gz
-rw-r--r-- root/root ./usr/share/metainfo/org.example.quadrillo.metainfo.xml" \
  "$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3)"
folders=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^d/ { print $1, $2, $6 }' | sort)
if grep -v '^drwxr-xr-x root/root ' <<<"$folders"; then fail "folders with other modes or owners"; fi
expected_folders=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' |
  while IFS= read -r f; do
    while f=$(dirname "$f"); [ "$f" != . ]; do echo "$f/"; done
  done | sort -u)
check_eq "folders" "./
$expected_folders" "$(awk '{ print $3 }' <<<"$folders")"
check_eq "Depends" "wine, wine64, fonts-wine" "$(dpkg-deb --field "$deb" Depends)"
check_eq "Package Version Architecture" "quadrillo $(basename "$deb" | cut -d_ -f2) amd64" \
  "$(dpkg-deb --field "$deb" Package Version Architecture | awk -F': ' '{ printf "%s%s", sep, $2; sep = " " }')"

echo "== the AppStream metadata"
bash "$here/metainfo.sh" "$deb" "$python" "$version" || fail "the package's AppStream metadata (above)"

echo "== installed into a scratch root"
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/updates" "$admin/info"
: >"$admin/status"
# Wine is the machine's own, which the scratch database does not know of; the package has no
# maintainer scripts, so nothing runs inside the root.
dpkg --root="$root" --admindir="$admin" --log=/dev/null --force-depends --force-not-root \
  --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
check_eq "installed" "ii quadrillo" \
  "$(dpkg-query --admindir="$admin" -W -f='${db:Status-Abbrev}${Package}' quadrillo | tr -s ' ')"
dpkg --root="$root" --admindir="$admin" --verify quadrillo || fail "the installed files differ from their checksums"
cmp -s "$game_exe" "$root/usr/lib/quadrillo/quadrillo.exe" || fail "the package's exe is not the built one"
gzip -dc "$root/usr/share/man/man6/quadrillo.6.gz" | man -l - >/dev/null 2>"$work/man.log" ||
  fail "the manual page does not format: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "the manual page has faults: $(cat "$work/man.log")"
desktop-file-validate "$root/usr/share/applications/quadrillo.desktop" || fail "the menu entry is not valid"

# The root's launcher, where the player's X display has a window manager.
quadrillo_virtual_display bash "$here/window-manager.sh" "$probe_exe" "$root/usr/games/quadrillo" "$python"
