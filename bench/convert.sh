#!/usr/bin/env bash
# Throughput and peak memory of horvande-convert's filter against its peers
# on the same random values, in the same run: GNU date -f, a Perl one-liner,
# GNU awk's strftime and dateutils' dconv, with cat (input to output file)
# as the floor no filter can beat. Then values inside text: a log of LINES
# lines (bench/make_log.pl) through --in-text against a Perl one-liner and
# dconv -S, and a CSV through --fields against gawk; and the same log with
# six fraction digits to every value, and in milliseconds (--unit=ms),
# against Perl one-liners that give the same answers.
#   bash bench/convert.sh [LINES]       default 1000000
#   bash bench/convert.sh --busy [LINES]   the same with another process
#                                          busy on one core
#   bash bench/convert.sh --against REV [LINES]
#                                          and, at the end, this build against
#                                          REV's (built in a worktree), run by
#                                          turns on the same inputs
# Each program reads the values from a file and writes to a file, in UTC+9;
# the best of several runs counts, each into a new file. Peak memory
# (maximum resident set) is compared between LINES and ten times as many.
# dconv drops the sign of negative values and skips 0: its speed is
# compared, not its output.
# Builds build/ with the benchmarks first.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
horvande_install time perl coreutils bc gawk dateutils jq
horvande_bench_build
busy=
against_rev=
while [ $# -gt 0 ]; do
  case $1 in
    --busy) busy=1 ;;
    --against) against_rev=$2; shift ;;
    *) break ;;
  esac
  shift
done
lines=${1:-1000000}
tool=build/convert/horvande-convert

work=$(mktemp -d)
busy_pid=
cleanup() {
  [ -z "$busy_pid" ] || kill "$busy_pid" 2>/dev/null || true
  [ -z "$against_rev" ] || git worktree remove --force "$work/against" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# REV's program, built as this one is, from a worktree of its own.
against=
if [ -n "$against_rev" ]; then
  git worktree add --detach "$work/against" "$against_rev" >/dev/null
  cmake -S "$work/against" -B "$work/against/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$work/against/build" --parallel "$(nproc)" --target horvande-convert >/dev/null
  against=$work/against/build/convert/horvande-convert
fi
# The peers run in the C locale; the tool in the caller's language, so that
# LANG=ja_JP.UTF-8 bash bench/convert.sh times it with its Japanese
# catalogue (which no line's work touches).
export TZ=JST-9
# Values spread evenly over the whole signed 32-bit range, the same every run.
LC_ALL=C perl -e 'srand(20261215); print int(rand(4294967296)) - 2147483648, "\n" for 1..$ARGV[0]' \
  "$lines" >"$work/values"
sed 's/^/@/' "$work/values" >"$work/at-values"
if [ -n "$busy" ]; then
  yes >/dev/null &
  busy_pid=$!
fi

# Prints the best wall time of RUNS runs of the function NAME, in seconds,
# timed by the shell itself (EPOCHREALTIME) so that no timing process adds
# to short runs. Each run writes new files: truncating the last run's output
# and messages is not the program's work.
best_of() {
  local runs=$1 name=$2 best= start took
  for ((run = 0; run < runs; run++)); do
    rm -f "$work/out-$name" "$work/err-$name"
    start=$EPOCHREALTIME
    "run_$name"
    took=$(echo "$EPOCHREALTIME - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$took < $best" | bc -l)" = 1 ]; then best=$took; fi
  done
  echo "$best"
}

run_tool() { "$tool" <"$work/values" >"$work/out-tool"; }
run_cat() { LC_ALL=C cat "$work/values" >"$work/out-cat"; }
run_date() { LC_ALL=C date -f "$work/at-values" '+%a %b %d %H:%M:%S %Y' >"$work/out-date"; }
run_perl() { LC_ALL=C perl -ne 'print scalar(localtime($_)),"\n"' "$work/values" >"$work/out-perl"; }
run_gawk() { LC_ALL=C gawk '{print strftime("%a %b %d %H:%M:%S %Y",$1)}' "$work/values" >"$work/out-gawk"; }
run_dconv() {
  LC_ALL=C dateutils.dconv -q -i %s -f '%a %b %d %H:%M:%S %Y' -z Asia/Tokyo <"$work/values" \
    >"$work/out-dconv"
}

# The short runs get more tries at a quiet moment.
tool_s=$(best_of 9 tool)
cat_s=$(best_of 9 cat)
date_s=$(best_of 3 date)
perl_s=$(best_of 3 perl)
gawk_s=$(best_of 3 gawk)
dconv_s=$(best_of 3 dconv)
rate() { echo "scale=2; $lines / $1 / 1000000" | bc -l; }
ratio() { echo "scale=1; $2 / $1" | bc -l; }
# The same to two decimals, for a goal that is a ratio near 1.
ratio2() { echo "scale=2; $2 / $1" | bc -l; }

# The same conversions: every line's date where the value has a local time.
awk -F'\t' '$1 >= -32400' "$work/out-tool" | cut -f2 >"$work/tool-dates"
for peer in perl gawk; do
  paste "$work/values" "$work/out-$peer" | awk -F'\t' '$1 >= -32400' | cut -f2 |
    sed -E 's/^(... ...)  ([0-9]) /\1 0\2 /' >"$work/$peer-dates"
  cmp -s "$work/$peer-dates" "$work/tool-dates" || echo "warning: the dates differ from $peer's" >&2
done

[ -z "$busy" ] || echo "(another process busy on one core)"
printf '%-34s %8s s %8s M lines/s\n' "horvande-convert (filter)" "$tool_s" "$(rate "$tool_s")"
for peer in date perl gawk dconv; do
  seconds_var=${peer}_s
  case $peer in
    date) name="GNU date -f" ;;
    perl) name="perl localtime" ;;
    gawk) name="gawk strftime" ;;
    dconv) name="dateutils.dconv" ;;
  esac
  printf '%-34s %8s s %8s M lines/s   %5sx slower\n' "$name" "${!seconds_var}" \
    "$(rate "${!seconds_var}")" "$(ratio "$tool_s" "${!seconds_var}")"
