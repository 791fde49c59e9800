#!/usr/bin/env bash
# metainfo.sh DEB PYTHON VERSION: the AppStream metadata in the Debian package DEB (as deb.sh, the
# test player_deb, has just made it), by which software centres list the installed game: one file,
# /usr/share/metainfo/<id>.metainfo.xml, root's and 644; appstreamcli finds no error, warning or
# info in it, alone and with the package's other files (--strict; its pedantic notes are printed,
# not failed); a desktop application whose launchable is the package's one menu entry; the
# licenses of LICENSE and CC0 for the metadata; and its releases are CHANGELOG.md's, version and
# date, newest first, the newest VERSION, CMake's.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: metainfo.sh DEB PYTHON VERSION" >&2; exit 2; }
deb=$1
python=$2
version=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../lib/check.sh
. "$source_dir/tests/lib/check.sh"
check_name="player_deb (metainfo.sh)"
work=$(mktemp -d "${TMPDIR:-/tmp}/quadrillo-metainfo.XXXXXX")
trap 'rm -rf "$work"' EXIT
check_errors

[ -f "$deb" ] || fail "no package at $deb"
dpkg-deb --contents "$deb" >"$work/contents"

echo "== the file"
# AppStream reads /usr/share/metainfo only (the older /usr/share/appdata is a legacy path).
listed=$(awk '$6 ~ /^\.\/usr\/share\/(metainfo|appdata)\/./ { print $1, $2, $6 }' "$work/contents")
[[ $listed =~ ^-rw-r--r--\ root/root\ \./usr/share/metainfo/([^/]+)\.metainfo\.xml$ ]] ||
  fail "the package holds no single /usr/share/metainfo/<id>.metainfo.xml with mode 644, root's: '$listed'"
file_id=${BASH_REMATCH[1]}
echo "$listed"
dpkg-deb -x "$deb" "$work/root"
metainfo=$work/root/usr/share/metainfo/$file_id.metainfo.xml

echo "== appstreamcli validate --no-net --strict --pedantic"
appstreamcli validate --no-net --strict --pedantic "$metainfo" || fail "the metadata does not validate"
echo "== appstreamcli validate-tree --no-net --strict --pedantic (the installed files)"
appstreamcli validate-tree --no-net --strict --pedantic "$work/root" ||
  fail "the package's files do not validate together"

echo "== fields"
# One field a line: "name value"; a release "release <version> <date>", in the file's order.
fields=$("$python" - "$metainfo" <<'EOF'
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
print("type", root.get("type", ""))
for tag in ("id", "metadata_license", "project_license"):
    for element in root.findall(tag):
        print(tag, (element.text or "").strip())
for element in root.findall("launchable"):
    print("launchable", element.get("type", ""), (element.text or "").strip())
rating = root.findall("content_rating")
print("content_rating", " ".join(r.get("type", "") for r in rating))
for release in root.findall("releases/release"):
    print("release", release.get("version", ""), release.get("date", ""))
EOF
)
echo "$fields"
field() { awk -v name="$1" '$1 == name { sub(/^[^ ]+ /, ""); print }' <<<"$fields"; }
check_eq "component type" "desktop-application" "$(field type)"
check_eq "id" "$file_id" "$(field id)"
check_eq "content rating" "oars-1.1" "$(field content_rating)"
check_eq "metadata license" "CC0-1.0" "$(field metadata_license)"
license_first=$(head -n 1 "$source_dir/LICENSE")
[ "$license_first" = "MIT License" ] || fail "LICENSE begins with '$license_first', not 'MIT License'"
check_eq "project license" "MIT" "$(field project_license)"

# The launchable is the menu entry the package installs, its only one: the software centre starts
# the game through it and ties the window to it.
entries=$(cd "$work/root" && find usr/share/applications -name '*.desktop' -printf '%f\n' | sort)
check_eq "launchable" "desktop-id $entries" "$(field launchable)"

# CHANGELOG.md's released versions, newest first: "## [x.y.z] - YYYY-MM-DD" after "## [Unreleased]".
expected=""
while IFS= read -r heading; do
  [ "$heading" = "## [Unreleased]" ] && continue
  [[ $heading =~ ^##\ \[([0-9]+\.[0-9]+\.[0-9]+)\]\ -\ ([0-9]{4}-[0-9]{2}-[0-9]{2})$ ]] ||
    fail "CHANGELOG.md: '$heading' is no '## [x.y.z] - YYYY-MM-DD' heading"
  expected+="${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"$'\n'
done < <(grep '^## \[' "$source_dir/CHANGELOG.md")
[ -n "$expected" ] || fail "CHANGELOG.md names no release"
check_eq "releases, newest first" "${expected%$'\n'}" "$(field release)"
newest=$(field release | head -n 1)
check_eq "newest release" "$version" "${newest%% *}"
echo "metainfo: $file_id, launched by $entries, $(field release | wc -l) releases as in CHANGELOG.md, newest $version"
