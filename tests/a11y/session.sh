# Sourced by the accessibility tests (bash).
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
#
# horvande_in_session SCRIPT ARG...: runs the calling script again in a
# private X display and D-Bus session, unless it already runs in one.
horvande_in_session() {
  [ -z "${HORVANDE_IN_SESSION:-}" ] || return 0
  exec env HORVANDE_IN_SESSION=1 xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- bash "$@"
}

# horvande_start_tool TOOL [LANG]: starts the tool in UTC+9 with Qt's
# accessibility bridge on, whether or not a screen reader has asked for it,
# in the locale LANG (C.UTF-8 unless given), and waits for its window. Sets
# horvande_tool_pid and horvande_window.
horvande_start_tool() {
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="${2:-C.UTF-8}" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TZ=JST-9 "$1" &
  horvande_tool_pid=$!
  horvande_window=$(horvande_wait_for_window Horvande)
}
