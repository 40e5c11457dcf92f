#!/usr/bin/env bash
# Remakes docs/screenshot.png: the window under Xvfb after converting a value.
# Needs a build in build/ (tools/start.sh or tools/test.sh make one) and
# ImageMagick and xdotool (apt-get install imagemagick xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."

display=:97
Xvfb "$display" -screen 0 640x400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$tool" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1

TZ=JST-9 build/app/horvande &
tool=$!
window=$(xdotool search --sync --onlyvisible --name '^Horvande$' | head -n 1)
# The value field: click into it, type, Enter.
xdotool mousemove --window "$window" 90 31 click 1
xdotool type --delay 20 1000000000
xdotool key Return
sleep 0.5
mkdir -p docs
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