done
printf '%-34s %8s s                       horvande-convert takes %sx its time\n' \
  "cat (the floor)" "$cat_s" "$(ratio "$cat_s" "$tool_s")"

# Peak memory on LINES and on ten times as many.
for copy in $(seq 10); do cat "$work/values"; done >"$work/values10"
peak() { command time -f %M "$tool" <"$1" 2>&1 >/dev/null | tail -n 1; }
printf 'peak memory: %s KiB for %s lines, %s KiB for %s lines\n' \
  "$(peak "$work/values")" "$lines" "$(peak "$work/values10")" "$((lines * 10))"

# Values inside text: the benchmark's log (a value among numbers that must
# stay on every line) and a CSV with the value in its third field.
perl bench/make_log.pl "$lines" >"$work/log"
perl bench/make_log.pl --csv "$lines" >"$work/csv"
run_text() { "$tool" -t <"$work/log" >"$work/out-text"; }
run_cat_log() { LC_ALL=C cat "$work/log" >"$work/out-cat_log"; }
run_perl_text() {
  LC_ALL=C perl -pe 's/(?<![\w.-])(-?\d{9,10})(?![\w.])/scalar localtime $1/ge' "$work/log" \
    >"$work/out-perl_text"
}
run_dconv_text() { LC_ALL=C dateutils.dconv -S -i %s <"$work/log" >"$work/out-dconv_text"; }
run_fields() { "$tool" -k3 -d, <"$work/csv" >"$work/out-fields"; }
run_gawk_fields() {
  LC_ALL=C gawk -F, -v OFS=, '{$3=strftime("%a %b %d %H:%M:%S %Y",$3)}1' "$work/csv" \
    >"$work/out-gawk_fields"
}
text_s=$(best_of 9 text)
cat_log_s=$(best_of 9 cat_log)
perl_text_s=$(best_of 3 perl_text)
dconv_text_s=$(best_of 3 dconv_text)
fields_s=$(best_of 9 fields)
gawk_fields_s=$(best_of 3 gawk_fields)
# The same answers as Perl's and gawk's, whose days are padded with a blank.
pad() { sed -E 's/(Mon|Tue|Wed|Thu|Fri|Sat|Sun) (...)  ([0-9]) /\1 \2 0\3 /g' "$1"; }
cmp -s <(pad "$work/out-perl_text") "$work/out-text" || echo "warning: the log differs from perl's" >&2
cmp -s <(pad "$work/out-gawk_fields") "$work/out-fields" || echo "warning: the CSV differs from gawk's" >&2

