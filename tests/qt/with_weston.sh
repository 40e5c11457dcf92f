#!/usr/bin/env bash
# Runs a command as a client of its own headless Weston compositor, with Qt
# on its Wayland platform, and stops Weston afterwards.
#   with_weston.sh COMMAND [ARG...]
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=horvande-test-$$
weston=
stop() {
  if [ -n "$weston" ]; then
    kill "$weston" 2>/dev/null || true
    wait "$weston" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap stop EXIT
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
  --idle-time=0 --log="$runtime/weston.log" &
weston=$!
for _ in $(seq 100); do  # up when its socket is there (at most 10 s)
  [ -S "$runtime/$socket" ] && break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston did not start" >&2; cat "$runtime/weston.log" >&2; exit 1; }
# QT_IM_MODULE=none: Qt 6.4's Wayland text input dereferences the seat that a
# headless compositor does not have, on the first key event.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  QT_IM_MODULE=none "$@"
