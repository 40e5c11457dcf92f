#!/usr/bin/env bash
# Runs a Windows program under Wine on a private Xvfb of its own, and stops
# both afterwards:
#   with_wine_display.sh [--dpi N] wine prog.exe [args]
# --dpi sets Wine's screen dpi for this run and puts 96 back afterwards.
set -euo pipefail
source "$(dirname "$0")/../../tools/xvfb.sh"
dpi=
if [ "${1:-}" = --dpi ]; then
  dpi=$2
  shift 2
fi
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
}
# A Wine server still running from a program started without a display
# would draw no window on this one: wait for it to end, and end ours after.
wineserver -w
[ -z "$dpi" ] || set_dpi "$dpi"
horvande_xvfb_start
finish() {
  wineserver -k 2>/dev/null || true
  horvande_xvfb_stop
  [ -z "$dpi" ] || set_dpi 96
}
trap finish EXIT
"$@"
