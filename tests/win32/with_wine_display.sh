#!/usr/bin/env bash
# Runs a Windows program under Wine on a private Xvfb of its own, and stops
# both afterwards: with_wine_display.sh wine prog.exe [args]
set -euo pipefail
source "$(dirname "$0")/../../tools/xvfb.sh"
# A Wine server still running from a program started without a display
# would draw no window on this one: wait for it to end, and end ours after.
wineserver -w
horvande_xvfb_start
trap 'wineserver -k 2>/dev/null || true; horvande_xvfb_stop' EXIT
"$@"
