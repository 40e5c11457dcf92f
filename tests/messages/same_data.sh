#!/usr/bin/env bash
# What scripts read does not change with the language: the dates, the
# VALUE<TAB>DATE lines and --to-value's values are the same bytes under
# LANG=C and LANG=ja_JP.UTF-8, over a million values spread over the whole
# range, and over text that the window reads as values.
#   same_data.sh PATH-TO-HORVANDE-CONVERT [LINES]
set -euo pipefail
tool=$1
lines=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=JST-9
# The benchmark's values (bench/convert.sh), and a few texts that are no
# plain number.
perl -e 'srand(20261215); print int(rand(4294967296)) - 2147483648, "\n" for 1..$ARGV[0]' \
  "$lines" >"$work/values"
printf '%s\n' '' abc '+12' ' -5 ' '１２３' '99999999999' '0x10' >>"$work/values"
failures=0
# same WHAT INPUT ARGUMENT...: the two runs' standard output, INPUT their
# standard input.
same() {
  local what=$1 input=$2
  shift 2
  LANG=C "$tool" "$@" <"$input" >"$work/c" 2>/dev/null || true
  LANG=ja_JP.UTF-8 "$tool" "$@" <"$input" >"$work/ja" 2>/dev/null || true
  if ! cmp -s "$work/c" "$work/ja" || [ ! -s "$work/c" ]; then
    echo "FAIL: $what differs between LANG=C and LANG=ja_JP.UTF-8" >&2
    cmp "$work/c" "$work/ja" >&2 || true
    failures=$((failures + 1))
  else
    echo "same: $what ($(wc -l <"$work/c") lines, $(sha256sum <"$work/c" | cut -c1-16))"
  fi
}
same "values from a file" /dev/null -f "$work/values"
same "values from standard input, --strict" "$work/values" --strict
same "values as arguments" /dev/null 0 -1 2147483647 -2147483648 abc '１２３'
LANG=C "$tool" -f "$work/values" | cut -f2 >"$work/dates"
same "--to-value" "$work/dates" --to-value
same "--to-value, arguments" /dev/null --to-value '2001-09-09 10:46:40' 'Sun Sep 09 10:46:40 2001' nonsense
[ "$failures" -eq 0 ]
