#!/usr/bin/env bash
# Starts the tool under Xvfb with an accessibility bus, types 1000000000 and
# Enter into the value field with xdotool, and reads the date-time field back
# through AT-SPI from another process.
#   convert_through_atspi.sh PATH-TO-HORVANDE PATH-TO-FORM-CASES-JSON
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$1 cases=$2

. "$here/session.sh"
# The accessibility bus starts on demand.
horvande_in_session "$0" "$tool" "$cases"

horvande_start_tool "$tool"
trap 'kill "$horvande_tool_pid" 2>/dev/null || true' EXIT
# Click into the value field (its middle, in window coordinates), then type.
xdotool mousemove --window "$horvande_window" 94 31 click 1
xdotool type --delay 10 1000000000
xdotool key Return
cases_json=$(mktemp)
trap 'kill "$horvande_tool_pid" 2>/dev/null || true; rm -f "$cases_json"' EXIT
"$cases" >"$cases_json"
/usr/bin/python3 "$here/read_fields.py" "$cases_json" 1000000000
