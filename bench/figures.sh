# shellcheck shell=bash
# figures.sh: the benchmarks' one table. Each runner appends its rows to a file with bench_figure;
# bench_figures prints them as one table, with a goal's verdict beside each figure. Sourced by
# bench/run and bench/win32/run.
#
# A goal is "<= N", "N" (exactly) or "-" (a figure without a goal). A missed goal is reported in
# the table and nowhere else: a figure depends on the machine it was measured on, so it never fails
# a run.

bench_figure() {  # bench_figure FILE NAME VALUE GOAL
  printf '%s\t%s\t%s\n' "$2" "$3" "$4" >>"$1"
}

bench_figures() {  # bench_figures FILE: non-zero when a row has no figure (its run failed or its
  # output was not understood)
  printf '%-44s %-26s %-10s %s\n' "figure" "value" "goal" ""
  awk -F '\t' '
    function number(s) { return s ~ /^[0-9]+(\.[0-9]+)?$/ }
    {
      verdict = ""
      bound = $3
      sub(/^<= */, "", bound)
      # A pair ("a / b") needs both of its figures.
      pair = split($2, side, " / ") == 2
      if ($2 !~ /[0-9]/ || ($3 != "-" && !number($2))) verdict = "no figure"
      else if (pair && (!number(side[1]) || !number(side[2]))) verdict = "no figure"
      else if ($3 ~ /^<=/) verdict = ($2 + 0 <= bound + 0) ? "met" : "MISSED"
      else if (number($3)) verdict = ($2 + 0 == $3 + 0) ? "met" : "MISSED"
      if (verdict == "no figure") missing += 1
      printf "%-44s %-26s %-10s %s\n", $1, $2, $3, verdict
    }
    END { exit missing > 0 }' "$1"
}
