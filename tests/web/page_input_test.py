"""Text entering the value field as a person brings it: an input method's
commit, a paste and a drop, with the window's rules for each.
"""
import unittest

from page_engines import ENTER, SELECT_ALL
from page_harness import CASES, Browser, requires


class IncomingText(unittest.TestCase):
    """Text that enters the value field by an input method, a paste or a
    drop goes through the window's own rule."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser("Asia/Tokyo")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def setUp(self):
        self.browser.open("?TZ=JST-9")
        self.browser.click("Edit1")

    def enter_and_check(self, row):
        self.assertEqual(self.browser.text("Edit1"), row["field"])
        self.browser.keys("Edit1", ENTER)
        self.assertEqual(self.browser.text("Edit2"), row["shown"])

    def bring(self, way, text):
        engine = self.browser.engine
        if way == "insert":
            engine.insert_text(text)
        elif way == "compose":
            engine.compose(text)
            engine.insert_text(text)
        elif way == "paste":
            engine.paste("Edit1", text)
        else:
            engine.drop("Edit1", text)

    def test_worked_examples_by_input_method_paste_and_drop(self):
        for row in CASES["incoming"]:
            ways = ["paste", "drop"] if row["pasted"] else ["insert", "compose"]
            for way in ways:
                if way in self.browser.engine.cannot:
                    continue  # said by the test of that way alone, below
                with self.subTest(row["note"], way=way):
                    self.setUp()
                    self.bring(way, row["text"])
                    self.enter_and_check(row)

    def test_an_input_methods_composition(self):
        requires(self.browser, "compose")
        self.bring("compose", "１２")
        self.assertEqual(self.browser.text("Edit1"), "12")

    def test_a_drop(self):
        requires(self.browser, "drop")
        self.bring("drop", " 1,000 ")
        self.assertEqual(self.browser.text("Edit1"), "1000")

    def test_a_paste_keeps_what_fits_beside_the_selection(self):
        self.browser.type_value("12345678", enter=False)
        self.browser.engine.paste("Edit1", " 999 ")
        self.assertEqual(self.browser.text("Edit1"), "1234567899")
        self.browser.keys("Edit1", SELECT_ALL)
        self.browser.engine.paste("Edit1", "1,000,000,000")
        self.assertEqual(self.browser.text("Edit1"), "1000000000")
        # and undo takes a paste back, as in any field
        self.browser.engine.undo("Edit1")
        self.assertEqual(self.browser.text("Edit1"), "1234567899")

    def test_a_composition_in_progress_is_not_converted_by_its_enter(self):
        requires(self.browser, "compose")
        self.browser.engine.compose("１２")
        self.browser.keys("Edit1", ENTER)
        self.assertEqual(self.browser.text("Edit2"), "")

    def test_the_key_that_commits_a_composition_is_the_input_methods(self):
        """Safari sends the Enter that commits a composition after the
        compositionend, in the same task and not marked as composing: that
        Enter is the input method's, and the next one converts."""
        self.browser.type_value("1000000000", enter=False)
        self.browser.script(
            "var field = document.getElementById('Edit1');"
            "field.dispatchEvent(new CompositionEvent('compositionstart', {bubbles: true}));"
            "field.dispatchEvent(new CompositionEvent('compositionend', {bubbles: true,"
            "                                                          data: ''}));"
            "field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));")
        self.assertEqual(self.browser.text("Edit2"), "")
        self.browser.keys("Edit1", ENTER)
        self.assertEqual(self.browser.text("Edit2"), "Sun Sep 09 10:46:40 2001")
