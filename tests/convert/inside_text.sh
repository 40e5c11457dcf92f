#!/usr/bin/env bash
# Values inside text through the program itself, byte for byte: the table of
# what stands alone, fields, both directions, the answer beside the value,
# and the bytes around them (CR LF, lone CR, NUL, a byte-order mark, bytes
# that are not UTF-8), from standard input and from -f FILE. The command is
# given whole ("wine horvande-convert.exe" under Wine), so that Windows'
# console program, its binary streams and its arguments are tested too.
#   inside_text.sh COMMAND...
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
d='Sun Sep 09 10:46:40 2001'
e='Sun Sep 09 10:46:41 2001'

# OPTIONS | INPUT (printf's form) | OUTPUT (printf's form)
table() {
  cat <<TABLE
-t|v2 1.5 0x1F ab123 web01 1000000000a _1000000000 x.1000000000\r\n|v2 1.5 0x1F ab123 web01 1000000000a _1000000000 x.1000000000\r\n
-t|t=1000000000, a-1000000000 +1000000000 =-1000000000\n|t=$d, a-$d $d =-1000000000\n
-t|12345678 123456789 1234567890 12345678901 0000000001\r|12345678 Fri Nov 30 06:33:09 1973 Sat Feb 14 08:31:30 2009 12345678901 Thu Jan 01 09:00:01 1970\r
-t|1000000000,1000000001\r\n9999999999 2147483648\n|$d,$e\r\n9999999999 2147483648\n
-t|\0001000000000\0\xff1000000001\xfe\n|\000$d\000\xff$e\xfe\n
-t|\xef\xbb\xbf1000000000\r\n\xe6\x99\x821000000001\xe7\xa7\x92|\xef\xbb\xbf$d\r\n\xe6\x99\x82$e\xe7\xa7\x92
-t|\xef\xbc\x91\xef\xbc\x90 1000000000|\xef\xbc\x91\xef\xbc\x90 $d
-t|\xe6\x99\x82\xef\xbc\x911000000000 1000000000\xef\xbc\x99\n|\xe6\x99\x82\xef\xbc\x911000000000 1000000000\xef\xbc\x99\n
-t|1675020196.4766874060 ./a.log\n-0000032399.0000000001\n|Mon Jan 30 04:23:16.4766874060 2023 ./a.log\nThu Jan 01 00:00:00.9999999999 1970\n
-t --digits=1-2|7 42 420|Thu Jan 01 09:00:07 1970 Thu Jan 01 09:00:42 1970 420
-t -a|t=1000000000 x\n|t=1000000000[$d] x\n
-t --to-value|at $d ok\r\n2001-09-09T10:46:41,2001-09-09 10:46:40.5\n|at 1000000000 ok\r\n1000000001,1000000000.5\n
-t --to-value|2001-09-09T10:46:40+09:00 $d.|1000000000 $d.
-t --to-value|Date:   2001-09-09 10:46:40 +0900\n$d -05:00\n|Date:   1000000000\n1000050400\n
-t --to-value|2001-09-09 10:46:40 +1500 bytes\nrange 2001-09-09 10:46:40-2001-09-09 10:46:45 end\n|1000000000 +1500 bytes\nrange 1000000000-1000000005 end\n
-t --to-value|Date:   Sun Sep 9 10:46:40 2001 +0900\nSun Sep  9 10:46:40 2001\n|Date:   1000000000\n1000000000\n
-k2 -d, --to-value|a,Sun Sep  9 10:46:40 2001,2023-01-30T04:23:16.4766874060+09:00\n|a,1000000000,2023-01-30T04:23:16.4766874060+09:00\n
-t --unit=ms --iso|t=1000000000123 1000000000.5\n|t=2001-09-09T10:46:40.123+09:00 1000000000.5\n
-t --iso|t=1000000000.5\n|t=2001-09-09T10:46:40.5+09:00\n
-t --to-value --unit=ns|t=Sun Sep 09 10:46:40.000000001 2001\n|t=1000000000000000001\n
-t --unit=auto|ts=1000000000 ms=1000000000123,us=1000000000123456 id=12345678901\n|ts=$d ms=Sun Sep 09 10:46:40.123 2001,us=Sun Sep 09 10:46:40.123456 2001 id=12345678901\n
-t --to-value --unit=auto|a $d b 2001-09-09 10:46:40.123 c 2001-09-09T10:46:40.123456789+09:00\n|a 1000000000 b 1000000000123 c 1000000000123456789\n
-t|h=-1147962314 -123456789,1000000000\n|h=-1147962314 -123456789,$d\n
-k3 -d,|65890,bob,1000000000,upload\r\n,,1000000001\r\nx\n\n|65890,bob,$d,upload\r\n,,$e\r\nx\n\n
-k1,3 -d,| 1000000000 ,x, 9999999999 \n| $d ,x, 9999999999 \n
-k1,3|  1000000000   x\t1000000001\n|  $d   x\t$e\n
-k2 -d, --to-value -a|a, $d ,b|a, $d[1000000000] ,b
TABLE
}

while IFS='|' read -r options input output; do
  printf "$input" >"$work/in"
  printf "$output" >"$work/expected"
  # shellcheck disable=SC2086  # the options are words
  timeout 60 "$@" --tz JST-9 $options <"$work/in" >"$work/out" ||
    fail "$options on $input: status $?"
  cmp -s "$work/out" "$work/expected" ||
    fail "$options on $input: $(od -c "$work/out" | head -5)"
  # shellcheck disable=SC2086
  timeout 60 "$@" --tz JST-9 $options -f "$work/in" >"$work/out-file"
  cmp -s "$work/out-file" "$work/expected" || fail "$options -f on $input"
done < <(table)

# A form of one's own, both ways, its words given whole.
format_case() {
  local form=$1 input=$2 expected=$3
  shift 3
  printf '%s' "$input" >"$work/in"
  printf '%s' "$expected" >"$work/expected"
  timeout 60 "${command[@]}" --tz JST-9 "$@" --format="$form" <"$work/in" >"$work/out" ||
    fail "--format=$form $*: status $?"
  cmp -s "$work/out" "$work/expected" || fail "--format=$form $*: $(od -c "$work/out" | head -5)"
}
command=("$@")
format_case '%F %T' $'t=1000000000.5 x\r\n' $'t=2001-09-09 10:46:40.5 x\r\n' -t
format_case '[%d/%b/%Y:%H:%M:%S %z]' $'1.2.3.4 - - [09/Sep/2001:10:46:40 +0900] "GET /"\n' \
  $'1.2.3.4 - - 1000000000 "GET /"\n' -t --to-value
format_case '%d.%m.%Y %H:%M:%S' $'a,09.09.2001 10:46:40,b\n' $'a,1000000000,b\n' -k2 -d, --to-value

# An argument is a line of text, ended as the system ends lines.
line_end='\n'
[ "$1" = wine ] && line_end='\r\n'
timeout 60 "$@" --tz JST-9 -t 't=1000000000 port=42660' >"$work/out"
printf "t=$d port=42660$line_end" | cmp -s - "$work/out" || fail "an argument: $(od -c "$work/out")"
# Under --strict, what has no answer is named with its line and field.
status=0
printf 'a,12x\r\nb,1000000000\n' | timeout 60 "$@" --tz JST-9 --strict -k2 -d, >"$work/out" \
  2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--strict gave $status"
grep -q "standard input, line 1, field 2: '12x': not a whole number" "$work/err" ||
  fail "--strict said: $(cat "$work/err")"
echo "ok"
