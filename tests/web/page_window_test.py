"""The window in the page, run as the desktop windows' worked examples run:
real key events and Enter, every button, the refused back steps, transcribe
mode, the tab order, the typing limit, and the clock button in every zone.
"""
import time
import unittest

from page_engines import END, ENTER, SPACE, TAB
from page_harness import CASES, EXAMPLE_ZONES, Browser


class WorkedExamples(unittest.TestCase):
    """Every worked example, typed and clicked."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def open(self, zone):
        return self.browser.open("?TZ=" + zone)

    def test_enter_converts_what_was_typed(self):
        zone = None
        for row in CASES["convert"]:
            with self.subTest(row["note"], zone=row["zone"], typed=row["typed"]):
                if row["zone"] != zone:
                    zone = row["zone"]
                    self.open(zone)
                self.browser.type_value(row["typed"])
                self.assertEqual(self.browser.texts(), [row["typed"], row["shown"], ""])

    def test_each_button_runs_its_command(self):
        for row in CASES["commands"]:
            with self.subTest(row["note"]):
                self.open(row["zone"])
                if row["button"] == 12:
                    # 現在日時 with the examples' clock; the real one: ClockButton.
                    self.browser.stop_clock(EXAMPLE_ZONES[row["zone"]])
                self.browser.write_value(row["start"])
                self.browser.click(row["button"])
                self.assertEqual(self.browser.texts(), [row["value"], row["shown"], ""])

    def test_a_back_step_below_zero_changes_nothing(self):
        self.open("JST-9")
        for row in CASES["refused"]:
            with self.subTest(row["note"]):
                self.browser.type_value("1000000000")
                self.browser.type_value(row["start"], enter=False)
                self.browser.click(row["button"])
                self.assertEqual(self.browser.texts(),
                                 [row["start"], "Sun Sep 09 10:46:40 2001", ""])

    def test_transcribing_moves_each_value_and_hides_the_steps(self):
        self.open("JST-9")
        self.browser.click("CheckBox1")
        hidden = ["Button%d" % n for n in range(2, 12)] + ["Label4"]
        for name in hidden:
            self.assertFalse(self.browser.shown(name), name)
        self.assertTrue(self.browser.shown("Button12"))
        for row in CASES["transcribe"]:
            with self.subTest(row["note"], typed=row["typed"]):
                self.browser.keys("Edit1", *([row["typed"]] if row["typed"] else []), ENTER)
                self.assertEqual(self.browser.texts(), ["", row["shown"], row["transcribed"]])
        if "activate-key" in self.browser.engine.cannot:
            self.browser.click("CheckBox1")  # Space would do nothing there (page_engines.py)
        else:
            self.browser.keys("CheckBox1", SPACE)  # by keyboard
        for name in hidden:
            self.assertTrue(self.browser.shown(name), name)
        self.assertEqual(self.browser.text("Edit3"), CASES["transcribe"][-1]["transcribed"])

    def test_the_keyboard_walks_the_designed_tab_order(self):
        self.open("JST-9")
        for order in ("tabOrder", "tabOrderWhileTranscribing"):
            with self.subTest(order):
                if order == "tabOrderWhileTranscribing":
                    self.browser.click("CheckBox1")
                self.browser.click("Edit1")
                walked = []
                for _ in CASES[order]:
                    walked.append(self.browser.focused())
                    self.browser.keys(None, TAB)
                self.assertEqual(walked, CASES[order])

    def test_the_typing_limit_counts_after_the_incoming_rule(self):
        self.open("JST-9")
        self.browser.type_value("123456789012", enter=False)
        self.assertEqual(self.browser.text("Edit1"), "1234567890")
        # The program writes eleven; a person adds nothing to them.
        self.browser.write_value("-2147483648")
        self.browser.keys("Edit1", END, "7")
        self.assertEqual(self.browser.text("Edit1"), "-2147483648")


class ClockButton(unittest.TestCase):
    """現在日時 reads the browser's clock through the zone."""

    def test_current_time_is_now_in_every_zone(self):
        # Not a southern zone: the fixed daylight rule is not its own, so in
        # its summer the clock reads an hour off, as on the desktops.
        for zone, query in [("Asia/Tokyo", "?TZ=JST-9"), ("America/New_York", "?TZ=EST5EDT"),
                            ("America/New_York", ""), ("Asia/Tokyo", ""),
                            ("UTC", "?TZ=Europe/Dublin")]:
            with self.subTest(zone=zone, query=query):
                browser = Browser(zone).open(query)
                try:
                    before = int(time.time())
                    browser.click(12)
                    after = int(time.time())
                    value = browser.text("Edit1")
                    self.assertTrue(before <= int(value) <= after, (before, value, after))
                    shown = browser.text("Edit2")
                    browser.type_value(value)
                    self.assertEqual(browser.text("Edit2"), shown)
                finally:
                    browser.quit()
