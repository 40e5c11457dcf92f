"""What the page's browser tests share: the environment they are given,
the dates horvande-convert prints, a fixed clock, and a browser of the
engine under test (page_engines.py) driven as a person drives it. The
tests themselves are page_*_test.py, one file a concern, run together by
page_test.py.

Environment: HORVANDE_PAGE, HORVANDE_FORM_CASES, HORVANDE_CONVERT,
HORVANDE_AXE (axe.min.js), HORVANDE_SHOTS (a folder for screenshots),
HORVANDE_ENGINE (chromium, firefox or webkit).
"""
import atexit
import datetime
import json
import os
import subprocess
import sys
import time
import unittest
import zoneinfo

from selenium.common.exceptions import InvalidSessionIdException

from page_engines import DELETE, ENGINES, ENTER, SELECT_ALL

PAGE = os.path.abspath(os.environ["HORVANDE_PAGE"])
CASES = json.load(open(os.environ["HORVANDE_FORM_CASES"], encoding="utf-8"))
CONVERT = os.environ["HORVANDE_CONVERT"]
AXE = os.environ["HORVANDE_AXE"]
SHOTS = os.environ.get("HORVANDE_SHOTS", "")

# The zones of the worked examples, as the browser's own zone data names
# them: where their fixed clock stands.
EXAMPLE_ZONES = {"JST-9": "Asia/Tokyo", "EST5EDT": "America/New_York"}

BROWSER_ZONES = ["Asia/Tokyo", "America/New_York", "Europe/Dublin", "Australia/Sydney", "UTC"]
# Values around the year's switches and the range's ends.
ZONE_VALUES = ["0", "1000000000", "1177214400", "1193450400", "1711846800", "2147483647", "-1"]


def convert(value, tz=None):
    """The date horvande-convert prints for `value`."""
    env = dict(os.environ)
    args = [CONVERT] + (["--tz", tz] if tz else []) + ["--", value]
    return subprocess.run(args, env=env, capture_output=True, text=True, check=True).stdout.strip()


def browser_zone(browser, name=None):
    """The browser's own zone, from its own zone data as the tool reads a
    system's zone: the westernmost offset of this year, sampled at noon UTC
    each day, and whether it has more than one. As a short form that gives
    the same settings ("XYZ5ABC"), and as the page names it ("UTC-5", and
    whether the daylight rule applies). The tests expect what the browser's
    data says, not what the machine's zone files say of the same zone. A
    zone `name` is one the browser knows by its name (?TZ=Asia/Tokyo)."""
    west, varies = browser.script(
        "var name = arguments[0], year = new Date().getUTCFullYear(), seen = {};"
        "var parts = name && new Intl.DateTimeFormat('en-US', {timeZone: name, hourCycle: 'h23',"
        "  year: 'numeric', month: 'numeric', day: 'numeric', hour: 'numeric',"
        "  minute: 'numeric', second: 'numeric'});"
        "function west(t) {"
        "  if (!name) return new Date(t).getTimezoneOffset();"
        "  var p = {};"
        "  parts.formatToParts(new Date(t)).forEach(function(x) { p[x.type] = x.value; });"
        "  return Math.round((t - Date.UTC(+p.year, p.month - 1, +p.day, +p.hour, +p.minute,"
        "                                 +p.second)) / 60000);"
        "}"
        "for (var day = 0; day < 366; day++) seen[west(Date.UTC(year, 0, 1 + day, 12))] = true;"
        "var offsets = Object.keys(seen).map(Number);"
        "return [Math.max.apply(null, offsets), offsets.length > 1];", name)
    hours, minutes = divmod(abs(west), 60)
    sign = "-" if west < 0 else ""
    short = "XYZ%s%d:%02d%s" % (sign, hours, minutes, "ABC" if varies else "")
    utc = "UTC" if west == 0 else "UTC%s%d%s" % ("+" if west < 0 else "-", hours,
                                                 ":%02d" % minutes if minutes else "")
    return short, utc, varies


def fixed_clock_script(zone):
    """A script that stops the page's clock at the worked examples' fixed
    reading (2002-08-27 10:38:14) on the wall clock of `zone`."""
    wall = datetime.datetime(*CASES["clock"], tzinfo=zoneinfo.ZoneInfo(zone))
    return """(function() {
      var RealDate = Date, fixed = %d;
      function FixedDate() {
        return arguments.length ? new (Function.prototype.bind.apply(
            RealDate, [null].concat(Array.prototype.slice.call(arguments)))) : new RealDate(fixed);
      }
      FixedDate.now = function() { return fixed; };
      FixedDate.UTC = RealDate.UTC;
      FixedDate.parse = RealDate.parse;
      FixedDate.prototype = RealDate.prototype;
      Date = FixedDate;
    })();""" % (wall.timestamp() * 1000)


