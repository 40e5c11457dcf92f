#!/usr/bin/python3
"""Reads the running tool's window through AT-SPI, as a screen reader does.

Waits until the date-time field (accessible name "日時") shows the expected
text, and checks that every control has a name a screen reader can speak and
that the window states its purpose. Exits 1 on any failure.
"""
import sys
import time

import pyatspi

EXPECTED_NAMES = {
    (pyatspi.ROLE_TEXT, "値"), (pyatspi.ROLE_TEXT, "日時"), (pyatspi.ROLE_TEXT, "転記値"),
    (pyatspi.ROLE_CHECK_BOX, "転記＆CLR"), (pyatspi.ROLE_PUSH_BUTTON, "現在日時"),
    (pyatspi.ROLE_PUSH_BUTTON, "+日"), (pyatspi.ROLE_PUSH_BUTTON, "-秒"),
    (pyatspi.ROLE_PUSH_BUTTON, "日未満切り捨て"), (pyatspi.ROLE_PUSH_BUTTON, "時未満切り捨て"),
    (pyatspi.ROLE_LABEL, "1234567890"), (pyatspi.ROLE_LABEL, "未満切り捨て"),
}


def tool_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "horvande":
            for window in app:
                if window is not None and window.name == "Horvande":
                    return window
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def main():
    expected_date = sys.argv[1]
    deadline = time.time() + 20
    window = None
    while window is None and time.time() < deadline:
        window = tool_window()
        if window is None:
            time.sleep(0.2)
    if window is None:
        print("no Horvande window on the accessibility bus")
        return 1

    failures = []
    if not window.description:
        failures.append("the window has no accessible description")
    controls = list(descendants(window))
    named = {(c.getRole(), c.name) for c in controls}
    for role, name in sorted(EXPECTED_NAMES - named, key=str):
        failures.append(f"no control of role {role} named {name!r}")
    unnamed = [c.getRoleName() for c in controls
               if c.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX)
               and not c.name]
    if unnamed:
        failures.append(f"controls without a name: {unnamed}")

    hint = "値欄に10桁の10進数を入力してEnterキーで変換されます"
    value_field = next((c for c in controls
                        if c.getRole() == pyatspi.ROLE_TEXT and c.name == "値"), None)
    if value_field is not None and value_field.description != hint:
        failures.append(f"the value field's description is {value_field.description!r}, "
                        f"not the hint")

    date_field = next((c for c in controls
                       if c.getRole() == pyatspi.ROLE_TEXT and c.name == "日時"), None)
    shown = None
    while date_field is not None and time.time() < deadline:
        text = date_field.queryText()
        shown = text.getText(0, -1)
        if shown == expected_date:
            break
        time.sleep(0.2)
    if shown != expected_date:
        failures.append(f"date-time field reads {shown!r}, expected {expected_date!r}")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"date-time field reads {shown!r}; {len(controls)} controls, all named")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
