"""The three browser engines the page is tested in, behind one small
interface, so that every test runs unchanged in each: Chromium (Selenium
and the DevTools protocol), Firefox (WebDriver BiDi through puppeteer-core,
firefox_driver.js) and WebKitGTK, Safari's engine (Selenium and
WebKitWebDriver, under Xvfb).

What an engine's driver cannot do is named in its `cannot`, with the
reason; a test that needs it is skipped there, saying why.
"""
import base64
import json
import os
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.file_detector import UselessFileDetector

HERE = os.path.dirname(os.path.abspath(__file__))


class Key:
    """One key as the tests press it: a name as the DOM's `key` gives it,
    and the modifiers held down."""

    def __init__(self, name, modifiers=()):
        self.name = name
        self.modifiers = tuple(modifiers)


ENTER, TAB, SPACE, END, DELETE = (Key(n) for n in ("Enter", "Tab", " ", "End", "Delete"))
HOME, DOWN = Key("Home"), Key("ArrowDown")
SELECT_ALL, PASTE, UNDO = (Key(c, ["Control"]) for c in "avz")

SELENIUM_KEYS = {"Enter": Keys.ENTER, "Tab": Keys.TAB, " ": Keys.SPACE, "End": Keys.END,
                 "Home": Keys.HOME, "ArrowDown": Keys.ARROW_DOWN,
                 "Delete": Keys.DELETE, "Control": Keys.CONTROL}


class SeleniumEngine:
    """What Chromium and WebKit share: a WebDriver session."""

    cannot = {}

    def get(self, url):
        self.driver.get(url)

    def script(self, source, *args):
        return self.driver.execute_script(source, *args)

    def async_script(self, source, *args):
        return self.driver.execute_async_script(source, *args)

    def keys(self, name, *keys):
        # Keys where the focus is go to the page, not to the element: keys
        # sent to a file input would name a file to upload.
        target = (self.driver.find_element(By.ID, name) if name
                  else ActionChains(self.driver))
        for key in keys:
            if isinstance(key, str):
                target.send_keys(key)
            else:
                target.send_keys(*[SELENIUM_KEYS[m] for m in key.modifiers],
                                 SELENIUM_KEYS.get(key.name, key.name))
            if not name:
                target.perform()
                target = ActionChains(self.driver)

    def click(self, name):
        self.driver.find_element(By.ID, name).click()

    def allow_clipboard(self):
        """The page may write the clipboard: it may here as it comes."""

    def choose_file(self, name, path):
        """`path` chosen in the file input `name`, as its picker hands it over."""
        self.driver.find_element(By.ID, name).send_keys(path)

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def quit(self):
        self.driver.quit()


