#!/usr/bin/env bash
# The tool started where there is no display, or where DISPLAY names none
# that answers: one plain line on standard error that says so and names
# Xvfb, exit code 1 (not Qt's abort, 134), and nothing on standard output.
#   no_display.sh PATH-TO-HORVANDE
set -uo pipefail
tool=$1
failures=0
check() {
  local what=$1
  shift
  local out err status
  out=$(mktemp)
  err=$(mktemp)
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$tool" >"$out" 2>"$err"
  status=$?
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q 'no display' "$err" ||
     ! grep -q 'xvfb-run' "$err" || [ -s "$out" ]; then
    echo "FAIL ($what): exit $status; stderr:"
    cat "$err"
    failures=$((failures + 1))
  else
    echo "ok ($what): $(cat "$err")"
  fi
  rm -f "$out" "$err"
}
check "DISPLAY unset" -u DISPLAY
check "DISPLAY names no server" DISPLAY=:987
check "xcb asked for by name" -u DISPLAY QT_QPA_PLATFORM=xcb
[ "$failures" -eq 0 ]
