#!/usr/bin/env bash
# Throughput and peak memory of horvande-convert's filter against GNU
# date -f and a Perl one-liner, on the same random values, in the same run.
#   bash bench/convert.sh [LINES]     default 1000000
# Each program reads the values from a file and writes to a file, in UTC+9;
# the best of several runs counts. Peak memory (maximum resident set) is
# compared between LINES and ten times as many lines.
# Needs a build in build/ (tools/test.sh or tools/start.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
horvande_install time perl coreutils bc
lines=${1:-1000000}
tool=build/convert/horvande-convert
[ -x "$tool" ] || { echo "no $tool: run tools/test.sh first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=JST-9 LC_ALL=C
# Values spread evenly over the whole signed 32-bit range, the same every run.
perl -e 'srand(20261215); print int(rand(4294967296)) - 2147483648, "\n" for 1..$ARGV[0]' \
  "$lines" >"$work/values"
sed 's/^/@/' "$work/values" >"$work/at-values"

# Prints the best wall time of RUNS runs of "$@", in seconds, timed by the
# shell itself (EPOCHREALTIME) so that no timing process adds to short runs.
best_of() {
  local runs=$1 best= start took
  shift
  for ((run = 0; run < runs; run++)); do
    start=$EPOCHREALTIME
    "$@"
    took=$(echo "$EPOCHREALTIME - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$took < $best" | bc -l)" = 1 ]; then best=$took; fi
  done
  echo "$best"
}

run_tool() { "$tool" <"$work/values" >"$work/out-tool"; }
run_date() { date -f "$work/at-values" '+%a %b %d %H:%M:%S %Y' >"$work/out-date"; }
run_perl() { perl -ne 'print scalar(localtime($_)),"\n"' "$work/values" >"$work/out-perl"; }

# The filter's run is short, so it gets more tries at a quiet moment.
tool_s=$(best_of 7 run_tool)
date_s=$(best_of 3 run_date)
perl_s=$(best_of 3 run_perl)
rate() { echo "scale=2; $lines / $1 / 1000000" | bc -l; }
ratio() { echo "scale=1; $2 / $1" | bc -l; }

# The same conversions: every line's date where the value has a local time.
paste "$work/values" "$work/out-perl" | awk -F'\t' '$1 >= -32400' | cut -f2 |
  sed -E 's/^(... ...)  ([0-9]) /\1 0\2 /' >"$work/perl-dates"
awk -F'\t' '$1 >= -32400' "$work/out-tool" | cut -f2 >"$work/tool-dates"
cmp -s "$work/perl-dates" "$work/tool-dates" || echo "warning: the dates differ from Perl's" >&2

printf '%-34s %8s s %8s M lines/s\n' "horvande-convert (filter)" "$tool_s" "$(rate "$tool_s")"
printf '%-34s %8s s %8s M lines/s   %5sx slower\n' "GNU date -f" "$date_s" "$(rate "$date_s")" \
  "$(ratio "$tool_s" "$date_s")"
printf '%-34s %8s s %8s M lines/s   %5sx slower\n' "perl localtime" "$perl_s" "$(rate "$perl_s")" \
  "$(ratio "$tool_s" "$perl_s")"

# Peak memory on LINES and on ten times as many.
for copy in $(seq 10); do cat "$work/values"; done >"$work/values10"
peak() { command time -f %M "$tool" <"$1" 2>&1 >/dev/null | tail -n 1; }
printf 'peak memory: %s KiB for %s lines, %s KiB for %s lines\n' \
  "$(peak "$work/values")" "$lines" "$(peak "$work/values10")" "$((lines * 10))"
