#!/usr/bin/env bash
# captions.sh PYTHON: the README's screenshots show their title bars' buttons as glyphs, and the
# check that scripts/screenshots runs on every new picture turns down a capture in which Wine drew
# them as the letters "0 1 r" (its main window's title bar and a message box's).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: captions.sh PYTHON" >&2; exit 2; }
python=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../lib/check.sh
. "$top/tests/lib/check.sh"
check_name=player_captions
check_errors
check=$top/scripts/lib/caption-glyphs

"$python" "$check" "$top/docs/playing.png" 1 "$top/docs/paused.png" 1 "$top/docs/won.png" 2

status=0
out=$("$python" "$check" "$top/tests/player/fixtures/letter-captions.png" 2) || status=$?
echo "$out"
check_eq "exit code of the check on a capture with lettered buttons" 1 "$status"
grep -q "4 buttons with something else on them" <<<"$out" || fail "the four lettered buttons were not found"
echo "passed"
