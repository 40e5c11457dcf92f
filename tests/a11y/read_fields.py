#!/usr/bin/python3
"""Reads the running tool's window through AT-SPI, as a screen reader does.

    read_fields.py FORM-CASES-JSON VALUE

Waits until the date-time field shows the date of VALUE, typed into the
value field in UTC+9, and checks that every control has the name a screen
reader must speak and that the window and the value field state their
purpose. The names, the descriptions and the date are the ones every
window's tests share (FormCases.h, as JSON from form_cases_json). Exits 1 on
any failure.
"""
import json
import sys
import time

import pyatspi

# How AT-SPI shows each kind of control, by the layout's names for them.
ROLES = {"Edit": pyatspi.ROLE_TEXT, "Button": pyatspi.ROLE_PUSH_BUTTON,
         "CheckBox": pyatspi.ROLE_CHECK_BOX, "Label": pyatspi.ROLE_LABEL}


def role_of(control):
    return next(role for kind, role in ROLES.items() if control.startswith(kind))


class Cases:
    """The shared cases that say what a screen reader must find."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as cases:
            self.cases = json.load(cases)
        self.controls = self.cases["controls"]
        self.accessible = {row["control"]: row for row in self.cases["accessible"]}

    def name(self, control):
        return self.accessible[control]["name"]

    def expected_names(self):
        """(role, name) of every control the layout names for a screen reader."""
        return {(role_of(c), row["name"]) for c, row in self.accessible.items() if c}

    def date_of(self, value):
        """The date the worked examples give `value` typed in UTC+9."""
        return next(row["shown"] for row in self.cases["convert"]
                    if row["zone"] == "JST-9" and row["typed"] == value)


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
    cases = Cases(sys.argv[1])
    expected_date = cases.date_of(sys.argv[2])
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
    if window.description != cases.accessible[""]["description"]:
        failures.append(f"the window's description is {window.description!r}")
    controls = list(descendants(window))
    named = {(c.getRole(), c.name) for c in controls}
    for role, name in sorted(cases.expected_names() - named, key=str):
        failures.append(f"no control of role {role} named {name!r}")
    unnamed = [c.getRoleName() for c in controls
               if c.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX)
               and not c.name]
    if unnamed:
        failures.append(f"controls without a name: {unnamed}")

    def field(key):
        name = cases.name(cases.controls[key])
        return next((c for c in controls if c.getRole() == pyatspi.ROLE_TEXT and c.name == name),
                    None)

    value_field = field("value")
    hint = cases.accessible[cases.controls["value"]]["description"]
    if value_field is not None and value_field.description != hint:
        failures.append(f"the value field's description is {value_field.description!r}, "
                        f"not the hint")

    date_field = field("dateTime")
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
