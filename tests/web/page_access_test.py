"""The page as assistive technology meets it: the accessibility tree's names
and labels, the answers spoken through the live region, axe-core in light,
dark and forced colours.
"""
import unittest

from page_engines import ENTER
from page_harness import CASES, EXAMPLE_ZONES, Browser, axe_violations, requires


class Accessibility(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser("Asia/Tokyo").open("?TZ=JST-9")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def test_every_control_is_found_by_its_name(self):
        """Each control is the one the accessibility tree gives its name (a
        label's name is its text, checked with the descriptions below)."""
        for row in CASES["accessible"]:
            control = row["control"] or "TForm1"
            if control.startswith("Label"):
                continue
            with self.subTest(control=control):
                self.assertIn(control, self.browser.engine.ids_named(row["name"]))

    def test_every_control_is_named_and_described_as_the_layout_says(self):
        requires(self.browser, "description")
        for row in CASES["accessible"]:
            with self.subTest(control=row["control"] or "the window"):
                node = self.browser.engine.accessible("#" + (row["control"] or "TForm1"))
                self.assertFalse(node["ignored"])
                self.assertEqual(node["name"], row["name"])
                self.assertEqual(node["description"], row["description"])

    def test_labels_are_tied_to_their_fields(self):
        for label, field in [("Label1", "Edit1"), ("Label2", "Edit2")]:
            self.assertEqual(self.browser.script(
                "return document.getElementById(arguments[0]).control.id", label), field)

    def test_the_date_is_announced_after_enter(self):
        self.browser.type_value("1000000000")
        self.assertEqual(self.browser.script(
            "var live = document.getElementById('Edit2-live');"
            "return [live.getAttribute('role'), live.getAttribute('aria-live'), live.textContent]"),
            ["status", "polite", "Sun Sep 09 10:46:40 2001"])
        if "description" not in self.browser.engine.cannot:
            node = self.browser.engine.accessible("#Edit2-live")
            self.assertEqual([node["role"], node["live"]], ["status", "polite"])

    def test_each_answer_is_announced_once_in_its_language(self):
        """The shared walk, with keys and clicks, while a MutationObserver
        notes each change of the live region: its text and language. The
        transcribe sentence is in the browser's language, the date's words
        are English."""
        for language, said in (("en-US", "said"), ("ja", "saidInJapanese")):
            with self.subTest(language=language):
                self.walk(language, said)

    def walk(self, language, said):
        browser = Browser(languages=language)
        try:
            browser.open("?TZ=JST-9")
            browser.stop_clock(EXAMPLE_ZONES["JST-9"])
            browser.script(
                "window.heard = [];"
                "var live = document.getElementById('Edit2-live');"
                "new MutationObserver(function() { heard.push([live.textContent, live.lang]); })"
                "  .observe(live, {childList: true, characterData: true, subtree: true,"
                "                  attributes: true});")
            transcribing = False
            for step in CASES["spoken"]:
                with self.subTest(step["note"]):
                    if step["entered"]:
                        browser.type_value(step["entered"], enter=False)
                    browser.script("window.heard = [];")
                    if step["button"] == 0:
                        browser.click("CheckBox1")
                        transcribing = not transcribing
                    elif step["button"] == 1:
                        browser.keys("Edit1", ENTER)
                    else:
                        browser.click(step["button"])
                    heard = browser.script("return window.heard;")
                    tag = language.split("-")[0] if transcribing else "en"
                    expected = [[step[said], tag]] if step[said] else []
                    self.assertEqual(heard, expected)
        finally:
            browser.quit()


    def test_axe_finds_nothing_in_light_dark_and_forced_colours(self):
        for scheme in (None, "dark", "forced"):
            with self.subTest(scheme=scheme or "light"):
                if scheme in self.browser.engine.cannot:
                    continue  # said by the forced-colours test below
                browser = Browser("Asia/Tokyo", scheme=scheme).open("?TZ=JST-9")
                try:
                    browser.type_value("1000000000")
                    self.assertEqual(axe_violations(browser), [])
                finally:
                    browser.quit()

    def test_forced_colours_give_the_window_the_systems_colours(self):
        """As a Windows window in High Contrast: the fields in the field
        colours, the rest of the window in the button face's."""
        browser = Browser("Asia/Tokyo", scheme="forced").open("?TZ=JST-9")
        try:
            colours = browser.script(
                "function colours(element) {"
                "  var s = getComputedStyle(element); return [s.backgroundColor, s.color]; }"
                "function system(background, text) {"
                "  var probe = document.createElement('span');"
                "  probe.style.backgroundColor = background; probe.style.color = text;"
                "  document.body.appendChild(probe);"
                "  var both = colours(probe); probe.remove(); return both; }"
                "return {field: system('Field', 'FieldText'), face: system('ButtonFace', "
                "        'ButtonText'), matched: matchMedia('(forced-colors: active)').matches,"
                "        Edit1: colours(document.getElementById('Edit1')),"
                "        Edit2: colours(document.getElementById('Edit2')),"
                "        TForm1: colours(document.getElementById('TForm1')),"
                "        Label1: colours(document.getElementById('Label1'))};")
            self.assertTrue(colours["matched"])
            self.assertEqual(colours["Edit1"], colours["field"])
            self.assertEqual(colours["Edit2"], colours["field"])
            self.assertEqual(colours["TForm1"], colours["face"])
            self.assertEqual(colours["Label1"][1], colours["face"][1])
            self.assertNotEqual(colours["Edit1"][0], "rgb(255, 255, 0)")
        finally:
            browser.quit()

    def test_dark_keeps_the_fields_colours(self):
        browser = Browser("Asia/Tokyo", scheme="dark").open("?TZ=JST-9")
        try:
            colours = browser.script(
                "return ['Edit1', 'Edit2', 'Label1'].map(function(id) {"
                "  var s = getComputedStyle(document.getElementById(id));"
                "  return [s.backgroundColor, s.color]; })")
            self.assertEqual(colours[0], ["rgb(255, 255, 0)", "rgb(0, 0, 0)"])
            self.assertEqual(colours[1], ["rgb(0, 255, 0)", "rgb(0, 0, 0)"])
            self.assertEqual(colours[2][1], "rgb(255, 255, 255)")
        finally:
            browser.quit()