def axe_violations(browser):
    """What axe-core finds wrong in the page as it stands: (rule, [where])."""
    with open(AXE, encoding="utf-8") as f:
        browser.script(f.read())
    result = browser.engine.async_script(
        "var done = arguments[0];"
        "axe.run(document).then(function(r) {"
        "  done(r.violations.map(function(v) {"
        "    return [v.id, v.nodes.map(function(n) { return n.target; })]; }));"
        "}, function(e) { done([[String(e), []]]); })")
    return [(v[0], v[1]) for v in result]


def requires(browser, ability):
    """Skips the calling test where the engine's driver cannot do it."""
    if ability in browser.engine.cannot:
        raise unittest.SkipTest("%s: %s" % (browser.engine.name, browser.engine.cannot[ability]))


_BROWSERS = {}


def Browser(zone="UTC", languages="en-US", scheme=None, scale=1, offline=False):
    """A browser of the engine HORVANDE_ENGINE names, with its own zone,
    languages, colour scheme ("dark" or "forced"), device scale, and
    network or none. One is started for each set of these and kept for the
    whole run: a browser's start is most of a test's time, and each test
    opens the page anew."""
    if scheme in ENGINE.cannot:
        raise unittest.SkipTest("%s: %s" % (ENGINE.name, ENGINE.cannot[scheme]))
    settings = (zone, languages, scheme, scale, offline)
    if settings not in _BROWSERS:
        _BROWSERS[settings] = PageBrowser(settings)
    return _BROWSERS[settings]


@atexit.register
def _quit_browsers():
    for browser in _BROWSERS.values():
        browser.engine.quit()


class PageBrowser:
    """The page in one browser, driven as a person drives it."""

    def __init__(self, settings):
        self.settings = settings
        self.engine = ENGINE(*settings)

    def open(self, query="", url=None):
        # The window's size as a test before may have left it.
        try:
            self.engine.viewport(800, 600)
        except InvalidSessionIdException as e:
            # The engine's own process died while the browser sat idle
            # between tests (WebKitGTK's web process now and then, on a
            # busy machine): this test gets a browser of its own, and the
            # log says what happened.
            print("\n%s: a new browser, the one kept had ended: %s" % (
                ENGINE.name, str(e).strip()), file=sys.stderr)
            try:
                self.engine.quit()
            except Exception:  # noqa: BLE001 - what is left of it may not answer
                pass
            self.engine = ENGINE(*self.settings)
            self.engine.viewport(800, 600)
        self.engine.get(url or "file://" + PAGE + query)
        # Ready once the window's controls exist and the ruler is fitted,
        # and the many-values part, set up in a task after the window, shows.
        for _ in range(1000):
            if self.script("return document.getElementById('Label3') !== null && "
                           "document.getElementById('Label3').style.letterSpacing !== '' && "
                           "!document.getElementById('many-part').hidden"):
                break
            time.sleep(0.01)
        else:
            raise AssertionError("the page never made its window")
        return self

    def quit(self):
        """Done with it: the browser stays for the next test that asks for
        the same settings, and ends with the run."""

    def script(self, source, *args):
        return self.engine.script(source, *args)

    def keys(self, name, *keys):
        """Keys pressed in the control `name`, or where the focus is (None)."""
        self.engine.keys(name, *keys)

    def text(self, name):
        return self.script("return document.getElementById(arguments[0]).value", name)

    def texts(self):
        return self.script("return ['Edit1', 'Edit2', 'Edit3'].map(function(id) {"
                           "  return document.getElementById(id).value; })")

    def shown(self, name):
        return self.script("return document.getElementById(arguments[0]).offsetParent !== null",
                           name)

    def focused(self):
        return self.script("return document.activeElement.id")

    def clear_value(self):
        self.engine.click("Edit1")
        self.keys("Edit1", SELECT_ALL, DELETE)

    def type_value(self, text, enter=True):
        self.clear_value()
        self.keys("Edit1", *([text] if text else []), *([ENTER] if enter else []))

    def write_value(self, text):
        """The value field as the program leaves it, past the typing limit."""
        self.script("document.getElementById('Edit1').value = arguments[0]", text)

    def click(self, control):
        """A click on a control: Button`n` for a number, else by name."""
        self.engine.click("Button%d" % control if isinstance(control, int) else control)

    def stop_clock(self, zone):
        """The page's clock stopped at the worked examples' fixed reading on
        the wall clock of `zone` (the page reads it at each click)."""
        self.script(fixed_clock_script(zone))


ENGINE = ENGINES[os.environ.get("HORVANDE_ENGINE", "chromium")]
