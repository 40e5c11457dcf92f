#!/usr/bin/env bash
# horvande-convert as a script runs it: streams, exit codes, no display.
set -euo pipefail
tool=$1
unset DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(printf '1000000000\r\n' | "$tool" --tz JST-9)" = $'1000000000\tSun Sep 09 10:46:40 2001' ] ||
  fail "filter"
[ "$(TZ=JST-9 "$tool" 1000000000)" = 'Sun Sep 09 10:46:40 2001' ] || fail "TZ from the environment"
"$tool" --version | grep -q '^horvande-convert ' || fail "--version"
status=0; "$tool" --bogus 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "unknown option gave $status"
status=0; "$tool" --to-value nonsense 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "bad date gave $status"
echo "ok"
