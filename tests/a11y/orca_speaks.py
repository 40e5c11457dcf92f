#!/usr/bin/python3
"""Drives the running tool with the keyboard while Orca listens, and checks
what Orca says after each command, from the utterances in its debug log.

    orca_speaks.py ORCA-LOG FORM-CASES-JSON

A screen-reader user presses Enter and the buttons and never moves to the
date-time field; the answer must reach them where the focus is. The walk is
a part of the one every window's tests share (kSpokenWalk in FormCases.h, as
JSON from form_cases_json), with its answers as a Japanese user hears them
(the tool runs under ja_JP.UTF-8); each step tabs to its control
as such a user does (forward, unless back is much shorter), waits for Orca
to name it, then runs the command and waits for the answer. A command whose
answer the window does not announce must add nothing: that is checked once
the next step has been heard, since Orca speaks in the order things happen.
Prints every utterance of each step; exits 1 on any failure.
"""
import re
import subprocess
import sys
import time
from dataclasses import dataclass, field

import pyatspi

from read_fields import Cases, descendants, tool_window

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{[^{}]*\})?\s*$")
DATE = re.compile(r"[A-Z][a-z]{2} [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d \d{4}")
WAIT_SECONDS = 20
QUIET_SECONDS = 3
CURRENT_DATE = object()  # the date the date-time field shows, whatever the clock says

# The steps of the shared walk this test takes, by their notes. The real
# clock cannot be fixed here: 現在日時 says whatever date the field shows,
# and the walk goes on with a value typed afresh.
WALK = [
    "Enter converts",
    "a second Enter on the same value",
    "+日",
    "日 cuts to the day",
    "時 on a whole hour changes nothing",
    "現在日時",
    "the switch on",
    "Enter in transcribe mode",
    "Enter on the emptied field",
]
CLOCK_BUTTON = 12


@dataclass
class Step:
    note: str
    reach: list = field(default_factory=list)  # keys that move the focus
    heard_there: str = ""  # what Orca says once the focus has arrived
    typed: str = ""
    press: str = "Return"
    expect: object = None  # the text Orca must say; None: nothing new


def steps_of(cases):
    """The walk as keys: from the value field, where the window opens, each
    step tabs to its control (the value field for Enter, the switch, or a
    button) and presses it: space on a button or the switch, Enter in the
    field."""
    walk = {step["note"]: step for step in cases.cases["spoken"]}
    value, switch = cases.controls["value"], cases.controls["switch"]
    steps = [Step("the window opens on the value field", heard_there=cases.name(value), press="")]
    focus, transcribing = value, False
    for note in WALK:
        step = walk[note]
        button = step["button"]
        target = value if button == 1 else switch if button == 0 else "Button%d" % button
        order = cases.cases["tabOrderWhileTranscribing" if transcribing else "tabOrder"]
        ahead = (order.index(target) - order.index(focus)) % len(order)
        behind = (len(order) - ahead) % len(order)
        # Forward, as a person goes, unless back is much the shorter way.
        reach = ["shift+Tab"] * behind if 2 * behind < ahead else ["Tab"] * ahead
        expect = step["saidInJapanese"] or None
        if button == CLOCK_BUTTON:
            expect = CURRENT_DATE
        steps.append(Step(note, reach=reach, heard_there=cases.name(target) if reach else "",
                          typed=step["entered"], press="Return" if button == 1 else "space",
                          expect=expect))
        focus = target
        transcribing ^= button == 0
    return steps


class OrcaLog:
    def __init__(self, path):
        self.path = path

    def utterances(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            return [m.group(1) for m in map(SPEECH.search, log) if m]

    def wait_for(self, start, heard):
        """The first utterance from `start` on for which `heard` holds, or
        None after WAIT_SECONDS."""
        deadline = time.time() + WAIT_SECONDS
        while time.time() < deadline:
            for said in self.utterances()[start:]:
                if heard(said):
                    return said
            time.sleep(0.2)
        return None


def containing(text):
    return lambda said: text in said


def sentence(wanted):
    """An utterance that is exactly `wanted` (a string, or a pattern), with
    the full stop Orca ends a sentence with: nothing said before or after."""
    def heard(said):
        said = said.rstrip(". ")
        return (wanted.fullmatch(said) is not None if isinstance(wanted, re.Pattern)
                else said == wanted)
    return heard


def keys(*names):
    if names:
        subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


def type_text(text):
    if text:
        subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def date_field_text(cases):
    window = tool_window()
    name = cases.name(cases.controls["dateTime"])
    for control in descendants(window) if window else []:
        if control.getRole() == pyatspi.ROLE_TEXT and control.name == name:
            return control.queryText().getText(0, -1)
    return None


def run_step(log, cases, step, start, failures):
    """Runs one step, whose utterances begin at index `start`; returns the
    index where its quiet stretch began if it expects nothing."""
    keys(*step.reach)
    if step.heard_there and log.wait_for(start, containing(step.heard_there)) is None:
        failures.append(f"{step.note}: Orca never said {step.heard_there!r} for the focus")
        return None
    pressed = len(log.utterances())
    type_text(step.typed)
    keys(*[k for k in [step.press] if k])
    if step.expect is None:
        time.sleep(QUIET_SECONDS)
        return pressed
    wanted = DATE if step.expect is CURRENT_DATE else step.expect
    said = log.wait_for(pressed, sentence(wanted))
    if said is None:
        wanted_text = "the date" if step.expect is CURRENT_DATE else repr(step.expect)
        failures.append(f"{step.note}: Orca never said {wanted_text}")
    elif step.expect is CURRENT_DATE and DATE.search(said).group(0) != date_field_text(cases):
        failures.append(f"{step.note}: Orca said {said!r}, "
                        f"the field shows {date_field_text(cases)!r}")
    return None


def main():
    log = OrcaLog(sys.argv[1])
    cases = Cases(sys.argv[2])
    steps = steps_of(cases)
    failures = []
    starts, quiet = [], []
    for step in steps:
        # What Orca said as the window opened belongs to the first step.
        start = len(log.utterances()) if starts else 0
        starts.append(start)
        quiet.append(run_step(log, cases, step, start, failures))
    starts.append(len(log.utterances()))

    said = log.utterances()
    for number, step in enumerate(steps):
        heard = said[starts[number]:starts[number + 1]]
        print(f"{step.note}: {heard}")
        if quiet[number] is not None:
            extra = [u for u in said[quiet[number]:starts[number + 1]] if DATE.search(u)]
            if extra:
                failures.append(f"{step.note}: Orca said {extra}, expected nothing new")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
