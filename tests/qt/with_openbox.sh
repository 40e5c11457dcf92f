#!/usr/bin/env bash
# Runs a command on the current X display with openbox managing the windows,
# as on a light desktop, and stops openbox afterwards.
#   with_openbox.sh COMMAND [ARG...]
set -euo pipefail
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config openbox --sm-disable >/dev/null 2>&1 &  # no user settings
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$config"' EXIT
# Up when it has announced itself on the root window (at most 10 s).
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }
HORVANDE_TEST_WM=openbox "$@"
