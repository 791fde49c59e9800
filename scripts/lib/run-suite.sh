#!/usr/bin/env bash
# run-suite.sh WINDOWS_BUILD_DIR [OTHER_BUILD_DIR...] -- [ctest args]: runs in the virtual display. One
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
quadrillo_wine_start "${dirs[0]}/tests/wine/desktop-user.exe" rm -rf "$results"

# The outcome of each test as ctest's JUnit file records it: "run" passed, "fail" failed,
# "notrun" (an executable that is missing, a fixture that failed) did not pass either, "disabled"
# was left out on purpose. Read from the testcase tags' own attributes: a test's output inside them
# is escaped, so it cannot hold a tag.
outcomes() {  # outcomes JUNIT_FILE: one status a line
  grep -o '<testcase [^>]*>' "$1" | sed -n 's/.* status="\([a-z]*\)".*/\1/p'
}

# The names of the tests that did not pass ("fail" or "notrun"), one a line. CTest writes a test's
# name as given to add_test, which in this tree holds no quote or angle bracket.
not_passed() {  # not_passed JUNIT_FILE
  grep -o '<testcase [^>]*>' "$1" |
    sed -n 's/^<testcase name="\([^"]*\)".* status="\(fail\|notrun\)".*/\1/p'
}


passed=0
failed=0
index=0
# What a reader of a red run needs first: each failed test and how to rerun it alone.
summary=()
# A failure of the run that no test result holds: said where it happens, counted, and listed.
run_failure() {  # run_failure WHAT
  echo "$1: counted as one failure"
  summary+=("FAILED $1")
  failed=$((failed + 1))
}
for dir in "${dirs[@]}"; do
  echo "== ctest: $dir"
  shown=${dir#"$PWD/"}
  index=$((index + 1))
  junit="$results/$index.xml"
  # Every test carries labels (cmake/QuadrilloTests.cmake), so that -L runs what a change needs:
  # one without is a failure of the run, named.
  if ! (cd "$dir" && ctest -N -LE '.') >"$results/$index.unlabelled"; then
    run_failure "ctest -N in $shown could not list the tests"
  fi
  while IFS= read -r name; do
    run_failure "$name ($shown) has no labels: give it some in its CMakeLists.txt"
  done < <(sed -n 's/^ *Test *#[0-9]*: *//p' "$results/$index.unlabelled")
  code=0
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)" --output-junit "$junit" "$@") || code=$?
  if [ ! -s "$junit" ]; then
    run_failure "ctest in $shown ended with status $code and recorded no results"
    continue
  fi
  statuses=$(outcomes "$junit" || true)
  declared=$(sed -n 's/^[[:space:]]*tests="\([0-9]*\)".*/\1/p' "$junit" | head -n 1)
  read -r ran fail notrun cases <<<"$(awk 'NF { n[$1]++; all++ }
    END { print n["run"] + 0, n["fail"] + 0, n["notrun"] + 0, all + 0 }' <<<"$statuses")"
  if [ "$cases" != "${declared:-}" ]; then
    run_failure "ctest in $shown: its results declare ${declared:-no} tests but hold $cases"
    continue
  fi
  passed=$((passed + ran))
  failed=$((failed + fail + notrun))
  # Each failed test with the one command that reruns it by itself, as the suite ran it.
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    summary+=("FAILED $name ($shown)" "  rerun: scripts/lib/wine-ctest $shown -R '^$name\$' --output-on-failure")
  done <<<"$(not_passed "$junit" || true)"
  if [ "$code" -ne 0 ] && [ $((fail + notrun)) -eq 0 ]; then
    run_failure "ctest in $shown ended with status $code although no test failed"
  fi
done

[ $((passed + failed)) -gt 0 ] || echo "no test ran (does the -R pattern match a test?)"
if [ ${#summary[@]} -gt 0 ]; then
  echo "== failed tests"
  printf '%s\n' "${summary[@]}"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
