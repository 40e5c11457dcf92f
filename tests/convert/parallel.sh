#!/usr/bin/env bash
# horvande-convert under GNU parallel: a file cut into pieces at line ends
# (--pipepart), each piece converted by a program of its own on every core,
# the outputs kept in the pieces' order (-k), gives the single run's bytes;
# and each piece's messages name it through --label.
#   bash tests/convert/parallel.sh PATH/TO/horvande-convert
set -euo pipefail
tool=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 200,000 lines of a log: values, dates and a refused value every 1,000th.
awk 'BEGIN {
  for (i = 1; i <= 200000; i++) {
    if (i % 1000 == 0) print "host=web" i % 7 " t=9999999999 id=" i
    else print "host=web" i % 7 " t=" 1000000000 + i * 37 " port=" 40000 + i % 997
  }
}' >"$work/log"
awk 'BEGIN { for (i = 1; i <= 200000; i++) print (i % 1000 == 0 ? "x" : -2147483648 + i * 21474) }' \
  >"$work/values"

# Each mode: the single run, then parallel's, in pieces of 256 KiB.
while read -r input options; do
  # shellcheck disable=SC2086 # the options are words
  TZ=JST-9 "$tool" --strict $options <"$work/$input" >"$work/single" 2>"$work/single-err" || true
  # shellcheck disable=SC2086
  TZ=JST-9 parallel --will-cite --pipepart -a "$work/$input" --block 256k -k \
    "$tool" --strict $options "--label='piece {#}'" >"$work/pieces" 2>"$work/pieces-err" || true
  cmp -s "$work/single" "$work/pieces" || fail "$options: parallel's output is not the single run's"
  pieces=$(grep -c "^horvande-convert: 'piece [0-9]*', line [0-9]*" "$work/pieces-err" || true)
  single=$(grep -c "^horvande-convert: standard input, line" "$work/single-err" || true)
  [ "$single" -eq 200 ] || fail "$options: the single run named $single lines, not 200"
  [ "$pieces" -eq "$single" ] || fail "$options: the pieces named $pieces lines, not $single"
  [ "$(grep -o "'piece [0-9]*'" "$work/pieces-err" | sort -u | wc -l)" -gt 1 ] ||
    fail "$options: every message names one piece"
done <<'MODES'
log -t
log -t --iso
values
MODES
echo "ok: parallel's pieces give the single run's output, and name themselves"
