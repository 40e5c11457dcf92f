#!/usr/bin/env bash
# horvande-convert writing into the file it reads: refused as cat refuses
# it, with status 1, and the other inputs converted; the file grows by
# their lines only. The command is given whole ("wine horvande-convert.exe"
# under Wine), so that Windows' own file identities are tested too.
#   own_output.sh COMMAND...
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

s=$work/s
t=$work/t
err=$work/err
printf '1\n2\n' >"$s"
status=0; timeout 60 "$@" --tz JST-9 5 -f "$s" 6 >>"$s" 2>"$err" || status=$?
[ "$status" -eq 1 ] || fail "-f s >> s gave $status"
grep -qF "'$s': input file is output file" "$err" || fail "-f s >> s said: $(cat "$err")"
[ "$(tr -d '\r' <"$s")" = $'1\n2\nThu Jan 01 09:00:05 1970\nThu Jan 01 09:00:06 1970' ] ||
  fail "-f s >> s left: $(cat "$s")"

status=0; timeout 60 "$@" --tz JST-9 <"$s" >>"$s" 2>"$err" || status=$?
[ "$status" -eq 1 ] || fail "< s >> s gave $status"
grep -q "standard input: input file is output file" "$err" || fail "< s >> s said: $(cat "$err")"
[ "$(wc -l <"$s")" -eq 4 ] || fail "< s >> s grew s to $(wc -l <"$s") lines"

# Another file, and the same file read but written elsewhere, are no trouble.
cp "$s" "$t"
"$@" --tz JST-9 -f "$s" >>"$t" 2>"$err" || fail "-f s >> t: $(cat "$err")"
[ "$(wc -l <"$t")" -eq 8 ] || fail "-f s >> t wrote $(wc -l <"$t") lines in all"
echo "ok"
