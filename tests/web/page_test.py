"""The page, horvande.html, in headless Chromium driven through WebDriver
and the DevTools protocol, as a person drives it: real key events into the
value field, Enter, clicks, the switch, an input method's text, a paste, a
drop; in the zones of the address and of the browser; offline; read by the
accessibility tree and axe-core; and looked at, at 100 % and 200 %.

The worked examples are the desktop windows' own (tests/window/FormCases.h,
as JSON from form_cases_json). Dates the examples do not give come from
horvande-convert, which reads a zone the same way through the Linux seam.

Environment: HORVANDE_PAGE, HORVANDE_FORM_CASES, HORVANDE_CONVERT,
HORVANDE_AXE (axe.min.js), HORVANDE_SHOTS (a folder for screenshots).
"""
import datetime
import functools
import http.server
import io
import json
import os
import subprocess
import threading
import time
import unittest
import zoneinfo

from PIL import Image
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

    def __init__(self, zone="UTC", extra=()):
        options = webdriver.ChromeOptions()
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
                if row["button"] == 12:
                    # 現在日時 with the examples' clock; the real one: ClockButton.
                    browser = Browser()
                    browser.cdp("Page.addScriptToEvaluateOnNewDocument",
                                {"source": fixed_clock_script(EXAMPLE_ZONES[row["zone"]])})
                    try:
                        browser.open("?TZ=" + row["zone"])
                        browser.write_value(row["start"])
                        browser.click(12)
                        self.assertEqual(browser.texts(), [row["value"], row["shown"], ""])
                    finally:
                        browser.quit()
                    continue
                self.open(row["zone"])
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
        self.browser.element("CheckBox1").click()
        hidden = ["Button%d" % n for n in range(2, 12)] + ["Label4"]
        for name in hidden:
            self.assertFalse(self.browser.element(name).is_displayed(), name)
        self.assertTrue(self.browser.element("Button12").is_displayed())
        for row in CASES["transcribe"]:
            with self.subTest(row["note"], typed=row["typed"]):
                if row["typed"]:
                    self.browser.element("Edit1").send_keys(row["typed"])
                self.browser.element("Edit1").send_keys(Keys.ENTER)
                self.assertEqual(self.browser.texts(), ["", row["shown"], row["transcribed"]])
        self.browser.element("CheckBox1").send_keys(Keys.SPACE)  # by keyboard
        for name in hidden:
            self.assertTrue(self.browser.element(name).is_displayed(), name)
        self.assertEqual(self.browser.text("Edit3"), CASES["transcribe"][-1]["transcribed"])

    def test_the_keyboard_walks_the_designed_tab_order(self):
        self.open("JST-9")
        for order in ("tabOrder", "tabOrderWhileTranscribing"):
            with self.subTest(order):
                if order == "tabOrderWhileTranscribing":
                    self.browser.element("CheckBox1").click()
                self.browser.element("Edit1").click()
                walked = []
                for _ in CASES[order]:
                    walked.append(self.browser.script("return document.activeElement.id"))
                    self.browser.driver.switch_to.active_element.send_keys(Keys.TAB)
                self.assertEqual(walked, CASES[order])

    def test_the_typing_limit_counts_after_the_incoming_rule(self):
        self.open("JST-9")
        self.browser.type_value("123456789012", enter=False)
        self.assertEqual(self.browser.text("Edit1"), "1234567890")
        # The program writes eleven; a person adds nothing to them.
        self.browser.write_value("-2147483648")
        self.browser.element("Edit1").send_keys(Keys.END, "7")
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


