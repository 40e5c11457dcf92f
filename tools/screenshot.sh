#!/usr/bin/env bash
# Remakes docs/screenshot.png: the window under Xvfb after converting a value.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
. tools/xvfb.sh
horvande_install "${HORVANDE_PACKAGES[@]}" imagemagick xdotool
[ -x build/qt/horvande ] || horvande_build build -DBUILD_TESTING=OFF

tool=
stop() {
  [ -z "$tool" ] || kill "$tool" 2>/dev/null || true
  [ -z "$tool" ] || wait "$tool" 2>/dev/null || true
  horvande_xvfb_stop
}
trap stop EXIT
horvande_xvfb_start 640x400x24

TZ=JST-9 build/qt/horvande &
tool=$!
window=$(horvande_wait_for_window Horvande)
# The value field: click into it, type, Enter.
xdotool mousemove --window "$window" 90 31 click 1
xdotool type --delay 20 1000000000
xdotool key Return
sleep 0.5
mkdir -p docs
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
