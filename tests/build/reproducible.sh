#!/usr/bin/env bash
# reproducible.sh SOURCE_DIR GENERATOR TOOLCHAIN_FILE BUILD_TYPE: copies the sources twice, to two
# folders whose paths differ (in length too), configures each copy into a fresh build folder and
# builds the release zips, the Debian package and SHA256SUMS there; both quadrillo.exe (the 64-bit
# one and the 32-bit one of the build's win32/ folder), both zips, the package and SHA256SUMS must
# be the same bytes in both, and SHA256SUMS must name every release file
# of the build, by name alone, with its true sum. The builds run one after the other, so that anything stamped with the time
# of building differs between them. The copies hold no git history: the package's time is the
# checkout's last commit, given to both as SOURCE_DATE_EPOCH, as a source tarball's builder does.
set -euo pipefail
usage="usage: reproducible.sh SOURCE_DIR GENERATOR TOOLCHAIN_FILE BUILD_TYPE"
[ $# -eq 4 ] || { echo "$usage" >&2; exit 2; }
source_dir=$1
generator=$2
toolchain=$3
build_type=$4

SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
work=$(mktemp -d "${TMPDIR:-/tmp}/quadrillo-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The files of the work tree that git knows or would add (build folders are ignored), as they are
# now; a file deleted but not yet committed is skipped.
copy_sources() {
  mkdir -p "$2"
  git -C "$1" ls-files -z --cached --others --exclude-standard |
    tar -C "$1" --null --ignore-failed-read -T - -cf - |
    tar -C "$2" -xf -
}

# One clean build in folder $1; its output goes to $1/log, shown only when it fails.
build() {
  local dir=$1
  copy_sources "$source_dir" "$dir/src"
  if ! { cmake -S "$dir/src" -B "$dir/build" -G "$generator" \
           -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE="$build_type" \
           -DBUILD_TESTING=OFF &&
         cmake --build "$dir/build" --target release_zip release_deb release_sums; } >"$dir/log" 2>&1; then
    cat "$dir/log" >&2
    echo "reproducible: the build in $dir failed" >&2
    exit 1
  fi
}

first="$work/a"
second="$work/second-build/in/a/longer/path"
build "$first"
build "$second"

zips=("$first"/build/quadrillo-*-win64.zip)
[ -f "${zips[0]}" ] || { echo "reproducible: the first build made no release zip" >&2; exit 1; }
zips32=("$first"/build/quadrillo-*-win32.zip)
[ -f "${zips32[0]}" ] || { echo "reproducible: the first build made no 32-bit release zip" >&2; exit 1; }
debs=("$first"/build/quadrillo_*_amd64.deb)
[ -f "${debs[0]}" ] || { echo "reproducible: the first build made no Debian package" >&2; exit 1; }
status=0
# A fresh build folder holds the release files of this build only: they are what SHA256SUMS lists,
# sorted, each line checked by sha256sum in the folder a player would download them into.
for dir in "$first/build" "$second/build"; do
  made=$(cd "$dir" && find . -maxdepth 1 -type f \( -name 'quadrillo-*.zip' -o -name 'quadrillo_*.deb' \) \
    -printf '%f\n' | LC_ALL=C sort)
  listed=$(awk '{ print $2 }' "$dir/SHA256SUMS")
  if [ "$listed" != "$made" ]; then
    printf 'reproducible: %s/SHA256SUMS lists\n%s\nnot the release files made\n%s\n' "$dir" "$listed" "$made" >&2
    status=1
  fi
  if ! (cd "$dir" && sha256sum --check --strict SHA256SUMS); then
    echo "reproducible: $dir/SHA256SUMS does not hold the sums of the files" >&2
    status=1
  fi
done
for name in quadrillo.exe win32/quadrillo.exe "$(basename "${zips[0]}")" "$(basename "${zips32[0]}")" \
  "$(basename "${debs[0]}")" SHA256SUMS; do
  if cmp "$first/build/$name" "$second/build/$name"; then
    echo "reproducible: $name is the same in both builds ($(stat -c %s "$first/build/$name") bytes)"
  else
    echo "reproducible: $name differs between the two builds" >&2
    status=1
  fi
done
exit $status
