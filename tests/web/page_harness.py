"""What the page's browser tests share: the environment they are given,
the dates horvande-convert prints, a fixed clock, and one headless Chromium
driven as a person drives it. The tests themselves are page_*_test.py, one
file a concern, run together by page_test.py.

Environment: HORVANDE_PAGE, HORVANDE_FORM_CASES, HORVANDE_CONVERT,
HORVANDE_AXE (axe.min.js), HORVANDE_SHOTS (a folder for screenshots).
"""
import datetime
import json
import os
import subprocess
import time
import zoneinfo

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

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


def convert(value, tz=None, env_tz=None):
    """The date horvande-convert prints for `value`."""
    env = dict(os.environ)
    if env_tz is not None:
        env["TZ"] = env_tz
    args = [CONVERT] + (["--tz", tz] if tz else []) + ["--", value]
    return subprocess.run(args, env=env, capture_output=True, text=True, check=True).stdout.strip()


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


class Browser:
    """One headless Chromium with its own zone."""

    def __init__(self, zone="UTC", extra=(), languages="en-US"):
        options = webdriver.ChromeOptions()
        # The languages the page reads (navigator.languages), as a person
        # sets them in the browser.
        options.add_argument("--lang=" + languages)
        options.add_experimental_option("prefs", {"intl.accept_languages": languages})
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--window-size=800,600", *extra):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        service = Service("/usr/bin/chromedriver", env=dict(os.environ, TZ=zone))
        self.driver = webdriver.Chrome(service=service, options=options)

    def open(self, query=""):
        self.driver.get("file://" + PAGE + query)
        # Ready once the window's controls exist and the ruler is fitted.
        for _ in range(200):
            if self.script("return document.getElementById('Label3') !== null && "
                           "document.getElementById('Label3').style.letterSpacing !== ''"):
                break
            time.sleep(0.01)
        else:
            raise AssertionError("the page never made its window")
        return self

    def quit(self):
        self.driver.quit()

    def script(self, source, *args):
        return self.driver.execute_script(source, *args)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def text(self, name):
        return self.element(name).get_attribute("value")

    def texts(self):
        return [self.text("Edit1"), self.text("Edit2"), self.text("Edit3")]

    def clear_value(self):
        field = self.element("Edit1")
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)

    def type_value(self, text, enter=True):
        self.clear_value()
        field = self.element("Edit1")
        if text:
            field.send_keys(text)
        if enter:
            field.send_keys(Keys.ENTER)

    def write_value(self, text):
        """The value field as the program leaves it, past the typing limit."""
        self.script("document.getElementById('Edit1').value = arguments[0]", text)

    def click(self, button):
        self.element("Button%d" % button).click()
