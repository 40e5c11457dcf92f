#!/usr/bin/env bash
# horvande-convert as a script runs it: real pipes and files, exit codes,
# a full disk, a reader that goes away, a live stream, no display.
set -euo pipefail
tool=$1
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ "$(printf '1000000000\r\n' | "$tool" --tz JST-9)" = $'1000000000\tSun Sep 09 10:46:40 2001' ] ||
  fail "filter"
[ "$(TZ=JST-9 "$tool" 1000000000)" = 'Sun Sep 09 10:46:40 2001' ] || fail "TZ from the environment"
"$tool" --version | grep -q '^horvande-convert ' || fail "--version"
status=0; "$tool" --bogus 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "unknown option gave $status"
status=0; "$tool" --to-value nonsense 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "bad date gave $status"

# One output line for each input line, however long the lines at a block's end.
lines=$({ seq 1 20000; echo $(seq 1 60000); } | "$tool" --tz JST-9 | wc -l)
[ "$lines" -eq 20001 ] || fail "a long last line of a block: $lines lines for 20001"
lines=$({ seq 1 30000; head -c 500000 /dev/zero | tr '\0' ' '; echo; } | "$tool" | wc -l)
[ "$lines" -eq 30001 ] || fail "a long line of blanks: $lines lines for 30001"
lines=$(printf '1000000000\r2000000000\r' | "$tool" --tz JST-9 | wc -l)
[ "$lines" -eq 2 ] || fail "lone CRs end lines: $lines lines for 2"

# An option is not a value.
status=0; "$tool" -u 1000000000 >"$work/out" 2>&1 || status=$?
[ "$status" -eq 2 ] && grep -q "unknown option '-u'" "$work/out" || fail "-u gave $status"

# A full disk is an error with its reason, and stops the run.
status=0; "$tool" --help >/dev/full 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q 'No space left on device' "$work/err" || fail "--help to a full disk"
status=0; yes 1000000000 | timeout 20 "$tool" >/dev/full 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q 'No space left on device' "$work/err" ||
  fail "an endless stream to a full disk gave $status"

# A reader that goes away ends the run as it ends any filter: by SIGPIPE,
# status 141 in the shell; with SIGPIPE ignored, status 1. Quietly either way.
statuses=$(yes 1 2>/dev/null | timeout 20 env --default-signal=PIPE "$tool" 2>"$work/err" |
  head -n 1 >/dev/null; echo "${PIPESTATUS[1]}")
[ "$statuses" -eq 141 ] && [ ! -s "$work/err" ] || fail "closed pipe: $statuses"

statuses=$(trap '' PIPE; yes 1 2>/dev/null | timeout 20 "$tool" 2>"$work/err" | head -n 1 >/dev/null
  echo "${PIPESTATUS[1]}")
[ "$statuses" -eq 1 ] && [ ! -s "$work/err" ] || fail "closed pipe with SIGPIPE ignored: $statuses"

# A read error names the input and the reason.
status=0; "$tool" </ 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q 'standard input: Is a directory' "$work/err" || fail "reading /"

# A zone that cannot be used is a usage error.
status=0; "$tool" --tz Asia/Tokio 0 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -q "unknown zone 'Asia/Tokio'" "$work/err" || fail "--tz Asia/Tokio"

# Input shown in a message reaches the terminal escaped, and pasted back
# into a shell it is the very input again.
"$tool" --to-value $'\e]0;owned\a' 2>"$work/err" || true
! grep -q $'\e' "$work/err" && grep -qF "''\$'\\033'']0;owned'\$'\\a'" "$work/err" || fail "escapes"
for input in $'\e' '\033' "it's" "'" $'a\nb' $'\xff\xfe' $'\u202e1' $'\u2028' $'\xc2\x9f' \
    'C:\x' $'\t$HOME `id` "q"'; do
  "$tool" --strict -- "$input" 2>"$work/err" >/dev/null || true
  quoted=$(sed -n "s/^horvande-convert: \(.*\): not a whole number\$/\1/p" "$work/err")
  [ -n "$quoted" ] || fail "no message for $(printf %q "$input"): $(cat "$work/err")"
  back=$(bash -c "printf %s $quoted; printf .")
  [ "${back%.}" = "$input" ] || fail "$quoted reads back as $(printf %q "${back%.}")"
done

# What draws as nothing is escaped: no format character of Unicode (Cf) nor
# any other invisible one reaches a message raw, in a UTF-8 locale where
# all else is shown. Under LANG=C every byte beyond ASCII is escaped, as
# coreutils does there.
python3 -c '
import sys, unicodedata
hidden = [c for c in map(chr, range(0x80, 0x110000))
          if unicodedata.category(c) in ("Cf", "Cc", "Zl", "Zp")
          or unicodedata.name(c, "").startswith(("VARIATION SELECTOR", "HANGUL FILLER",
                                                  "HALFWIDTH HANGUL FILLER", "COMBINING GRAPHEME"))]
