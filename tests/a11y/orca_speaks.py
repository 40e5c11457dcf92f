#!/usr/bin/python3
"""Drives the running tool with the keyboard while Orca listens, and checks
what Orca says after each command, from the utterances in its debug log.

    orca_speaks.py ORCA-LOG

A screen-reader user presses Enter and the buttons and never moves to the
date-time field; the answer must reach them where the focus is. Each step
presses keys as such a user does, waits for Orca to name the control the
focus arrives on, then runs the command and waits for the date. A command
that leaves the date as it was must add nothing: that is checked once the
next step has been heard, since Orca speaks in the order things happen.
Prints every utterance of each step; exits 1 on any failure.
"""
import re
import subprocess
import sys
import time
from dataclasses import dataclass, field

import pyatspi

from read_fields import descendants, tool_window

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{[^{}]*\})?\s*$")
DATE = re.compile(r"[A-Z][a-z]{2} [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d \d{4}")
WAIT_SECONDS = 20
QUIET_SECONDS = 3
CURRENT_DATE = object()  # the date the date-time field shows, whatever the clock says


@dataclass
class Step:
    note: str
    reach: list = field(default_factory=list)  # keys that move the focus
    heard_there: str = ""  # what Orca says once the focus has arrived
    typed: str = ""
    press: str = "Return"
    expect: object = None  # the text Orca must say; None: nothing new


STEPS = [
    Step("the window opens on the value field", heard_there="値", press=""),
    Step("Enter converts", typed="1000000000", expect="Sun Sep 09 10:46:40 2001"),
    Step("a second Enter on the same value", expect=None),
    Step("+日 steps a day", reach=["Tab"] * 4, heard_there="+日", press="space",
         expect="Mon Sep 10 10:46:40 2001"),
    Step("日 cuts to the day", reach=["Tab"] * 8, heard_there="日未満切り捨て", press="space",
         expect="Mon Sep 10 00:00:00 2001"),
    Step("時 on a whole hour changes nothing", reach=["Tab"], heard_there="時未満切り捨て",
         press="space", expect=None),
    Step("現在日時 puts in the current time", reach=["Tab"], heard_there="現在日時",
         press="space", expect=CURRENT_DATE),
    Step("the switch turned on", reach=["Tab", "Tab"], heard_there="転記＆CLR", press="space",
         expect=None),
    Step("Enter in transcribe mode", reach=["shift+Tab"], heard_there="値", typed="1000000000",
         expect="Sun Sep 09 10:46:40 2001、転記値 1000000000"),
    Step("Enter on the emptied field", expect="Thu Jan 01 09:00:00 1970、転記値 0"),
]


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


def date_field_text():
    window = tool_window()
    for control in descendants(window) if window else []:
        if control.getRole() == pyatspi.ROLE_TEXT and control.name == "日時":
            return control.queryText().getText(0, -1)
    return None


def run_step(log, step, start, failures):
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
    elif step.expect is CURRENT_DATE and DATE.search(said).group(0) != date_field_text():
        failures.append(f"{step.note}: Orca said {said!r}, the field shows {date_field_text()!r}")
    return None


def main():
    log = OrcaLog(sys.argv[1])
    failures = []
    starts, quiet = [], []
    for step in STEPS:
        # What Orca said as the window opened belongs to the first step.
        start = len(log.utterances()) if starts else 0
        starts.append(start)
        quiet.append(run_step(log, step, start, failures))
    starts.append(len(log.utterances()))

    said = log.utterances()
    for number, step in enumerate(STEPS):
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