class Chromium(SeleniumEngine):
    name = "chromium"
    cannot = {}

    def __init__(self, zone, languages, scheme, scale, offline):
        from selenium.webdriver.chrome.service import Service
        options = webdriver.ChromeOptions()
        # The languages the page reads (navigator.languages), as a person
        # sets them in the browser.
        options.add_argument("--lang=" + languages)
        options.add_experimental_option("prefs", {"intl.accept_languages": languages})
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--window-size=800,600"):
            options.add_argument(argument)
        if offline:
            options.add_argument("--host-resolver-rules=MAP * ~NOTFOUND")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        service = Service("/usr/bin/chromedriver", env=dict(os.environ, TZ=zone))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.scale = scale
        features = {"dark": [{"name": "prefers-color-scheme", "value": "dark"}],
                    "forced": [{"name": "forced-colors", "value": "active"}]}.get(scheme, [])
        self.cdp("Emulation.setEmulatedMedia", {"features": features})
        # What the page downloads lands here, as a person's downloads do.
        self.downloads = tempfile.mkdtemp(prefix="horvande-downloads-")
        self.cdp("Browser.setDownloadBehavior", {"behavior": "allow",
                                                 "downloadPath": self.downloads})
        if scale != 1:
            self.viewport(800, 600)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def viewport(self, width, height, mobile=False):
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": self.scale,
                  "mobile": mobile})

    def allow_clipboard(self):
        """The page may write the clipboard, as a person who allowed it."""
        self.cdp("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def paste(self, name, text):
        self.allow_clipboard()
        self.async_script("navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text)
        self.keys(name, PASTE)

    def undo(self, name):
        self.keys(name, UNDO)

    def insert_text(self, text):
        self.cdp("Input.insertText", {"text": text})

    def compose(self, text):
        self.cdp("Input.imeSetComposition",
                 {"text": text, "selectionStart": len(text), "selectionEnd": len(text)})

    def drop(self, name, text):
        self._drag(name, {"items": [{"mimeType": "text/plain", "data": text}],
                          "dragOperationsMask": 1})

    def drop_file(self, name, path):
        """The file at `path` dragged from the desktop and dropped on `name`."""
        self._drag(name, {"items": [], "files": [path], "dragOperationsMask": 1})

    def _drag(self, name, data):
        box = self.script(
            "var e = document.getElementById(arguments[0]); e.scrollIntoView();"
            "var r = e.getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", name)
        for kind in ("dragEnter", "dragOver", "drop"):
            self.cdp("Input.dispatchDragEvent",
                     {"type": kind, "x": box[0], "y": box[1], "data": data})

    def accessible(self, selector):
        """The node a screen reader gets for the element: its role, name and
        description; for a label, which a screen reader reads as its text,
        that text's."""
        root = self.cdp("DOM.getDocument")["root"]["nodeId"]
        node = self.cdp("DOM.querySelector", {"nodeId": root, "selector": selector})
        nodes = self.cdp("Accessibility.getPartialAXTree",
                         {"nodeId": node["nodeId"], "fetchRelatives": True})["nodes"]
        backend = self.cdp("DOM.describeNode", {"nodeId": node["nodeId"]})["node"]["backendNodeId"]
        element = next(n for n in nodes if n.get("backendDOMNodeId") == backend)

        def value(n, key):
            return n.get(key, {}).get("value", "")

        if value(element, "name") == "" and value(element, "role") in (
                "LabelText", "generic", "none"):
            texts = [n for n in nodes if n.get("parentId") == element["nodeId"]
                     and value(n, "role") == "StaticText"]
            if texts:
                element = texts[0]
        live = {p["name"]: p["value"].get("value") for p in element.get("properties", [])}
        return {"ignored": element.get("ignored", False), "role": value(element, "role"),
                "name": value(element, "name"), "description": value(element, "description"),
                "live": live.get("live")}

    def ids_named(self, name):
        root = self.cdp("DOM.getDocument")["root"]["backendNodeId"]
        nodes = self.cdp("Accessibility.queryAXTree",
                         {"backendNodeId": root, "accessibleName": name})["nodes"]
        ids = []
        for node in nodes:
            if "backendDOMNodeId" in node and not node.get("ignored", False):
                described = self.cdp("DOM.describeNode",
                                     {"backendNodeId": node["backendDOMNodeId"]})["node"]
                attributes = described.get("attributes", [])
                ids += [attributes[i + 1] for i in range(0, len(attributes), 2)
                        if attributes[i] == "id"]
        return ids

    def console_errors(self):
        return [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]

    def requests(self):
        messages = [json.loads(entry["message"])["message"]
                    for entry in self.driver.get_log("performance")]
        return [m["params"]["request"]["url"] for m in messages
                if m["method"] == "Network.requestWillBeSent"]


class Firefox:
    """Firefox ESR, over WebDriver BiDi: firefox_driver.js answers one JSON
    request a line."""

    name = "firefox"
    cannot = {
        "compose": "WebDriver BiDi has no input-method composition",
        "drop": "WebDriver BiDi's input actions carry no drag data",
        "description": "the BiDi accessibility locator matches a name and a role only",
        "activate-key": "headless Firefox gives BiDi's key presses on a button or a box no "
                        "default action: they arrive trusted and not prevented, yet Enter "
                        "presses no button and Space checks no box (the page's own handlers "
                        "see every key)",
    }

    def __init__(self, zone, languages, scheme, scale, offline):
        # What the page downloads lands here, without asking, as a person
        # who keeps the browser's own download folder has it.
        self.downloads = tempfile.mkdtemp(prefix="horvande-downloads-")
        prefs = {"intl.accept_languages": languages,
                 # The clipboard written by the test, as the person's copy.
                 "dom.events.testing.asyncClipboard": True,
                 "browser.download.dir": self.downloads, "browser.download.folderList": 2,
                 "browser.download.useDownloadDir": True,
                 "browser.download.always_ask_before_handling_new_types": False}
        if scheme == "dark":
            prefs["ui.systemUsesDarkTheme"] = 1
            prefs["layout.css.prefers-color-scheme.content-override"] = 0
        if scheme == "forced":
            # Always use the system's colours, as Windows' contrast themes do.
            prefs["browser.display.document_color_use"] = 2
        if offline:
            # Every connection goes to a closed port.
            prefs.update({"network.proxy.type": 1, "network.proxy.allow_hijacking_localhost": True,
                          **{"network.proxy.%s" % p: "127.0.0.1" for p in ("http", "ssl")},
                          **{"network.proxy.%s_port" % p: 9 for p in ("http", "ssl")}})
        env = dict(os.environ, TZ=zone, HORVANDE_FIREFOX_PREFS=json.dumps(prefs))
        self.process = subprocess.Popen(["node", os.path.join(HERE, "firefox_driver.js")],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        env=env, text=True, encoding="utf-8")
        self.scale = scale
        self.viewport(800, 600)
        self.heard = {"console": [], "requests": []}

    def ask(self, **request):
        self.process.stdin.write(json.dumps(request) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("Firefox's driver ended")
        reply = json.loads(line)
        if "error" in reply:
            raise RuntimeError(reply["error"])
        return reply["value"]

    def get(self, url):
        self.ask(op="open", url=url)

    def script(self, source, *args):
        return self.ask(op="script", source=source, args=list(args), callback=False)

    def async_script(self, source, *args):
        return self.ask(op="script", source=source, args=list(args), callback=True)

    def keys(self, name, *keys):
        self.ask(op="keys", id=name, keys=[
            k if isinstance(k, str) else {"key": k.name,
                                          "modifiers": list(k.modifiers)} for k in keys])

    def click(self, name):
        self.ask(op="click", id=name)

    def allow_clipboard(self):
        """The page may write the clipboard: the profile's preferences let it."""

    def choose_file(self, name, path):
        self.ask(op="upload", id=name, path=path)

    def screenshot(self):
        return base64.b64decode(self.ask(op="screenshot"))

    def viewport(self, width, height, mobile=False):
        self.ask(op="viewport", viewport={"width": width, "height": height,
                                          "deviceScaleFactor": self.scale})

    def paste(self, name, text):
        self.async_script("navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text)
        self.keys(name, PASTE)

    def undo(self, name):
        self.keys(name, UNDO)

    def insert_text(self, text):
        # Key events that carry the characters, as a keyboard layout or an
        # input method that commits at each key sends them.
        self.keys(None, text)

    def ids_named(self, name):
        """The ids of the elements the accessibility tree gives this name."""
        return self.ask(op="named", name=name)

    def _heard(self):
        said = self.ask(op="heard")
        for kind in self.heard:
            self.heard[kind] += said[kind]

    def console_errors(self):
        self._heard()
        return self.heard["console"]

    def requests(self):
        self._heard()
        return self.heard["requests"]

    def quit(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()


WEBKIT_BROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class WebKit(SeleniumEngine):
    """WebKitGTK's MiniBrowser, driven by WebKitWebDriver, on the display
    DISPLAY names (Debian's MiniBrowser has no headless mode)."""

    name = "webkit"
    cannot = {
        "compose": "WebDriver has no input-method composition",
        "drop": "WebDriver has no drag data",
        "forced": "WebKit has no forced colours mode: (forced-colors: active) never matches",
        "mobile": "WebKitGTK has no phone viewport (it ignores the viewport meta tag)",
        "description": "WebDriver's computed label gives a name and a role, no description",
        "undo-key": "WebKitGTK's driver sends Ctrl+Z past the editing key bindings: it undoes "
                    "nothing even in a bare field; undo is run as the Edit menu runs it",
    }

    def __init__(self, zone, languages, scheme, scale, offline):
        from selenium.webdriver.remote.webdriver import WebDriver
        from selenium.webdriver.webkitgtk.service import Service
        options = webdriver.WebKitGTKOptions()
        options.binary_location = WEBKIT_BROWSER
        options.add_argument("--automation")
        if scheme == "dark":
            options.add_argument("--dark-mode")
        if offline:
            options.add_argument("--proxy=http://127.0.0.1:9")
        # The zone, the languages (from the locale, as GTK programs take
        # them) and the display's scale, all from the environment.
        language = languages.split(",")[0].replace("-", "_")
        if "_" not in language:
            language += {"ja": "_JP"}.get(language, "_US")
        # Its downloads go to the desktop's download folder (XDG's), here one
        # of the engine's own.
        self.downloads = tempfile.mkdtemp(prefix="horvande-downloads-")
        config = tempfile.mkdtemp(prefix="horvande-config-")
        with open(os.path.join(config, "user-dirs.dirs"), "w") as f:
            f.write('XDG_DOWNLOAD_DIR="%s"\n' % self.downloads)
        env = dict(os.environ, TZ=zone, LANG=language + ".UTF-8", LANGUAGE=language,
                   GDK_SCALE=str(scale), XDG_CONFIG_HOME=config)
        self.service = Service("/usr/bin/WebKitWebDriver", env=env)
        self.service.start()
        self.driver = WebDriver(command_executor=self.service.service_url, options=options)
        # The driver runs here: a chosen file's path is the file, not one to upload.
        self.driver.file_detector = UselessFileDetector()
        self.scale = scale
        self.driver.set_window_size(800, 600)

    def get(self, url):
        self.driver.get(url)
        # No log of the console in this driver: note every error from here on.
        self.script(
            "window.horvandeErrors = [];"
            "window.addEventListener('error', function(e) { horvandeErrors.push(String(e.message)); });"
            "var error = console.error;"
            "console.error = function() {"
            "  horvandeErrors.push(Array.prototype.join.call(arguments, ' '));"
            "  return error.apply(console, arguments); };")

    def viewport(self, width, height, mobile=False):
        inner = self.script("return [window.outerWidth - innerWidth, outerHeight - innerHeight]")
        self.driver.set_window_size(width + inner[0], height + inner[1])

    def paste(self, name, text):
        # The display's clipboard, which Ctrl+V in the field reads: once
        # xclip holds it, and then as WebKit reads it, in its own time.
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode("utf-8"),
                       check=True)
        for _ in range(500):
            held = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                  capture_output=True, check=False).stdout
            if held == text.encode("utf-8"):
                break
            time.sleep(0.01)
        self.script("window.horvandePasted = false;"
                    "document.getElementById(arguments[0]).addEventListener('paste',"
                    "  function() { setTimeout(function() { window.horvandePasted = true; }, 0); },"
                    "  {once: true});", name)
        self.keys(name, PASTE)
        for _ in range(500):
            if self.script("return window.horvandePasted === true"):
                break
            time.sleep(0.01)

    def undo(self, name):
        self.script("document.getElementById(arguments[0]).focus();"
                    "document.execCommand('undo')", name)

    def insert_text(self, text):
        self.keys(None, text)

    def ids_named(self, name):
        # WebDriver's computed label, element by element.
        return [e.get_attribute("id") for e in self.driver.find_elements(By.CSS_SELECTOR, "[id]")
                if e.accessible_name == name]

    def console_errors(self):
        return self.script("return window.horvandeErrors || []")

    def requests(self):
        return self.script("return performance.getEntriesByType('resource').map(e => e.name)")

    def quit(self):
        self.driver.quit()
        self.service.stop()


ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