echo
echo "values inside text, $lines lines ($(($(stat -c %s "$work/log") / 1000000)) MB of log)"
printf '%-34s %8s s %8s M lines/s\n' "horvande-convert --in-text" "$text_s" "$(rate "$text_s")"
printf '%-34s %8s s %8s M lines/s   %5sx slower\n' "perl s///ge localtime" "$perl_text_s" \
  "$(rate "$perl_text_s")" "$(ratio "$text_s" "$perl_text_s")"
printf '%-34s %8s s %8s M lines/s   %5sx slower (and wrong)\n' "dateutils.dconv -S" \
  "$dconv_text_s" "$(rate "$dconv_text_s")" "$(ratio "$text_s" "$dconv_text_s")"
printf '%-34s %8s s                       horvande-convert takes %sx its time\n' \
  "cat (the floor)" "$cat_log_s" "$(ratio "$cat_log_s" "$text_s")"
printf '%-34s %8s s %8s M lines/s\n' "horvande-convert -k3 -d, (CSV)" "$fields_s" "$(rate "$fields_s")"
printf '%-34s %8s s %8s M lines/s   %5sx slower\n' "gawk -F, strftime" "$gawk_fields_s" \
  "$(rate "$gawk_fields_s")" "$(ratio "$fields_s" "$gawk_fields_s")"
for copy in $(seq 10); do cat "$work/log"; done >"$work/log10"
text_peak() { command time -f %M "$tool" -t "${@:2}" <"$1" 2>&1 >/dev/null | tail -n 1; }
printf 'peak memory: %s KiB for %s lines, %s KiB for %s lines\n' \
  "$(text_peak "$work/log")" "$lines" "$(text_peak "$work/log10")" "$((lines * 10))"
rm -f "$work/log10"

# Values with a fraction, and in milliseconds. Perl's answers are the
# tool's: the fraction after the seconds, counted back below 0, the day
# padded with a zero.
perl bench/make_log.pl --micro "$lines" >"$work/micro"
perl bench/make_log.pl --milli "$lines" >"$work/milli"
run_micro() { "$tool" -t <"$work/micro" >"$work/out-micro"; }
run_milli() { "$tool" -t --unit=ms <"$work/milli" >"$work/out-milli"; }
# shellcheck disable=SC2016 # Perl's own variables
perl_date='my @t = localtime $s; strftime("%a %b %d %H:%M:%S", @t) . (defined $f ? ".$f" : "") . strftime(" %Y", @t)'
run_perl_micro() {
  LC_ALL=C perl -MPOSIX=strftime -pe 's{(?<![\w.-])(-?\d{9,10})(?:\.(\d{1,9}))?(?![\w.])}{
      my ($s, $f) = ($1, $2);
      if (defined $f && $s =~ /^-/ && $f =~ /[1-9]/) {
        $s--; $f = sprintf("%0*d", length $f, 10 ** length($f) - $f);
      }
      '"$perl_date"'}ge' "$work/micro" >"$work/out-perl_micro"
}
run_perl_milli() {
  LC_ALL=C perl -MPOSIX=strftime,floor -pe 's{(?<![\w.-])(-?\d{12,13})(?![\w.])}{
      my $s = floor($1 / 1000); my $f = sprintf("%03d", $1 - $s * 1000);
      '"$perl_date"'}ge' "$work/milli" >"$work/out-perl_milli"
}
micro_s=$(best_of 9 micro)
milli_s=$(best_of 9 milli)
perl_micro_s=$(best_of 3 perl_micro)
perl_milli_s=$(best_of 3 perl_milli)
cmp -s "$work/out-perl_micro" "$work/out-micro" || echo "warning: the fractions differ from perl's" >&2
cmp -s "$work/out-perl_milli" "$work/out-milli" || echo "warning: the milliseconds differ from perl's" >&2
echo
echo "values with a fraction, $lines lines; goals: 10x perl, within 1.5x of --in-text"
printf '%-34s %8s s %8s M lines/s   %5sx --in-text'"'"'s time\n' "horvande-convert -t (.123456)" \
  "$micro_s" "$(rate "$micro_s")" "$(ratio "$text_s" "$micro_s")"