sys.stdout.write("".join("1" + c + "2\n" for c in hidden))' >"$work/hidden"
[ "$(wc -l <"$work/hidden")" -gt 150 ] || fail "too few invisible characters to try"
LANG=C.UTF-8 LC_ALL= "$tool" --strict -f "$work/hidden" >/dev/null 2>"$work/err" || true
[ "$(grep -c 'not a whole number' "$work/err")" -eq "$(wc -l <"$work/hidden")" ] ||
  fail "a message for each invisible character"
python3 -c '
import sys, unicodedata
for line in open(sys.argv[1], encoding="utf-8"):
    raw = [c for c in line.rstrip("\n") if ord(c) > 0x7f]
    if raw: sys.exit("shown raw: %r" % line)' "$work/err" || fail "an invisible character shown raw"
[ "$(LANG=C.UTF-8 LC_ALL= "$tool" --strict 日本 2>&1 >/dev/null)" = \
  "horvande-convert: '日本': not a whole number" ] || fail "Japanese shown in UTF-8"
[ "$(LANG=C LC_ALL= "$tool" --strict 日本 2>&1 >/dev/null)" = \
  "horvande-convert: ''\$'\\346\\227\\245\\346\\234\\254': not a whole number" ] ||
  fail "Japanese escaped under LANG=C: $(LANG=C LC_ALL= "$tool" --strict 日本 2>&1)"

# Every line of a stream has its output line, a refused one an empty one,
# so the output pastes beside the input line for line.
printf '2001-09-09 10:46:40\nbad\n1970-01-01 09:00:00\n' >"$work/dates"
paste "$work/dates" <("$tool" --tz JST-9 --to-value -f "$work/dates" 2>/dev/null) >"$work/pasted"
[ "$(sed -n 3p "$work/pasted")" = $'1970-01-01 09:00:00\t0' ] || fail "paste: $(cat "$work/pasted")"
[ "$(printf '1\nx\n2\n' | "$tool" --strict 2>/dev/null | wc -l)" -eq 3 ] || fail "--strict lines"

# A byte-order mark, as a Windows editor saves a file, is no part of the value.
[ "$(printf '\xef\xbb\xbf1000000000\r\n' | "$tool" --tz UTC0)" = \
  $'1000000000\tSun Sep 09 01:46:40 2001' ] || fail "a byte-order mark"
[ "$(printf '\xef\xbb\xbf2001-09-09 01:46:40\r\n' | "$tool" --tz UTC0 --to-value)" = 1000000000 ] ||
  fail "a byte-order mark before a date"

# But a device is no file to grow: one device as both ends is fine, be it
# /dev/null or the terminal a person types into and reads from.
"$tool" </dev/null >/dev/null 2>"$work/err" || fail "/dev/null as input and output: $(cat "$work/err")"
typed=$({ sleep 0.5; printf '1000000000\n'; sleep 0.5; printf '\004'; } |
  script -qec "'$tool' --tz JST-9" /dev/null) || fail "one terminal as input and output: $typed"
[[ "$typed" == *$'1000000000\tSun Sep 09 10:46:40 2001'* ]] || fail "typed at a terminal: $typed"

# A file from Notepad ("Unicode") or Windows PowerShell 5's >: UTF-16 with
# its mark and CR LF, read as the text it is; without the mark, refused.
printf '1000000000\r\n2000000000\r\n' | iconv -f UTF-8 -t UTF-16 >"$work/utf16"
[ "$("$tool" --tz JST-9 -f "$work/utf16")" = \
  $'1000000000\tSun Sep 09 10:46:40 2001\n2000000000\tWed May 18 12:33:20 2033' ] ||
  fail "a UTF-16 file: $("$tool" --tz JST-9 -f "$work/utf16" 2>&1 | od -c | head -3)"
printf '2001-09-09 10:46:40\r\n' | iconv -f UTF-8 -t UTF-16 >"$work/utf16"
[ "$("$tool" --tz JST-9 --to-value <"$work/utf16")" = 1000000000 ] || fail "UTF-16 dates"
status=0; printf '1000000000\n' | iconv -f UTF-8 -t UTF-16LE | "$tool" >"$work/out" 2>"$work/err" ||
  status=$?
[ "$status" -eq 1 ] && [ ! -s "$work/out" ] && grep -q 'UTF-16' "$work/err" ||
  fail "UTF-16 without its mark gave $status: $(cat "$work/out" "$work/err")"

# Output into its own input is refused (own_output.sh, shared with Windows).
bash "$(dirname "$0")/own_output.sh" "$tool" || fail "output into its own input"

