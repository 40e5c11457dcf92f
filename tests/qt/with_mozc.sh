#!/usr/bin/env bash
# The value field under a real Japanese input method: mozc under ibus, on a
# private Xvfb with a Japanese keyboard map, switched to Hiragana, in which
# digits come out full-width. Typing 1000000000 and Enter into the value
# field must show the date of 1000000000.
#   with_mozc.sh HORVANDE IME_PROBE READ_FIELDS_PY FORM_CASES_JSON
# Run as root: mozc_server will not run as root, so everything here runs as
# the unprivileged user horvande-ime, which is made if it is missing.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${1:-}" != --inside ]; then
  [ "$(id -u)" = 0 ] || { echo "with_mozc.sh: run as root" >&2; exit 2; }
  imeuser=horvande-ime
  id "$imeuser" >/dev/null 2>&1 || useradd -m -s /bin/bash "$imeuser"
  # The programs in a folder the user can reach, wherever they were built.
  run=$(mktemp -d /tmp/horvande-ime.XXXXXX)
  trap 'pkill -u horvande-ime 2>/dev/null || true; rm -rf "$run"' EXIT
  cp "$1" "$run/horvande"
  cp "$2" "$run/ime_probe"
  cp "$3" "$run/read_fields.py"
  cp "$4" "$run/form-cases.json"
  cp "$0" "$run/with_mozc.sh"
  mkdir "$run/home"
  chown -R "$imeuser": "$run"
  chmod 755 "$run"
  runuser -u "$imeuser" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$run/home" \
    USER="$imeuser" RUN="$run" LANG=C.UTF-8 \
    dbus-run-session -- bash "$run/with_mozc.sh" --inside
  exit
fi

# Inside: the user's own D-Bus session.
cd "$RUN"
pids=()
trap 'ibus exit >/dev/null 2>&1 || true; kill "${pids[@]}" 2>/dev/null || true' EXIT
display=
for n in $(seq 80 99); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }
done
[ -n "$display" ] || fail "no free display"
export DISPLAY=$display
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset >xvfb.log 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
# The Japanese map gives 半角/全角 (Zenkaku_Hankaku) a key of its own.
setxkbmap -layout jp
/usr/libexec/at-spi-bus-launcher --launch-immediately >atspi.log 2>&1 &
pids+=($!)
ibus-daemon -rx >ibus.log 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  ibus engine mozc-jp >/dev/null 2>&1 && [ "$(ibus engine 2>/dev/null)" = mozc-jp ] && break
  sleep 0.4
done
[ "$(ibus engine 2>/dev/null)" = mozc-jp ] || fail "ibus has no mozc engine"
export QT_IM_MODULE=ibus QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TZ=JST-9

# (tools/xvfb.sh waits for a window the same way, but this side runs as
# another user, from a copy that has no tools/ beside it.)
activate() {
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
  echo "$window"
}

# A field that takes the input method: switch mozc to Hiragana there, and
# see that a digit comes out full-width. mozc keeps its mode for every window.
./ime_probe >probe.log 2>&1 &
pids+=($!)
activate '^ime-probe$' >/dev/null
sleep 1
xdotool key Zenkaku_Hankaku
sleep 1
xdotool type --delay 150 1
sleep 1
xdotool key Return
sleep 1
[ "$(tail -n 1 probe.log)" = "１" ] ||
  fail "mozc is not in Hiragana mode: the probe field got '$(tail -n 1 probe.log)'"

# The tool's value field, with mozc still in Hiragana mode.
./horvande >tool.log 2>&1 &
pids+=($!)
window=$(activate '^Horvande$')
xdotool mousemove --window "$window" 94 31 click 1
sleep 1
xdotool type --delay 150 1000000000
sleep 1
xdotool key Return
sleep 1
# Where an input method holds the digits, a second Enter commits them; in
# the value field the first has converted already, and this one again.
xdotool key Return
/usr/bin/python3 read_fields.py form-cases.json 1000000000 || fail "the value field under mozc"

# And mozc was in Hiragana mode all along.
activate '^ime-probe$' >/dev/null
sleep 1
xdotool type --delay 150 2
sleep 1
xdotool key Return
sleep 1
[ "$(tail -n 1 probe.log)" = "１２" ] ||
  fail "mozc left Hiragana mode: the probe field got '$(tail -n 1 probe.log)'"
echo "ok: under mozc in Hiragana mode, 1000000000 typed into the value field converts"
