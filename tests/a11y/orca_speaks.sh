#!/usr/bin/env bash
# Runs the tool under a real screen reader, Orca, and checks what it says
# after Enter and the buttons (orca_speaks.py). Orca's speech is off, so no
# synthesiser is needed: it logs every utterance it would speak.
#   orca_speaks.sh PATH-TO-HORVANDE PATH-TO-FORM-CASES-JSON
# With HORVANDE_ORCA_LOG=FILE, Orca's whole debug log is kept there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$1 cases=$2

. "$here/session.sh"
horvande_in_session "$0" "$tool" "$cases"

# Orca refuses to start beside another Orca of the same user, and this test
# will not stop a screen reader someone is using.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "FAIL: another Orca is running for this user; run the test where none is" >&2
  exit 1
fi

# Orca keeps its settings under HOME and its sockets under XDG_RUNTIME_DIR:
# a fresh pair gives it its defaults and leaves a user's own untouched.
work=$(mktemp -d)
pids=()
# Stopped last started first, the screen reader before the bus it uses;
# whatever has not gone after a few seconds is killed.
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for _ in $(seq 25); do
    kill -0 "${pids[@]}" 2>/dev/null || break
    sleep 0.2
  done
  kill -9 "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ -n "${HORVANDE_ORCA_LOG:-}" ]; then cp "$log" "$HORVANDE_ORCA_LOG" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
log=$work/orca.log
: >"$log"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
# Orca follows the active window, and without a window manager none is.
# openbox can find the new display not yet taking clients and give up: it
# is started again until it has announced itself on the root window.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in 1 2 3; do
  openbox &
  wm=$!
  for _ in $(seq 50); do
    wm_up && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.2
  done
  wm_up && break
  kill "$wm" 2>/dev/null || true
done
wm_up || { echo "FAIL: openbox did not start" >&2; exit 1; }
pids+=("$wm")
/usr/bin/python3 "$here/orca_logged.py" "$log" -d speech -d braille -d main-window \
  >"$work/orca.out" 2>&1 &
pids+=($!)
disown  # it may need killing at the end, which its shell need not report
# Orca is listening once the first event reaches it after it has started:
# its own arrival on the desktop.
orca_listening() {
  sed -n '/ORCA: Starting registry/,$p' "$log" | grep -q 'EVENT MANAGER:'
}
for _ in $(seq 150); do
  orca_listening && break
  sleep 0.2
done
if ! orca_listening; then
  echo "FAIL: Orca did not start" >&2
  cat "$work/orca.out" >&2
  exit 1
fi

# A Japanese user: the transcribe sentence comes from the catalogue.
horvande_start_tool "$tool" ja_JP.UTF-8
pids+=("$horvande_tool_pid")
"$cases" >"$work/form-cases.json"
/usr/bin/python3 "$here/orca_speaks.py" "$log" "$work/form-cases.json"
