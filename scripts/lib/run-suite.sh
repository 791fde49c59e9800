#!/usr/bin/env bash
# run-suite.sh WINDOWS_BUILD_DIR [OTHER_BUILD_DIR...] -- [ctest args]: runs inside xvfb-run. One
# persistent wineserver, on the prefix of WINDOWS_BUILD_DIR's tests, serves the whole suite and is
# stopped when the run ends, interrupted or not. The last line counts the tests of every build
# together, "N passed, M failed"; the exit code is non-zero when one failed or none ran.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dirs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do dirs+=("$1"); shift; done
[ $# -gt 0 ] && shift
. "$here/wine-env.sh"
quadrillo_wine_env "$(quadrillo_build_prefix "${dirs[0]}")"
results=$(mktemp -d)
quadrillo_wine_start rm -rf "$results"

# The outcome of each test as ctest's JUnit file records it: "run" passed, "fail" failed,
# "notrun" (an executable that is missing, a fixture that failed) did not pass either, "disabled"
# was left out on purpose. Read from the testcase tags' own attributes: a test's output inside them
# is escaped, so it cannot hold a tag.
outcomes() {  # outcomes JUNIT_FILE: one status a line
  grep -o '<testcase [^>]*>' "$1" | sed -n 's/.* status="\([a-z]*\)".*/\1/p'
}

passed=0
failed=0
index=0
for dir in "${dirs[@]}"; do
  echo "== ctest: $dir"
  index=$((index + 1))
  junit="$results/$index.xml"
  code=0
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" --output-junit "$junit" "$@") || code=$?
  if [ ! -s "$junit" ]; then
    echo "ctest in $dir ended with status $code and recorded no results: counted as one failure"
    failed=$((failed + 1))
    continue
  fi
  statuses=$(outcomes "$junit" || true)
  declared=$(sed -n 's/^[[:space:]]*tests="\([0-9]*\)".*/\1/p' "$junit" | head -n 1)
  read -r ran fail notrun cases <<<"$(awk 'NF { n[$1]++; all++ }
    END { print n["run"] + 0, n["fail"] + 0, n["notrun"] + 0, all + 0 }' <<<"$statuses")"
  if [ "$cases" != "${declared:-}" ]; then
    echo "ctest in $dir: its results declare ${declared:-no} tests but hold $cases: counted as one failure"
    failed=$((failed + 1))
    continue
  fi
  passed=$((passed + ran))
  failed=$((failed + fail + notrun))
  if [ "$code" -ne 0 ] && [ $((fail + notrun)) -eq 0 ]; then
    echo "ctest in $dir ended with status $code although no test failed: counted as one failure"
    failed=$((failed + 1))
  fi
done

[ $((passed + failed)) -gt 0 ] || echo "no test ran (does the -R pattern match a test?)"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