# A zone file cut short is refused like a missing one, at any length. The
# zone is made here, so that what it gives holds whatever the machine's
# zone data says of real zones this year.
printf '%s\n' 'Rule North 2007 max - Mar Sun>=8 2:00 1:00 D' \
  'Rule North 2007 max - Nov Sun>=1 2:00 0 S' 'Zone West5 -5:00 North E%sT' >"$work/zones"
PATH=$PATH:/usr/sbin zic -d "$work/zoneinfo" "$work/zones" || fail "zic"
for size in 4 44 1000 $(($(stat -c %s "$work/zoneinfo/West5") - 1)); do
  head -c "$size" "$work/zoneinfo/West5" >"$work/zone"
  status=0; "$tool" --tz "$work/zone" 1000000000 >/dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "a zone file cut at $size bytes gave $status"
done
[ "$("$tool" --tz "$work/zoneinfo/West5" 1000000000)" = 'Sat Sep 08 21:46:40 2001' ] ||
  fail "a whole zone file"

# A live stream: a line's output comes while the writer holds the pipe open.
mkfifo "$work/in"
"$tool" --tz JST-9 <"$work/in" >"$work/live" &
exec 3>"$work/in"
echo 1000000000 >&3
for _ in $(seq 100); do
  [ -s "$work/live" ] && break
  sleep 0.1
done
[ "$(cat "$work/live")" = $'1000000000\tSun Sep 09 10:46:40 2001' ] ||
  fail "no output for a line while the pipe stays open"
exec 3>&-
wait

# Values inside text, as tail -f log | horvande-convert -t runs: each line
# comes out while the writer holds the pipe open.
mkfifo "$work/log"
"$tool" --tz JST-9 -t <"$work/log" >"$work/live-text" &
exec 3>"$work/log"
printf 'host=web01 t=1000000000 port=42660\r\n' >&3
for _ in $(seq 100); do
  [ -s "$work/live-text" ] && break
  sleep 0.1
done
[ "$(cat "$work/live-text")" = $'host=web01 t=Sun Sep 09 10:46:40 2001 port=42660\r' ] ||
  fail "no text output for a line while the pipe stays open"
exec 3>&-
wait

# Inside text too: a full disk and a reader that goes away.
status=0; yes 't=1000000000 x' | timeout 20 "$tool" -t >/dev/full 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q 'No space left on device' "$work/err" ||
  fail "text to a full disk gave $status"
statuses=$(yes 't=1000000000' 2>/dev/null | timeout 20 env --default-signal=PIPE "$tool" -k1 -d= \
  2>"$work/err" | head -n 1 >/dev/null; echo "${PIPESTATUS[1]}")
[ "$statuses" -eq 141 ] && [ ! -s "$work/err" ] || fail "fields to a closed pipe: $statuses"

# The benchmark's log converted and back is the log it was, every byte.
perl "$(dirname "$0")/../../bench/make_log.pl" 1000000 >"$work/bench.log"
"$tool" --tz JST-9 -t <"$work/bench.log" >"$work/bench.dates"
cmp -s "$work/bench.log" "$work/bench.dates" && fail "the log was not converted"
"$tool" --tz JST-9 -t --to-value <"$work/bench.dates" | cmp -s - "$work/bench.log" ||
  fail "the benchmark's log did not come back"
rm -f "$work/bench.log" "$work/bench.dates"

# A line of any length in the same memory: one line of 64 MiB (values,
# words and digits without an end) against one of 1 MiB.
peak() {
  head -c "$1" <(yes 'a 1000000000 b7 12345678901234567890 ,2000000000,' | tr -d '\n') |
    command time -f %M "$tool" "${@:2}" 2>&1 >/dev/null | tail -n 1
}
for mode in -t '-k2-4 -d,' '-k1-'; do
  small=$(peak 1048576 $mode)
  large=$(peak 67108864 $mode)
  [ "$large" -lt $((small + 2048)) ] || fail "$mode: $large KiB for a 64 MiB line, $small for 1 MiB"
done
echo "ok"

# The README's example of GNU find's times, which have ten fraction digits,
# run as it stands there on a file of that time.
readme=$(dirname "$0")/../../README.md
command=$(grep -m1 '^  \$ find \. -name' "$readme" | sed 's/^  \$ //')
shown=$(grep -m1 -A1 '^  \$ find \. -name' "$readme" | tail -1 | sed 's/^  //')
mkdir "$work/find"
touch -d @1675020196.476687406 "$work/find/app.log"
got=$(cd "$work/find" && PATH="$(cd "$(dirname "$tool")" && pwd):$PATH" bash -c "$command")
[ "$got" = "$shown" ] || fail "the README's find example gave '$got', not '$shown'"
