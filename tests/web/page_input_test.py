"""Text entering the value field as a person brings it: an input method's
commit, a paste and a drop, with the window's rules for each.
"""
import unittest

from selenium.webdriver.common.keys import Keys

from page_harness import CASES, Browser


class IncomingText(unittest.TestCase):
    """Text that enters the value field by an input method, a paste or a
    drop goes through the window's own rule."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser("Asia/Tokyo")
        cls.browser.cdp("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def setUp(self):
        self.browser.open("?TZ=JST-9")
        self.browser.element("Edit1").click()

    def paste(self, text):
        self.browser.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text)
        self.browser.element("Edit1").send_keys(Keys.CONTROL, "v")

    def drop(self, text):
        box = self.browser.script(
            "var r = document.getElementById('Edit1').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];")
        data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.browser.cdp("Input.dispatchDragEvent",
                             {"type": kind, "x": box[0], "y": box[1], "data": data})

    def enter_and_check(self, row):
        self.assertEqual(self.browser.text("Edit1"), row["field"])
        self.browser.element("Edit1").send_keys(Keys.ENTER)
        self.assertEqual(self.browser.text("Edit2"), row["shown"])

    def test_worked_examples_by_input_method_paste_and_drop(self):
        for row in CASES["incoming"]:
            ways = ["paste", "drop"] if row["pasted"] else ["insert", "compose"]
            for way in ways:
                with self.subTest(row["note"], way=way):
                    self.setUp()
                    if way == "insert":
                        self.browser.cdp("Input.insertText", {"text": row["text"]})
                    elif way == "compose":
                        self.browser.cdp("Input.imeSetComposition", {
                            "text": row["text"], "selectionStart": len(row["text"]),
                            "selectionEnd": len(row["text"])})
                        self.browser.cdp("Input.insertText", {"text": row["text"]})
                    elif way == "paste":
                        self.paste(row["text"])
                    else:
                        self.drop(row["text"])
                    self.enter_and_check(row)

    def test_a_paste_keeps_what_fits_beside_the_selection(self):
        self.browser.type_value("12345678", enter=False)
        self.paste(" 999 ")
        self.assertEqual(self.browser.text("Edit1"), "1234567899")
        self.browser.element("Edit1").send_keys(Keys.CONTROL, "a")
        self.paste("1,000,000,000")
        self.assertEqual(self.browser.text("Edit1"), "1000000000")
        # and undo takes a paste back, as in any field
        self.browser.element("Edit1").send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.browser.text("Edit1"), "1234567899")

    def test_a_composition_in_progress_is_not_converted_by_its_enter(self):
        self.browser.cdp("Input.imeSetComposition",
                         {"text": "１２", "selectionStart": 2, "selectionEnd": 2})
        self.browser.element("Edit1").send_keys(Keys.ENTER)
        self.assertEqual(self.browser.text("Edit2"), "")
