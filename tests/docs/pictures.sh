#!/usr/bin/env bash
# pictures.sh PYTHON PROBE_EXE GAME_EXE: the README's pictures come out the same, pixel by pixel,
# from two runs of what scripts/screenshots plays (scripts/lib/docs-pictures), so remaking them
# changes docs/*.png only where the program's looks changed.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: pictures.sh PYTHON PROBE_EXE GAME_EXE" >&2; exit 2; }
python=$1
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
runs=$(mktemp -d "${TMPDIR:-/tmp}/quadrillo-pictures.XXXXXX")
trap 'rm -rf "$runs"' EXIT

for run in first second; do
  "$top/scripts/lib/docs-pictures" "$2" "$3" "$runs/$run"
done
"$python" "$here/same_pictures.py" "$runs/first" "$runs/second" playing.png paused.png won.png
echo "passed"