class Zones(unittest.TestCase):
    """The zone from ?TZ= and from the browser, read as the Linux tool reads
    TZ and the system's zone."""

    def check(self, browser, expected):
        for value in ZONE_VALUES:
            with self.subTest(value=value):
                browser.type_value(value)
                self.assertEqual(browser.text("Edit2"), expected(value))

    def test_the_browsers_own_zone(self):
        for zone in BROWSER_ZONES:
            with self.subTest(zone=zone):
                browser = Browser(zone).open()
                try:
                    self.check(browser, lambda v: convert(v, env_tz=zone))
                finally:
                    browser.quit()

    def test_the_address_names_the_zone(self):
        browser = Browser("America/New_York")
        try:
            for query, expected in [
                ("?TZ=JST-9", lambda v: convert(v, tz="JST-9")),
                ("?TZ=EST5EDT", lambda v: convert(v, tz="EST5EDT")),
                ("?TZ=Asia/Tokyo", lambda v: convert(v, tz="Asia/Tokyo")),
                ("?TZ=:Australia/Sydney", lambda v: convert(v, tz="Australia/Sydney")),
                ("?TZ=Nowhere/Else", lambda v: convert(v, env_tz="America/New_York")),
                ("?TZ=", lambda v: convert(v, env_tz="America/New_York")),
                # A + written as it is, as a person types it into the address.
                ("?TZ=JST+9", lambda v: convert(v, tz="JST+9")),
                ("?TZ=EST+5EDT", lambda v: convert(v, tz="EST+5EDT")),
                ("?TZ=ABC+24XYZ", lambda v: convert(v, tz="ABC+24XYZ")),
                ("?TZ=JST%2B9", lambda v: convert(v, tz="JST+9")),
                ("?TZ=CET-1CEST", lambda v: convert(v, tz="CET-1CEST")),
                ("?x=1&TZ=JST-9&TZ=EST5EDT", lambda v: convert(v, tz="JST-9")),
            ]:
                with self.subTest(query=query):
                    browser.open(query)
                    self.check(browser, expected)
        finally:
            browser.quit()

    def test_the_zone_in_use_is_named_below_the_window(self):
        browser = Browser("America/New_York")
        try:
            for query, line in [
                ("?TZ=JST+9", "タイムゾーン: UTC-9 (?TZ=JST+9 から)"),
                ("?TZ=EST5EDT", "タイムゾーン: UTC-5、夏時間規則あり (?TZ=EST5EDT から)"),
                ("?TZ=Asia/Tokyo", "タイムゾーン: Asia/Tokyo、UTC+9 (?TZ= から)"),
                ("", "タイムゾーン: ブラウザーのタイムゾーン (America/New_York、UTC-5、"
                     "夏時間規則あり)"),
                ("?TZ=Nowhere/Else", "?TZ=Nowhere/Else は使えないため (JST-9 や EST5EDT の"
                 "ような短い形か、Asia/Tokyo のようなタイムゾーン名を指定して下さい)、"
                 "ブラウザーのタイムゾーン (America/New_York、UTC-5、夏時間規則あり)を使います"),
                ("?TZ=%3Cb%3Ex", "?TZ=<b>x は使えないため"),
            ]:
                with self.subTest(query=query):
                    browser.open(query)
                    shown = browser.script("return document.getElementById('zone').textContent")
                    self.assertTrue(shown.startswith(line), shown)
                    # A line of text below the window, never markup from the address.
                    self.assertEqual(browser.script(
                        "return document.getElementById('zone').children.length"), 0)
                    self.assertLess(browser.script(
                        "return document.getElementById('TForm1').getBoundingClientRect().bottom"),
                        browser.script(
                        "return document.getElementById('zone').getBoundingClientRect().top") + 1)
        finally:
            browser.quit()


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
        notes each change of the live region: its text and language."""
        browser = Browser()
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
                    expected = ([[step["said"], "ja" if transcribing else "en"]]
                                if step["said"] else [])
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


class Offline(unittest.TestCase):

    def test_from_disk_with_no_network_it_fetches_nothing_and_converts(self):
        browser = Browser("Asia/Tokyo", extra=['--host-resolver-rules=MAP * ~NOTFOUND'])
        try:
            browser.open("?TZ=JST-9")
            browser.type_value("1000000000")
            self.assertEqual(browser.text("Edit2"), "Sun Sep 09 10:46:40 2001")
            self.assertEqual(browser.script(
                "return performance.getEntriesByType('resource').map(e => e.name)"), [])
            requests = [json.loads(entry["message"])["message"]
                        for entry in browser.driver.get_log("performance")]
            urls = [m["params"]["request"]["url"] for m in requests
                    if m["method"] == "Network.requestWillBeSent"]
            self.assertEqual([u for u in urls if not u.startswith(("file:", "data:"))], [])
            problems = [e["message"] for e in browser.driver.get_log("browser")
                        if e["level"] == "SEVERE"]
            self.assertEqual(problems, [])
        finally:
            browser.quit()

    def test_from_a_static_host_it_asks_for_the_page_alone(self):
        asked = []

        class Host(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                asked.append(self.path)

        handler = functools.partial(Host, directory=os.path.dirname(PAGE))
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        browser = Browser("Asia/Tokyo")
        try:
            browser.driver.get("http://127.0.0.1:%d/%s?TZ=JST-9"
                               % (server.server_address[1], os.path.basename(PAGE)))
            browser.type_value("1000000000")
            self.assertEqual(browser.text("Edit2"), "Sun Sep 09 10:46:40 2001")
            self.assertEqual(asked, ["/%s?TZ=JST-9" % os.path.basename(PAGE)])
        finally:
            browser.quit()
            server.shutdown()

    def test_the_policy_lets_nothing_in_from_outside(self):
        with open(PAGE, encoding="utf-8") as f:
            page = f.read()
        self.assertIn("default-src 'none'", page)
        self.assertNotIn("unsafe-inline", page)
        self.assertNotIn("http", page.split("<script>")[0].lower().replace("http-equiv", ""))
        self.assertLessEqual(os.path.getsize(PAGE), 100 * 1024)


class Pixels(unittest.TestCase):
    """Looked at: the fields' colours, the ruler over the value's digits,
    every caption whole, at 100 % and 200 % and on a phone's width."""

    def shot(self, browser, scale, name):
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": 400, "height": 200, "deviceScaleFactor": scale, "mobile": False})
        png = browser.driver.get_screenshot_as_png()
        if SHOTS:
            with open(os.path.join(SHOTS, name), "wb") as f:
                f.write(png)
        return Image.open(io.BytesIO(png)).convert("RGB")

    def box(self, browser, name):
        return browser.script(
            "var r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.right, r.bottom];", name)

    @staticmethod
    def ink(image, box, scale, inset):
        """How much darker than its background each column of `box` (CSS
        pixels) is, by screen column."""
        left, top, right, bottom = [round(v * scale) + d for v, d in
                                    zip(box, (inset, inset, -inset, -inset))]
        region = image.crop((left, top, right, bottom)).convert("L")
        background = max(region.getcolors(), key=lambda c: c[0])[1]
        width, height = region.size
        return {left + x: sum(max(0, background - region.getpixel((x, y)))
                              for y in range(height)) for x in range(width)}

    @staticmethod
    def best_shift(a, b, widest):
        """The shift of profile b that lines it up best with profile a."""
        return max(range(-widest, widest + 1),
                   key=lambda s: sum(v * b.get(x + s, 0) for x, v in a.items()))

    @staticmethod
    def span(profile):
        inked = [x for x, v in profile.items() if v > max(profile.values()) / 4]
        return max(inked) - min(inked)

    def test_at_100_and_200_percent(self):
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        try:
            browser.type_value("1234567890", enter=False)
            browser.script("document.activeElement.blur()")
            for scale in (1, 2):
                with self.subTest(scale=scale):
                    image = self.shot(browser, scale, "page-%d00.png" % scale)
                    # The fields' colours, just inside their borders.
                    for name, colour in [("Edit1", (255, 255, 0)), ("Edit2", (0, 255, 0)),
                                         ("Edit3", (0, 255, 0))]:
                        left, top, right, bottom = self.box(browser, name)
                        self.assertEqual(image.getpixel((round((right - 4) * scale),
                                                         round((bottom - 4) * scale))),
                                         colour, name)
                    # Each digit of the ruler over the same digit of the value.
                    ruler = self.ink(image, self.box(browser, "Label3"), scale, 0)
                    value = self.ink(image, self.box(browser, "Edit1"), scale, 2 * scale)
                    self.assertEqual(self.best_shift(ruler, value, 4 * scale), 0)
                    self.assertLessEqual(abs(self.span(ruler) - self.span(value)), scale)
                    self.assertGreater(self.span(ruler), 60 * scale)
            # No caption is cut: each fits inside its control.
            cut = browser.script(
                "return Array.from(document.querySelectorAll('#TForm1 button, #TForm1 .label,"
                " #TForm1 .checkbox')).filter(function(e) {"
                "  var range = document.createRange(); range.selectNodeContents(e);"
                "  var text = range.getBoundingClientRect(), box = e.getBoundingClientRect();"
                "  return e.offsetParent !== null && (text.width > box.width + 0.5 ||"
                "         e.scrollWidth > e.clientWidth); }).map(function(e) { return e.id; })")
            self.assertEqual(cut, [])
        finally:
            browser.quit()

    def test_a_phone_sees_the_whole_window(self):
        browser = Browser("Asia/Tokyo")
        try:
            browser.cdp("Emulation.setDeviceMetricsOverride",
                        {"width": 360, "height": 640, "deviceScaleFactor": 3, "mobile": True})
            browser.open("?TZ=JST-9")
            self.assertLessEqual(browser.script("return document.documentElement.scrollWidth"),
                                 360)
            self.assertEqual(browser.script("return document.getElementById('Edit1').inputMode"),
                             "text")
            browser.type_value("-1")
            self.assertEqual(browser.text("Edit2"), "Thu Jan 01 08:59:59 1970")
        finally:
            browser.quit()


if __name__ == "__main__":
    unittest.main(verbosity=2)
