#!/usr/bin/env bash
# Runs a Windows program under Wine on a private Xvfb of its own, and stops
# both afterwards: with_wine_display.sh wine prog.exe [args]
set -euo pipefail
source "$(dirname "$0")/../../tools/xvfb.sh"
horvande_xvfb_start
trap 'horvande_xvfb_stop' EXIT
"$@"
