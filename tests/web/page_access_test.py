"""The page as assistive technology meets it: the accessibility tree's names
and labels, the answers spoken through the live region, axe-core in light,
dark and forced colours.
"""
import unittest

from selenium.webdriver.common.keys import Keys

from page_harness import CASES, AXE, EXAMPLE_ZONES, fixed_clock_script, Browser


class Accessibility(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        with open(AXE, encoding="utf-8") as f:
            cls.axe = f.read()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def ax_node(self, selector):
        """The node a screen reader gets for the element; for a label, which
        a screen reader reads as its text, that text."""
        root = self.browser.cdp("DOM.getDocument")["root"]["nodeId"]
        node = self.browser.cdp("DOM.querySelector", {"nodeId": root, "selector": selector})
        nodes = self.browser.cdp("Accessibility.getPartialAXTree",
                                 {"nodeId": node["nodeId"], "fetchRelatives": True})["nodes"]
        element = next(n for n in nodes if n.get("backendDOMNodeId") == self.browser.cdp(
            "DOM.describeNode", {"nodeId": node["nodeId"]})["node"]["backendNodeId"])
        if self.value(element, "name") == "" and self.value(element, "role") in (
                "LabelText", "generic", "none"):
            texts = [n for n in nodes if n.get("parentId") == element["nodeId"]
                     and self.value(n, "role") == "StaticText"]
            if texts:
                return texts[0]
        return element

    @staticmethod
    def value(node, key):
        return node.get(key, {}).get("value", "")

    def test_every_control_is_named_as_the_layout_names_it(self):
        for row in CASES["accessible"]:
            with self.subTest(control=row["control"] or "the window"):
                node = self.ax_node("#" + (row["control"] or "TForm1"))
                self.assertFalse(node.get("ignored", False))
                self.assertEqual(self.value(node, "name"), row["name"])
                self.assertEqual(self.value(node, "description"), row["description"])

    def test_labels_are_tied_to_their_fields(self):
        for label, field in [("Label1", "Edit1"), ("Label2", "Edit2")]:
            self.assertEqual(self.browser.script(
                "return document.getElementById(arguments[0]).control.id", label), field)

    def test_the_date_is_announced_after_enter(self):
        self.browser.type_value("1000000000")
        node = self.ax_node("#Edit2-live")
        self.assertEqual(self.value(node, "role"), "status")
        live = {p["name"]: p["value"]["value"] for p in node.get("properties", [])}
        self.assertEqual(live.get("live"), "polite")
        self.assertEqual(self.browser.element("Edit2-live").get_attribute("textContent"),
                         "Sun Sep 09 10:46:40 2001")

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
        browser.cdp("Page.addScriptToEvaluateOnNewDocument",
                    {"source": fixed_clock_script(EXAMPLE_ZONES["JST-9"])})
        try:
            browser.open("?TZ=JST-9")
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
                        browser.element("CheckBox1").click()
                        transcribing = not transcribing
                    elif step["button"] == 1:
                        browser.element("Edit1").send_keys(Keys.ENTER)
                    else:
                        browser.click(step["button"])
                    heard = browser.script("return window.heard;")
                    tag = language.split("-")[0] if transcribing else "en"
                    expected = [[step[said], tag]] if step[said] else []
                    self.assertEqual(heard, expected)
        finally:
            browser.quit()

    def test_axe_finds_nothing_in_light_dark_and_forced_colours(self):
        self.browser.type_value("1000000000")
        for features in ([], [{"name": "prefers-color-scheme", "value": "dark"}],
                         [{"name": "forced-colors", "value": "active"}]):
            with self.subTest(features=features):
                self.browser.cdp("Emulation.setEmulatedMedia", {"features": features})
                self.browser.script(self.axe)
                result = self.browser.driver.execute_async_script(
                    "var done = arguments[0];"
                    "axe.run(document).then(function(r) { done(r.violations); },"
                    "                       function(e) { done([{id: String(e), nodes: []}]); })")
                self.assertEqual([(v["id"], [n["target"] for n in v["nodes"]]) for v in result],
                                 [])
        self.browser.cdp("Emulation.setEmulatedMedia", {"features": []})

    def test_forced_colours_give_the_fields_the_systems_colours(self):
        self.browser.cdp("Emulation.setEmulatedMedia",
                         {"features": [{"name": "forced-colors", "value": "active"}]})
        try:
            field, system = self.browser.script(
                "var probe = document.createElement('span');"
                "probe.style.backgroundColor = 'Field'; probe.style.color = 'FieldText';"
                "document.body.appendChild(probe);"
                "var p = getComputedStyle(probe), f = getComputedStyle(document.getElementById("
                "'Edit1'));"
                "var both = [[f.backgroundColor, f.color], [p.backgroundColor, p.color]];"
                "probe.remove(); return both;")
            self.assertEqual(field, system)
            self.assertNotEqual(field[0], "rgb(255, 255, 0)")
        finally:
            self.browser.cdp("Emulation.setEmulatedMedia", {"features": []})

    def test_dark_keeps_the_fields_colours(self):
        self.browser.cdp("Emulation.setEmulatedMedia",
                         {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        try:
            colours = self.browser.script(
                "return ['Edit1', 'Edit2', 'Label1'].map(function(id) {"
                "  var s = getComputedStyle(document.getElementById(id));"
                "  return [s.backgroundColor, s.color]; })")
            self.assertEqual(colours[0], ["rgb(255, 255, 0)", "rgb(0, 0, 0)"])
            self.assertEqual(colours[1], ["rgb(0, 255, 0)", "rgb(0, 0, 0)"])
            self.assertEqual(colours[2][1], "rgb(255, 255, 255)")
        finally:
            self.browser.cdp("Emulation.setEmulatedMedia", {"features": []})
