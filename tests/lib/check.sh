# shellcheck shell=bash
# check.sh: how every shell test says that a check failed, and where. Sourced by the end-to-end
# cases (tests/e2e/lib.sh) and the player tests, which run with set -euo pipefail:
#   check_name                     the test's name in every failure line (the script's file name
#                                  until the test sets it)
#   fail WHAT...                   prints "FAIL: <check_name>: WHAT" and where it happened, and
#                                  ends the test with exit code 1
#   check_eq WHAT EXPECTED ACTUAL  fails unless ACTUAL is EXPECTED; an empty EXPECTED is the
#                                  test's own fault, and fails too
#   check_errors                   from here on, a command that fails outside every check (which
#                                  set -e alone would end the test on without a word) is reported
#                                  the same way, with the command and its exit code
# A check inside $(...) or a pipe runs in a subshell, where exit alone would end only that
# subshell: fail then tells the test's own shell too, which ends with exit code 1 (and runs its
# EXIT trap, its clean-up).
check_name=$(basename "$0")
check_main_pid=$$
trap 'exit 1' USR1

# Where the test is: each function of the chain with the file and line it was called from, the
# test's own step first, then the line that reported ("case_devices (cases.sh:413) >
# expect_error_box (cases.sh:334), at lib.sh:402").
check_where() {  # check_where FRAMES: leaves out that many innermost frames (the reporting functions)
  local i where=""
  for ((i = ${#FUNCNAME[@]} - 2; i > $1; i--)); do
    where+="${where:+ > }${FUNCNAME[i]} ($(basename "${BASH_SOURCE[i + 1]}"):${BASH_LINENO[i]})"
  done
  echo "${where:-top level}, at $(basename "${BASH_SOURCE[$1 + 1]}"):${BASH_LINENO[$1]}"
}

# Ends the test's own shell as well when called in a subshell of it.
check_end() {
  if [ "$BASHPID" != "$check_main_pid" ]; then kill -USR1 "$check_main_pid"; fi
  exit 1
}

fail() {
  echo "FAIL: $check_name: $*" >&2
  echo "  in $(check_where 1)" >&2
  check_end
}

check_eq() {  # check_eq WHAT EXPECTED ACTUAL
  [ -n "$2" ] || fail "$1: nothing to compare with"
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

# The ERR trap of check_errors.
check_on_error() {  # check_on_error STATUS COMMAND LINE
  trap - ERR
  echo "FAIL: $check_name: the command '$2' ended with exit code $1 ($(basename "${BASH_SOURCE[1]}"):$3)" >&2
  echo "  in $(check_where 1)" >&2
  check_end
}

# Functions and subshells inherit the trap.
check_errors() {
  set -o errtrace
  trap 'check_on_error $? "$BASH_COMMAND" $LINENO' ERR
}
