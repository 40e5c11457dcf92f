#!/usr/bin/env bash
# Starts the tool under Xvfb with an accessibility bus, types 1000000000 and
# Enter into the value field with xdotool, and reads the date-time field back
# through AT-SPI from another process.
#   convert_through_atspi.sh [PATH-TO-HORVANDE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:-horvande}

if [ -z "${HORVANDE_IN_SESSION:-}" ]; then
  # A private X display and D-Bus session; the accessibility bus starts on demand.
  exec env HORVANDE_IN_SESSION=1 xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- bash "$0" "$tool"
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
TZ=JST-9 "$tool" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Horvande$' | head -n 1)
# Click into the value field (its middle, in window coordinates), then type.
xdotool mousemove --window "$window" 94 31 click 1
xdotool type --delay 10 1000000000
xdotool key Return
/usr/bin/python3 "$here/read_fields.py" "Sun Sep 09 10:46:40 2001"