printf '%-34s %8s s %8s M lines/s   %5sx slower\n' "perl s///ge strftime" "$perl_micro_s" \
  "$(rate "$perl_micro_s")" "$(ratio "$micro_s" "$perl_micro_s")"
printf '%-34s %8s s %8s M lines/s   %5sx --in-text'"'"'s time\n' "horvande-convert -t --unit=ms" \
  "$milli_s" "$(rate "$milli_s")" "$(ratio "$text_s" "$milli_s")"
printf '%-34s %8s s %8s M lines/s   %5sx slower\n' "perl s///ge strftime (ms)" "$perl_milli_s" \
  "$(rate "$perl_milli_s")" "$(ratio "$milli_s" "$perl_milli_s")"
for copy in $(seq 10); do cat "$work/micro"; done >"$work/micro10"
for copy in $(seq 10); do cat "$work/milli"; done >"$work/milli10"
printf 'peak memory: %s KiB for %s lines, %s KiB for %s lines (fractions)\n' \
  "$(text_peak "$work/micro")" "$lines" "$(text_peak "$work/micro10")" "$((lines * 10))"
printf 'peak memory: %s KiB for %s lines, %s KiB for %s lines (milliseconds)\n' \
  "$(text_peak "$work/milli" --unit=ms)" "$lines" "$(text_peak "$work/milli10" --unit=ms)" \
  "$((lines * 10))"

# A log whose every line --strict refuses: its messages, a line each, come
# out in blocks, and cost at most a few times the run that says nothing.
# Goal: within 4x.
refused=$((lines < 300000 ? lines : 300000))
LC_ALL=C perl -e 'printf "2026-01-04 host=web%d refused request %d\n", $_ % 100, $_ for 1..$ARGV[0]' \
  "$refused" >"$work/refused"
run_quiet() { "$tool" -d, -k1- <"$work/refused" >"$work/out-quiet"; }
# Exit 1 is what it ends with: every line was refused.
run_strict() {
  "$tool" -d, -k1- --strict <"$work/refused" >"$work/out-strict" 2>"$work/err-strict" ||
    [ $? -eq 1 ]
}
quiet_s=$(best_of 9 quiet)
strict_s=$(best_of 9 strict)
echo
echo "every line refused, $refused lines; goal: --strict within 4x of the run without it"
printf '%-34s %8s s\n' "horvande-convert -d, -k1-" "$quiet_s"
printf '%-34s %8s s   %5sx its time (%s MB of messages)\n' "horvande-convert -d, -k1- --strict" \
  "$strict_s" "$(ratio "$quiet_s" "$strict_s")" "$(($(stat -c %s "$work/err-strict") / 1000000))"

# A form of one's own, and units told by their digits, on the same log as
# --in-text. Goals: each within 1.2x of --in-text's time.
run_format() { "$tool" -t --format='%Y-%m-%d %H:%M:%S' <"$work/log" >"$work/out-format"; }
run_auto() { "$tool" -t --unit=auto <"$work/log" >"$work/out-auto"; }
format_s=$(best_of 9 format)
auto_s=$(best_of 9 auto)
echo
echo "the log in a form of its own and with units told by their digits; goals: within 1.2x of --in-text"
printf '%-34s %8s s %8s M lines/s   %5sx --in-text'"'"'s time\n' "horvande-convert -t --format=..." \
  "$format_s" "$(rate "$format_s")" "$(ratio2 "$text_s" "$format_s")"
printf '%-34s %8s s %8s M lines/s   %5sx --in-text'"'"'s time\n' "horvande-convert -t --unit=auto" \
  "$auto_s" "$(rate "$auto_s")" "$(ratio2 "$text_s" "$auto_s")"
