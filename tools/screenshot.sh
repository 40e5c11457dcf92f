#!/usr/bin/env bash
# Remakes docs/screenshot.png: the window under Xvfb after converting a value.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
horvande_install "${HORVANDE_PACKAGES[@]}" imagemagick xdotool
[ -x build/app/horvande ] || horvande_build build -DBUILD_TESTING=OFF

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
