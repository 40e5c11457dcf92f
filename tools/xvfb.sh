#!/usr/bin/env bash
# Sourced by scripts that need a private X display:
#   horvande_xvfb_start [SCREEN]   starts Xvfb on a free display and exports
#                                  DISPLAY; the caller's EXIT trap should run
#                                  horvande_xvfb_stop.
#   horvande_wait_for_window TITLE [SECONDS]
#                                  prints the id of the visible window with
#                                  that exact title, or fails after SECONDS.

horvande_xvfb_pid=
horvande_xvfb_start() {
  local screen=${1:-1024x768x24} numberfile
  numberfile=$(mktemp)
  # Xvfb picks a free display itself and writes its number to fd 3.
  # -noreset: no server reset, in which connections fail, when a client leaves.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$numberfile" >/dev/null 2>&1 &
  horvande_xvfb_pid=$!
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    [ -s "$numberfile" ] && break
    sleep 0.1
  done
  if [ ! -s "$numberfile" ]; then
    rm -f "$numberfile"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$numberfile")"
  rm -f "$numberfile"
}

horvande_xvfb_stop() {
  [ -n "$horvande_xvfb_pid" ] || return 0
  kill "$horvande_xvfb_pid" 2>/dev/null || true
  wait "$horvande_xvfb_pid" 2>/dev/null || true
  horvande_xvfb_pid=
}

horvande_wait_for_window() {
  local title=$1 seconds=${2:-20}
  timeout "$seconds" xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1 | grep . ||
    { echo "no window \"$title\" within $seconds s" >&2; return 1; }
}