printf 'peak memory: %s KiB for %s lines (a form of its own)\n' \
  "$(text_peak "$work/log" --format='%Y-%m-%d %H:%M:%S')" "$lines"

# Lines of JSON as Go's loggers write them, through --json --key=ts and
# through jq doing the same. Goals: 30x jq's rate, within 1.5x of --in-text's
# time on the same lines, and memory flat from 1 M lines to 10 M.
perl bench/make_log.pl --json "$lines" >"$work/json"
run_json() { "$tool" --json --key=ts <"$work/json" >"$work/out-json"; }
run_json_text() { "$tool" -t <"$work/json" >"$work/out-json_text"; }
run_jq() {
  LC_ALL=C jq -c '.ts |= (floor | strflocaltime("%a %b %d %H:%M:%S %Y"))' "$work/json" \
    >"$work/out-jq"
}
json_s=$(best_of 9 json)
json_text_s=$(best_of 9 json_text)
jq_s=$(best_of 1 jq)
for copy in $(seq 10); do cat "$work/json"; done >"$work/json10"
json_peak() { command time -f %M "$tool" --json --key=ts <"$1" 2>&1 >/dev/null | tail -n 1; }
echo
echo "lines of JSON, $lines lines; goals: 30x jq, within 1.5x of -t on the same lines"
printf '%-34s %8s s %8s M lines/s\n' "horvande-convert -t on the same" \
  "$json_text_s" "$(rate "$json_text_s")"
printf '%-34s %8s s %8s M lines/s   %5sx -t'"'"'s time\n' "horvande-convert --json --key=ts" \
  "$json_s" "$(rate "$json_s")" "$(ratio2 "$json_text_s" "$json_s")"
printf '%-34s %8s s %8s M lines/s   %5sx slower (whole seconds)\n' "jq -c '.ts |= strflocaltime'" \
  "$jq_s" "$(rate "$jq_s")" "$(ratio "$json_s" "$jq_s")"
printf 'peak memory: %s KiB for %s lines, %s KiB for %s lines (JSON)\n' \
  "$(json_peak "$work/json")" "$lines" "$(json_peak "$work/json10")" "$((lines * 10))"
rm -f "$work/json10"

# This build against REV's: each run of one build followed by the same run
# of the other, so that the machine's mood that moment weighs on both. The
# best of each counts. A run REV's program refuses (an option it does not
# have yet) is left out.
if [ -n "$against" ]; then
  ours=$tool
  paired() {
    local runs=$1 name=$2 best_ours= best_theirs= start took which
    for ((run = 0; run < runs; run++)); do
      for which in ours theirs; do
        if [ "$which" = ours ]; then tool=$ours; else tool=$against; fi
        rm -f "$work/out-$name" "$work/err-$name"
        start=$EPOCHREALTIME
        if ! "run_$name" 2>/dev/null; then
          [ "$which" = theirs ] && { echo "$name: REV refuses it"; tool=$ours; return; }
        fi
        took=$(echo "$EPOCHREALTIME - $start" | bc -l)
        if [ "$which" = ours ]; then
          if [ -z "$best_ours" ] || [ "$(echo "$took < $best_ours" | bc -l)" = 1 ]; then
            best_ours=$took
          fi
        elif [ -z "$best_theirs" ] || [ "$(echo "$took < $best_theirs" | bc -l)" = 1 ]; then
          best_theirs=$took
        fi
      done
    done
    tool=$ours
    printf '%-34s %8s s %8s s   %5sx its time\n' "$3" "$best_ours" "$best_theirs" \
      "$(echo "scale=2; $best_ours / $best_theirs" | bc -l)"
  }
  echo
  echo "this build against $against_rev ($(git rev-parse --short "$against_rev")), by turns"
  printf '%-34s %10s %10s\n' "" "this" "$against_rev"
  paired 9 tool "horvande-convert (filter)"
  paired 9 text "horvande-convert --in-text"
  paired 9 fields "horvande-convert -k3 -d, (CSV)"
  paired 9 micro "horvande-convert -t (.123456)"
  paired 9 milli "horvande-convert -t --unit=ms"
  paired 9 strict "horvande-convert -d, -k1- --strict"
fi
