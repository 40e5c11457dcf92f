"""The page's many-values part, driven as a person drives it: a file chosen
in the file input (or dropped, or picked on a phone), a text pasted, the
options clicked, Convert pressed or reached by the keyboard. Its result is
the same bytes as horvande-convert's for the same input and options, in the
same zone; its summary, timeline and announcements say what the run did,
in the person's language; Cancel stops a run at once, and the window above
stays quick while a large file converts.
"""
import base64
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

from page_engines import DELETE, DOWN, ENTER, HOME, PASTE, SELECT_ALL, TAB
from many_values import wait_for_run, wait_until
from page_harness import CONVERT, Browser, axe_violations, browser_zone, requires

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "messages"))
import po_file  # noqa: E402

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
UTF8_MARK = b"\xef\xbb\xbf"

# Inputs of every shape a stream may have.
FILES = {
    "lf": b"1000000000\n-1\n2147483647\nabc\n",
    "crlf": b"1000000000\r\nt=2000000000 x\r\n2147483648\r\n",
    "lone-cr": b"1000000000\rid 2000000000 end\r0\r",
    "nul": b"t=1000000000\x00 x=2000000000\n\x00\x001234567890\n",
    "invalid-utf8": b"\xc3\x28 1000000000 \xa0\xa1\n\xff2000000000\xfe\n",
    "byte-order-mark": UTF8_MARK + b"1000000000\n2000000000,3\n",
    "utf16-with-mark": b"\xff\xfe" + "1000000000\n2000000000\n".encode("utf-16-le"),
    "empty": b"",
    "no-last-line-end": b"1000000000",
    "csv": b"a,1000000000,b\nx,not a number,y\n,2147483648,\n\"q\",-1,\"r\"\n",
    "dates": (b"2001-09-09 10:46:40\nSun Sep 09 10:46:40 2001\nnot a date\n"
              b"at 2001-09-09 10:46:40 and Sun Sep 09 10:46:40 2001 too\n"
              b"2001-02-30 00:00:00\n"),
    # Lines of JSON: nested, in arrays, numbers inside strings, escaped
    # quotes, a date in the form below, and a line that is none.
    "json": (b'{"ts":1000000000.5,"msg":"id \\"1234567890\\"","n":{"ts":"2000000000"}}\n'
             b'[{"ts":1000000000123},{"at":[1193551200,"x"]}]\r\n'
             b'{"ts":"2001/09/09 10:46:40 +0900","tz":"EST5EDT"}\n'
             b'not json 1000000000\n{"ts":2147483648}\n'),
}

# What a person clicks (and types), and the command line's arguments that
# makes: the page runs horvande-convert's own code with them.
OPTIONS = [
    ((), ["many-lines"], {}, []),
    (("--to-value",), ["many-toValue", "many-lines"], {}, ["--to-value", "--strict"]),
    (("--in-text",), ["many-inText"], {}, ["--in-text", "--strict"]),
    (("--in-text", "--annotate"), ["many-inText", "many-annotate"], {},
     ["--in-text", "--annotate", "--strict"]),
    (("--fields=2", "-d,"), ["many-fields"], {"many-list": "2", "many-separator": ","},
     ["--fields=2", "--delimiter=,", "--strict"]),
    (("--fields=1", "blanks"), ["many-fields"], {"many-list": "1", "many-separator": ""},
     ["--fields=1", "--strict"]),
    (("--to-value", "--in-text", "--annotate"), ["many-toValue", "many-inText", "many-annotate"],
     {}, ["--to-value", "--in-text", "--annotate", "--strict"]),
    (("--json",), ["many-json"], {}, ["--json", "--strict"]),
    (("--json", "--key=ts", "--annotate"), ["many-json", "many-annotate"], {"many-key": "ts"},
     ["--json", "--annotate", "--key=ts", "--strict"]),
    (("--in-text", "--format"), ["many-inText"], {"many-format": "%Y/%m/%d %H:%M:%S %z"},
     ["--in-text", "--format=%Y/%m/%d %H:%M:%S %z", "--strict"]),
    (("--to-value", "--json", "--format"), ["many-toValue", "many-json"],
     {"many-format": "%Y/%m/%d %H:%M:%S %z"},
     ["--to-value", "--json", "--format=%Y/%m/%d %H:%M:%S %z", "--strict"]),
]

# Values with a fraction, in milliseconds, and dates with one and with an
# offset, over the unit and the ISO form: chosen in the unit's list by its
# place (seconds first), as the keyboard moves through it.
FRACTIONS = (b"ts=1000000000.123456 x\n1000000000123 -1.25 1193551200.5\n"
             b"1.2.3.4 v1000000000.5 1000000000.5.6 1000000000.\n"
             b"2001-09-09T10:46:40.5+09:00 Sun Sep 09 10:46:40.25 2001 1193554800\n"
             b"a,1000000000123.456,b\n"
             b"us=1000000000123456 id=12345678901 2001-09-09 10:46:40.123456789\n")
UNIT_OPTIONS = [
    (["many-inText", "many-iso"], 1, ["--in-text", "--unit=ms", "--iso", "--strict"]),
    (["many-inText"], 0, ["--in-text", "--strict"]),
    (["many-lines", "many-iso"], 0, ["--iso"]),
    (["many-fields", "many-annotate"], 3, ["--fields=2", "--delimiter=,", "--annotate",
                                          "--unit=ns", "--strict"]),
    (["many-toValue", "many-inText"], 2, ["--to-value", "--in-text", "--unit=us", "--strict"]),
    (["many-toValue", "many-lines"], 1, ["--to-value", "--unit=ms", "--strict"]),
    (["many-inText", "many-annotate"], 4, ["--in-text", "--annotate", "--unit=auto", "--strict"]),
    (["many-toValue", "many-inText"], 4, ["--to-value", "--in-text", "--unit=auto", "--strict"]),
]

# The zones: the page's ?TZ= short form over every file, and the browser's
# own over those whose answers depend on the zone's reading alone.
# The zone the address names, and the browser's own (Asia/Tokyo), which
# horvande-convert is given as its short form from the browser's own data
# (None here).
ZONES = [("?TZ=EST5EDT", "EST5EDT", list(FILES)), ("", None, ["lf", "csv", "dates"])]


def native(arguments, data, tz):
    """horvande-convert's output, status and messages for `data`."""
    done = subprocess.run([CONVERT, *arguments], input=data, capture_output=True,
                          env={"TZ": tz, "LANG": "C.UTF-8", "PATH": os.environ["PATH"]})
    messages = [line.split(": ", 1)[1]
                for line in done.stderr.decode("utf-8").splitlines()]
    return done.stdout, done.returncode, messages


def page_texts():
    """The part's texts in po/ja.po: {English: Japanese}."""
    return {e.msgid: e.msgstr for e in po_file.messages(os.path.join(TOP, "po", "ja.po"))
            if any(f == "web/BatchTexts.cpp" for f in e.files)}


class ManyValues(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.browser = Browser("Asia/Tokyo")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def file(self, name, data):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    # ---- what a person does ----

    def choose(self, browser, clicks, typed):
        """The options a person sets: radio buttons and the switch clicked,
        the fields' list and separator typed."""
        browser.script("document.getElementById('many-toDate').scrollIntoView()")
        browser.click("many-toDate")
        browser.click("many-lines")
        if browser.script("return document.getElementById('many-annotate').checked"):
            browser.click("many-inText")
            browser.click("many-annotate")
        if browser.script("return document.getElementById('many-iso').checked"):
            browser.click("many-iso")
        # The typed options of the choices before, emptied.
        browser.script("['many-key', 'many-format'].forEach(function(id) {"
                       "  document.getElementById(id).value = ''; });"
                       "horvandeBatchFollowPick();")
        for name in clicks:
            browser.click(name)
        for name, text in typed.items():
            if name == "many-unit":
                # The list's first choice, then so many below it.
                browser.keys(name, HOME, *[DOWN] * text)
            else:
                browser.keys(name, SELECT_ALL, DELETE, *([text] if text else []))

    def convert(self, browser, timeout=120):
        """Convert clicked; the summary once the run is over."""
        browser.script("document.getElementById('many-convert').scrollIntoView()")
        browser.click("many-convert")
        return self.finished(browser, timeout)

    def choose_made_file(self, browser, block, times, name):
        """A file made in the page, `name`, of the text `block` (JavaScript)
        `times` over, chosen as a person chooses one: large logs without
        the disk, and one Blob many times leaves the page no garbage to
        collect while it is watched."""
        browser.script(
            "var block = new Blob([" + block + "]);"
            "var input = document.getElementById('many-file');"
            "var files = new DataTransfer();"
            "files.items.add(new File(new Array(arguments[0]).fill(block), arguments[1]));"
            "input.files = files.files;"
            "input.dispatchEvent(new Event('change', {bubbles: true}));", times, name)

    def finished(self, browser, timeout=120):
        return wait_for_run(browser.engine, timeout)

    def tab_to(self, browser, name, most):
        """Tab pressed until `name` has the focus, at most `most` times."""
        for _ in range(most):
            browser.keys(None, TAB)
            if browser.focused() == name:
                return
        raise AssertionError("Tab never reached " + name)

    def result(self, browser):
        """The whole result, as Save would give it."""
        return base64.b64decode(browser.engine.async_script(
            "var done = arguments[arguments.length - 1];"
            "horvandeBatch.result.arrayBuffer().then(function(buffer) {"
            "  var bytes = new Uint8Array(buffer), text = '';"
            "  for (var i = 0; i < bytes.length; i += 32768)"
            "    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));"
            "  done(btoa(text)); });"))

    def result_digest(self, browser):
        """The result's SHA-256 and size, for results too large to carry."""
        return browser.engine.async_script(
            "var done = arguments[arguments.length - 1];"
            "horvandeBatch.result.arrayBuffer().then(function(buffer) {"
            "  return crypto.subtle.digest('SHA-256', buffer).then(function(digest) {"
            "    done([Array.from(new Uint8Array(digest)).map(function(b) {"
            "      return ('0' + b.toString(16)).slice(-2); }).join(''), buffer.byteLength]); });"
            "});")

    def expect_native(self, browser, arguments, data, tz, name):
        """The options chosen make `arguments`, and Convert gives the bytes,
        status and messages horvande-convert gives for `data` in `tz`; the
        page's messages name the file chosen, `name`."""
        self.assertEqual(browser.script("return horvandeBatchArguments().split('\\n')"
                                        ".filter(Boolean)"), arguments)
        summary = self.convert(browser)
        out, status, messages = native(arguments, data, tz)
        self.assertEqual(self.result(browser), out)
        self.assertEqual(summary["status"], status)
        self.assertEqual(summary["firstLeft"],
                         [m.replace("standard input", name, 1) for m in messages[:5]])

    # ---- the tests ----

    def test_every_input_and_option_gives_horvande_converts_bytes(self):
        for query, tz, names in ZONES:
            browser = Browser("Asia/Tokyo").open(query)
            tz = tz or browser_zone(browser)[0]
            for name in names:
                data = FILES[name]
                browser.engine.choose_file("many-file", self.file(name, data))
                for label, clicks, typed, arguments in OPTIONS:
                    with self.subTest(zone=tz, file=name, options=" ".join(label)):
                        self.choose(browser, clicks, typed)
                        self.expect_native(browser, arguments, data, tz, name)

    def test_the_unit_and_the_iso_form_give_horvande_converts_bytes(self):
        path = self.file("fractions", FRACTIONS)
        for query, tz in [("?TZ=EST5EDT", "EST5EDT"), ("", None)]:
            browser = Browser("Asia/Tokyo").open(query)
            tz = tz or browser_zone(browser)[0]
            browser.engine.choose_file("many-file", path)
            for clicks, unit, arguments in UNIT_OPTIONS:
                with self.subTest(zone=tz, options=" ".join(arguments)):
                    typed = {"many-list": "2", "many-separator": ","} \
                        if "many-fields" in clicks else {}
                    # The list of units has no say over whole lines of values.
                    if clicks != ["many-lines", "many-iso"]:
                        typed["many-unit"] = unit
                    self.choose(browser, clicks, typed)
                    self.expect_native(browser, arguments, FRACTIONS, tz, "fractions")
            # A unit or ISO's form where they have no say: greyed out.
            self.choose(browser, ["many-toValue"], {})
            self.assertTrue(browser.script("return document.getElementById('many-iso').disabled"))
            self.choose(browser, [], {})
            self.assertTrue(browser.script("return document.getElementById('many-unit').disabled"))

    def test_a_100_mb_line_and_a_million_line_log(self):
        big = b"t=1000000000 " + b"x" * (100 << 20) + b" 2000000000 end\r\n-5\n"
        log = subprocess.run(["perl", os.path.join(TOP, "bench", "make_log.pl"), "1000000"],
                             capture_output=True, check=True).stdout
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        for name, data in (("long-line", big), ("log", log)):
            with self.subTest(file=name):
                browser.engine.choose_file("many-file", self.file(name, data))
                self.choose(browser, ["many-inText"], {})
                summary = self.convert(browser, timeout=300)
                out, status, _ = native(["--in-text", "--strict"], data, "JST-9")
                self.assertEqual(self.result_digest(browser),
                                 [hashlib.sha256(out).hexdigest(), len(out)])
                self.assertEqual(summary["status"], status)
                self.assertEqual(summary["lines"], data.count(b"\n"))
                os.remove(os.path.join(self.folder.name, name))

    def test_a_file_gone_before_it_is_read_is_said_and_nothing_is_kept(self):
        """A file chosen, then removed (or changed) before Convert: the
        browser cannot read it, and the run says so, naming it, whoever
        reads it (the worker, a reader of its own, or the page)."""
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        path = self.file("gone.log", b"t=1000000000\n" * 1000)
        browser.engine.choose_file("many-file", path)
        os.remove(path)
        self.choose(browser, ["many-inText"], {})
        summary = self.convert(browser)
        said = browser.script(
            "return [horvandeBatch.result, document.getElementById('many-messages').textContent,"
            "        document.getElementById('many-live').textContent]")
        # A read error's status, and nothing for Save: not even the empty
        # start of a result.
        self.assertEqual(summary["status"], 1)
        self.assertEqual(summary["refused"], "gone.log: I/O error")
        self.assertIsNone(said[0])
        self.assertEqual(said[1:], ["gone.log: I/O error", "Not converted: gone.log: I/O error"])
        self.assertTrue(browser.script("return document.getElementById('many-save').disabled"))

    def test_save_downloads_the_whole_result(self):
        requires(self.browser, "download")
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        data = FILES["nul"] + b"x 1000000000\n" * 5000
        browser.engine.choose_file("many-file", self.file("saved.log", data))
        self.choose(browser, ["many-inText", "many-annotate"], {})
        self.convert(browser)
        folder = browser.engine.downloads
        before = set(os.listdir(folder))
        browser.script("document.getElementById('many-save').scrollIntoView()")
        browser.click("many-save")
        expected = native(["--in-text", "--annotate", "--strict"], data, "JST-9")[0]
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            new = [n for n in set(os.listdir(folder)) - before if n.endswith(".txt")]
            if new and os.path.getsize(os.path.join(folder, new[0])) == len(expected):
                break
            time.sleep(0.1)
        else:
            raise AssertionError("no download: %s" % sorted(set(os.listdir(folder)) - before))
        self.assertTrue(new[0].startswith("horvande-converted"), new[0])
        with open(os.path.join(folder, new[0]), "rb") as f:
            self.assertEqual(f.read(), expected)

    def test_convert_into_a_file_writes_as_it_goes(self):
        """Where the browser can write a file as it goes, the result goes into
        it a block at a time. No test can drive the save dialog: the file it
        would give is one in memory that records each write."""
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        if not browser.script("return typeof window.showSaveFilePicker === 'function'"):
            self.assertFalse(browser.shown("many-to-file"))
            raise unittest.SkipTest("%s: no showSaveFilePicker, so Save downloads the result"
                                    % browser.engine.name)
        browser.script(
            "window.written = {writes: [], closed: false};"
            "window.showSaveFilePicker = function(options) {"
            "  written.suggested = options.suggestedName;"
            "  return Promise.resolve({createWritable: function() {"
            "    return Promise.resolve({"
            "      write: function(chunk) {"
            "        written.writes.push(new Uint8Array(chunk.slice(0)));"
            "        return new Promise(function(done) { setTimeout(done, 5); }); },"
            "      close: function() { written.closed = true; return Promise.resolve(); },"
            "      abort: function() { return Promise.resolve(); }"
            "    }); }}); };")
        data = b"t=1000000000 " * 400000 + b"\n"  # 5 MB in one line
        browser.engine.choose_file("many-file", self.file("to-file.log", data))
        self.choose(browser, ["many-inText"], {})
        browser.script("document.getElementById('many-to-file').scrollIntoView()")
        browser.click("many-to-file")
        self.finished(browser)
        got = browser.engine.async_script(
            "var done = arguments[arguments.length - 1];"
            "new Blob(written.writes).arrayBuffer().then(function(buffer) {"
            "  crypto.subtle.digest('SHA-256', buffer).then(function(digest) {"
            "    done([written.writes.length, written.closed, written.suggested,"
            "          Array.from(new Uint8Array(digest)).map(function(b) {"
            "            return ('0' + b.toString(16)).slice(-2); }).join('')]); }); });")
        expected = native(["--in-text", "--strict"], data, "JST-9")[0]
        self.assertGreater(got[0], 1)  # written as it came, not whole at the end
        self.assertEqual(got[1:], [True, "horvande-converted.txt",
                                   hashlib.sha256(expected).hexdigest()])
        self.assertIsNone(browser.script("return horvandeBatch.result"))

    def record_writes(self, browser, fail_at=None):
        """The save dialog's file, in memory: each write, and whether it was
        closed (kept) or aborted (left as it was). Write number `fail_at`
        (from 1) rejects, as one into a full disk does."""
        if not browser.script("return typeof window.showSaveFilePicker === 'function'"):
            raise unittest.SkipTest("%s: no showSaveFilePicker, so Save downloads the result"
                                    % browser.engine.name)
        browser.script(
            "window.written = {writes: [], closed: false, aborted: false};"
            "var failAt = arguments[0];"
            "window.showSaveFilePicker = function(options) {"
            "  return Promise.resolve({createWritable: function() {"
            "    return Promise.resolve({"
            "      write: function(chunk) {"
            "        if (written.writes.length + 1 === failAt) return Promise.reject("
            "            new DOMException('The disk is full.', 'QuotaExceededError'));"
            "        written.writes.push(new Uint8Array(chunk.slice(0)));"
            "        return new Promise(function(done) { setTimeout(done, 5); }); },"
            "      close: function() { written.closed = true; return Promise.resolve(); },"
            "      abort: function() { written.aborted = true; return Promise.resolve(); }"
            "    }); }}); };", fail_at)

    def convert_into_a_file(self, browser):
        browser.script("document.getElementById('many-to-file').scrollIntoView()")
        browser.click("many-to-file")

    def test_a_run_that_ends_short_leaves_the_chosen_file_as_it_was(self):
        """Refused, its input gone, or cancelled: the file chosen is aborted,
        never closed, which would put what little was written in its place."""
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        self.choose(browser, ["many-inText"], {})
        for name, data, gone in (
                ("a UTF-16 file without its mark", "1000000000\n".encode("utf-16-le") * 50,
                 False),
                ("a file deleted once chosen", b"t=1000000000\n" * 1000, True)):
            with self.subTest(name=name):
                self.record_writes(browser)
                path = self.file(name + ".log", data)
                browser.engine.choose_file("many-file", path)
                if gone:
                    os.remove(path)
                self.convert_into_a_file(browser)
                summary = self.finished(browser)
                self.assertIn("refused", summary)
                self.assertEqual(browser.script("return [written.closed, written.aborted]"),
                                 [False, True])
        with self.subTest(name="cancelled"):
            self.record_writes(browser)
            self.choose_made_file(browser, "'t=1000000000 x\\n'.repeat(65536)", 1024, "big.log")
            self.convert_into_a_file(browser)
            wait_until(browser.engine, "return written.writes.length > 0", 60, "a first write")
            browser.script("document.getElementById('many-cancel').scrollIntoView()")
            browser.click("many-cancel")
            self.assertEqual(browser.script(
                "return [horvandeBatch.run, written.closed, written.aborted,"
                "        document.getElementById('many-live').textContent]"),
                [None, False, True, "Cancelled."])

    def test_a_write_that_fails_ends_the_run_and_says_why(self):
        texts = page_texts()
        said = "Stopped: the result could not be written (%s). The file is as it was."
        for languages, text in (("en-US", said), ("ja-JP", texts[said])):
            with self.subTest(languages=languages):
                browser = Browser("Asia/Tokyo", languages=languages).open("?TZ=JST-9")
                self.record_writes(browser, fail_at=2)
                self.choose(browser, ["many-inText"], {})
                data = b"t=1000000000 " * 400000 + b"\n"  # 5 MB: two writes and more
                browser.engine.choose_file("many-file", self.file("full-disk.log", data))
                self.convert_into_a_file(browser)
                wait_until(browser.engine, "return horvandeBatch.run === null", 60,
                           "the run's end")
                self.assertEqual(browser.script(
                    "return [written.writes.length, written.closed, written.aborted,"
                    "        document.getElementById('many-live').textContent,"
                    "        document.getElementById('many-convert').disabled]"),
                    [1, False, True, text.replace("%s", "QuotaExceededError"), False])

    def test_the_same_file_chosen_again_is_read_again(self):
        """Chromium and WebKit fire no change for a path chosen again: the
        page empties the file input once it has the file, so that a file
        changed on the disk and chosen again is read as it is now."""
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        self.choose(browser, [], {})
        path = self.file("same.log", b"1000000000\n")
        browser.engine.choose_file("many-file", path)
        self.assertEqual(browser.script("return document.getElementById('many-file').value"), "")
        self.convert(browser)
        self.assertEqual(browser.text("many-output"), "1000000000\tSun Sep 09 10:46:40 2001\n")
        self.file("same.log", b"2000000000\n1\n")
        browser.engine.choose_file("many-file", path)
        summary = self.convert(browser)
        self.assertNotIn("refused", summary)
        self.assertEqual(browser.text("many-output"),
                         "2000000000\tWed May 18 12:33:20 2033\n1\tThu Jan 01 09:00:01 1970\n")

    def test_a_zone_iso_cannot_hold_is_said_at_the_option(self):
        note = [e.msgstr for e in po_file.messages(os.path.join(TOP, "po", "ja.po"))
                if e.msgid.startswith("ISO 8601 cannot hold this zone's clock")][0]
        for query, languages, shown in (
                ("?TZ=XYZ24", "en-US", "ISO 8601 cannot hold this zone's clock, UTC-24: dates "
                 "are written in the tool's own form."),
                ("?TZ=XYZ-23ABC", "ja-JP", note.replace("%s", "UTC+24")),
                ("?TZ=XYZ23", "en-US", None)):
            with self.subTest(query=query):
                browser = Browser("Asia/Tokyo", languages=languages).open(query)
                self.choose(browser, [], {})
                got = browser.script(
                    "var note = document.getElementById('many-iso-note');"
                    "return [note.hidden ? null : note.textContent,"
                    "        document.getElementById('many-iso').disabled]")
                self.assertEqual(got, [shown, shown is not None])
                if shown is None:
                    # What --iso writes there reads back: the page's result
                    # is the command line's.
                    browser.engine.paste("many-input", "1000000000\n")
                    self.choose(browser, ["many-inText", "many-iso"], {})
                    self.convert(browser)
                    self.assertEqual(browser.text("many-output"), "2001-09-08T02:46:40-23:00\n")

    def test_a_pasted_text_is_shown_summed_up_and_announced(self):
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        text = "1000000000\nt=2147483648 x\nid 1234567890 end\n"
        browser.engine.paste("many-input", text)
        self.assertEqual(browser.text("many-input"), text)
        self.choose(browser, ["many-inText"], {})
        browser.script(
            "window.heard = [];"
            "new MutationObserver(function() {"
            "  heard.push(document.getElementById('many-live').textContent);"
            "}).observe(document.getElementById('many-live'),"
            "           {childList: true, characterData: true, subtree: true});")
        summary = self.convert(browser)
        self.assertEqual(browser.text("many-output"),
                         "Sun Sep 09 10:46:40 2001\nt=2147483648 x\n"
                         "id Sat Feb 14 08:31:30 2009 end\n")
        self.assertEqual((summary["lines"], summary["converted"], summary["left"]), (3, 2, 1))
        self.assertEqual(summary["firstLeft"],
                         ["the text, line 2: '2147483648': outside the 32-bit range"])
        shown = browser.script(
            "return ['lines-read', 'converted', 'left', 'earliest', 'latest', 'messages']"
            ".map(function(id) { return document.getElementById('many-' + id).textContent; })")
        self.assertEqual(shown[:5], ["3", "2", "1", "Sun Sep 09 10:46:40 2001",
                                     "Sat Feb 14 08:31:30 2009"])
        self.assertIn("line 2: '2147483648'", shown[5])
        # The start and the end, not every tick.
        self.assertEqual(browser.script("return heard"),
                         ["Converting…", "Done: 2 converted, 1 left as they were."])
        self.assertEqual(browser.script(
            "return document.getElementById('many-live').getAttribute('aria-live')"), "polite")

    def test_the_timeline_counts_per_period_and_names_the_busiest(self):
        browser = Browser("Asia/Tokyo").open("?TZ=UTC0")
        # 1,203 values in the hour from 01:00 (1000000000 is 01:46:40 UTC),
        # none in the next, one at 03:46:40.
        values = [999997600 + s for s in range(1203)] + [1000000000 + 2 * 3600]
        browser.engine.paste("many-input", "".join("%d\n" % v for v in values))
        self.choose(browser, [], {})
        summary = self.convert(browser)
        self.assertEqual(summary["bins"], [["2001-09-09 01:00", 1203], ["2001-09-09 02:00", 0],
                                           ["2001-09-09 03:00", 1]])
        self.assertEqual(browser.script(
            "return document.querySelectorAll('#many-timeline rect').length"), 3)
        label = browser.script(
            "var svg = document.getElementById('many-timeline');"
            "return [svg.getAttribute('role'),"
            "        document.getElementById(svg.getAttribute('aria-labelledby')).textContent]")
        self.assertEqual(label, ["img", "Values per hour, from 2001-09-09 01:00 to 2001-09-09 "
                                        "03:00. The busiest hour is 2001-09-09 01:00, with "
                                        "1,203."])
        # Two values 22 years apart: a bin a year, each wide enough to see,
        # and the ends with the fractions they were written with.
        browser.keys("many-input", SELECT_ALL, DELETE)
        browser.engine.paste("many-input", "t=1000000000.25 t=1700000000.5 t=1000000001\n")
        self.choose(browser, ["many-inText"], {})
        summary = self.convert(browser)
        self.assertEqual(len(summary["bins"]), 23)
        self.assertEqual((summary["bins"][0], summary["bins"][-1]), (["2001", 2], ["2023", 1]))
        self.assertEqual((summary["earliest"], summary["latest"]),
                         ("Sun Sep 09 01:46:40.25 2001", "Tue Nov 14 22:13:20.5 2023"))
        # Drawn, a bar with values is some pixels wide (an empty one draws
        # nothing to measure).
        widths = browser.script(
            "return Array.from(document.querySelectorAll('#many-timeline rect'))"
            ".map(function(r) { return r.getBoundingClientRect().width; })")
        self.assertEqual(len(widths), 23)
        self.assertGreaterEqual(min(widths[0], widths[-1]), 4)

    def test_the_part_speaks_the_persons_language(self):
        texts = page_texts()
        for languages, lang in (("ja-JP,en-US", "ja"), ("en-GB,ja", "en")):
            with self.subTest(languages=languages):
                browser = Browser("Asia/Tokyo", languages=languages).open("?TZ=JST-9")
                said = browser.script(
                    "return Array.from(document.querySelectorAll('#many-part [data-text]'))"
                    ".map(function(e) { return e.textContent; })")
                expected = set(texts.values()) if lang == "ja" else set(texts)
                self.assertEqual([t for t in said if t not in expected], [])
                self.assertEqual(browser.script(
                    "return document.getElementById('many-part').lang"), lang)
                # The window's captions stay as they are.
                self.assertEqual(browser.script(
                    "return document.getElementById('Button1').textContent"), "変換")
                browser.engine.paste("many-input", "2147483648\n")
                self.choose(browser, ["many-inText"], {})
                self.convert(browser)
                said = browser.script("return document.getElementById('many-live').textContent")
                done = "Done: %1$s converted, %2$s left as they were."
                self.assertEqual(said, (texts[done] if lang == "ja" else done)
                                 .replace("%1$s", "0").replace("%2$s", "1"))

    def test_keyboard_alone(self):
        requires(self.browser, "activate-key")
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        # After the window's controls.
        browser.click("Edit1")
        self.tab_to(browser, "many-input", 40)
        browser.keys(None, "1000000000")
        self.tab_to(browser, "many-convert", 20)
        browser.keys(None, ENTER)
        self.finished(browser)
        self.assertEqual(browser.text("many-output"), "1000000000\tSun Sep 09 10:46:40 2001\n")

    def test_a_dropped_file(self):
        requires(self.browser, "drop")
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        path = self.file("dropped.log", FILES["crlf"])
        browser.engine.drop_file("many-input", path)
        self.assertIn("dropped.log", browser.script(
            "return document.getElementById('many-chosen').textContent"))
        self.choose(browser, ["many-inText"], {})
        self.convert(browser)
        self.assertEqual(self.result(browser),
                         native(["--in-text", "--strict"], FILES["crlf"], "JST-9")[0])

    def test_a_phones_file_picker_and_its_narrow_screen(self):
        requires(self.browser, "mobile")
        browser = Browser("Asia/Tokyo", scale=3).open("?TZ=JST-9")
        browser.engine.viewport(360, 640, mobile=True)
        browser.engine.choose_file("many-file", self.file("phone.csv", FILES["csv"]))
        self.choose(browser, ["many-fields"], {"many-list": "2", "many-separator": ","})
        self.convert(browser)
        self.assertEqual(self.result(browser),
                         native(["--fields=2", "--delimiter=,", "--strict"], FILES["csv"],
                                "JST-9")[0])
        self.assertLessEqual(browser.script("return document.documentElement.scrollWidth"),
                             browser.script("return innerWidth"))

    def test_narrow_window_no_sideways_scroll(self):
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        browser.engine.viewport(360, 640)
        browser.engine.paste("many-input", "1000000000 " + "x" * 300 + "\n")
        self.choose(browser, ["many-inText"], {})
        self.convert(browser)
        self.assertLessEqual(browser.script("return document.documentElement.scrollWidth"),
                             browser.script("return innerWidth"))

    def test_the_window_stays_quick_and_cancel_stops_at_once(self):
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        # An 8 GB log, made in the page (a Blob of one chunk many times): more
        # than any engine converts in the seconds the test takes.
        self.choose_made_file(
            browser, "(function() {"
            "  var line = 't=1000000000 host=web1 id=12345678901 msg=\"x\"\\n';"
            "  return line.repeat(Math.ceil((1 << 20) / line.length)); })()", 8192, "big.log")
        # Every main-thread task over 50 ms from here on, where the engine
        # reports them (Chromium); making the log above was the test's work.
        browser.script(
            "window.longTasks = [];"
            "if ((PerformanceObserver.supportedEntryTypes || []).indexOf('longtask') >= 0) {"
            "  new PerformanceObserver(function(list) {"
            "    list.getEntries().forEach(function(e) {"
            "      longTasks.push([e.startTime, e.duration]); });"
            "  }).observe({type: 'longtask'});"
            "}")
        self.choose(browser, ["many-inText"], {})
        browser.click("many-convert")
        # The window is tried once the run is converting: on a loaded machine
        # the worker can take more than a second to get going.
        wait_until(browser.engine,
                   "return horvandeBatch.run !== null &&"
                   "       document.getElementById('many-progress').value > 0",
                   30, "the run's first progress")
        browser.type_value("1000000000")
        self.assertEqual(browser.text("Edit2"), "Sun Sep 09 10:46:40 2001")
        self.assertTrue(browser.script("return horvandeBatch.run !== null"),
                        "the run ended before the window was tried")
        browser.script("document.getElementById('many-cancel').scrollIntoView()")
        browser.click("many-cancel")
        self.assertEqual(browser.script(
            "return [horvandeBatch.run, document.getElementById('many-live').textContent,"
            "        document.getElementById('many-convert').disabled]"),
            [None, "Cancelled.", False])
        self.assertEqual(browser.script("return longTasks"), [])

    def test_a_value_with_no_local_time_is_left_and_never_the_earliest(self):
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        browser.engine.paste("many-input", "obj hash=-1147962314 t=1000000000\n-123456789\n")
        self.choose(browser, ["many-inText"], {})
        summary = self.convert(browser)
        self.assertEqual((summary["converted"], summary["left"]), (1, 2))
        self.assertEqual((summary["earliest"], summary["latest"]),
                         ("Sun Sep 09 10:46:40 2001", "Sun Sep 09 10:46:40 2001"))
        self.assertEqual(sum(count for _, count in summary["bins"]), summary["converted"])
        self.assertEqual(summary["firstLeft"][0], "the text, line 1: '-1147962314': has "
                                                  "no local time in this zone")
        self.assertEqual(browser.text("many-output"),
                         "obj hash=-1147962314 t=Sun Sep 09 10:46:40 2001\n-123456789\n")

    def test_lines_are_counted_as_decoded(self):
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        data = b"\xff\xfe" + "1000000000\r\n2000000000\r\n".encode("utf-16-le")
        browser.engine.choose_file("many-file", self.file("notepad.txt", data))
        self.choose(browser, ["many-inText"], {})
        summary = self.convert(browser)
        self.assertEqual((summary["lines"], summary["converted"]), (2, 2))
        self.assertEqual(browser.script(
            "return document.getElementById('many-lines-read').textContent"), "2")

    def test_what_is_shown_is_what_is_converted(self):
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        path = self.file("chosen.log", b"1000000000\n")
        browser.engine.choose_file("many-file", path)
        self.choose(browser, [], {})
        # Typing takes the text instead, and the file input lets go of the file.
        browser.keys("many-input", "2000000000")
        self.assertEqual(browser.script(
            "return [document.getElementById('many-file').value,"
            "        document.getElementById('many-chosen').hidden]"), ["", True])
        self.convert(browser)
        self.assertEqual(browser.text("many-output"), "2000000000\tWed May 18 12:33:20 2033\n")
        # The same file chosen again is taken again.
        browser.engine.choose_file("many-file", path)
        self.assertIn("chosen.log", browser.script(
            "return document.getElementById('many-chosen').textContent"))
        self.convert(browser)
        self.assertEqual(browser.text("many-output"), "1000000000\tSun Sep 09 10:46:40 2001\n")

    def test_the_first_thousand_lines_show_and_a_new_run_starts_afresh(self):
        """The result's first 1,000 lines go into its box a piece at a time,
        after the summary. Convert pressed again while they go in starts
        afresh: nothing of the last result stays in the box."""
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        # A thousand lines within the box's 32 KiB.
        data = b"".join(b"t=%d%s" % (1000000000 + 7919 * n, b"\r\n" if n % 3 else b"\n")
                        for n in range(1500))
        browser.engine.choose_file("many-file", self.file("long.log", data))
        self.choose(browser, ["many-inText"], {})
        self.convert(browser)
        expected = native(["--in-text", "--strict"], data, "JST-9")[0]
        # The box keeps each CR LF as a line feed.
        first = b"".join(expected.splitlines(True)[:1000]).replace(b"\r\n", b"\n")
        self.assertEqual(browser.text("many-output"), first.decode())
        # A line a task, so that the next run begins while the lines go in.
        browser.script("horvandeBatchLinesAtOnce = 1")
        browser.script("document.getElementById('many-convert').scrollIntoView()")
        browser.click("many-convert")
        wait_until(browser.engine,
                   "return horvandeBatch.showing !== null &&"
                   "       document.getElementById('many-output').value !== ''",
                   30, "the result's first lines")
        browser.keys("many-input", "2000000000")
        self.convert(browser)
        self.assertEqual(browser.text("many-output"),
                         native(["--in-text", "--strict"], b"2000000000", "JST-9")[0].decode())

    def test_long_lines_show_in_part(self):
        """The box shows at most 32 KiB of the result, and of a line longer
        than 16 Ki characters its start and "…" (Save has them whole); a
        line the 32 KiB end inside ends in "…" too."""
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        self.choose(browser, ["many-inText"], {})
        long_line = b"t=1000000000 " + b"x" * 20000
        # Lines of three-byte characters, which the 32 KiB end inside of.
        wide = (b"t=2000000000 " + "\u3042".encode() * 380 + b"\n") * 40
        cut = native(["--in-text", "--strict"], wide, "JST-9")[0][32 << 10]
        self.assertEqual(cut & 0xc0, 0x80, "the 32 KiB end inside a character")
        for name, data, shown in (
                ("a long line", long_line + b"\n2000000000\n",
                 lambda out: out[:16384] + "…\n" + out.split("\n")[1] + "\n"),
                ("a long last line", b"2000000000\n" + long_line,
                 lambda out: out[:out.index("\n") + 1 + 16384] + "…"),
                # Cut before a character beyond 16 bits, not between its halves.
                ("a long line of emoji", b"x" * 16383 + "😀".encode() * 10 + b"\n",
                 lambda out: "x" * 16383 + "…\n"),
                # The limit ends the last line shown, which ends in "…".
                ("1 KB lines", (b"t=2000000000 " + b"y" * 1000 + b"\n") * 300,
                 lambda out: out[:32 << 10] + "…"),
                # The box ends before the character the limit falls inside.
                ("wide lines", wide,
                 lambda out: out.encode()[:32 << 10].decode(errors="ignore") + "…")):
            with self.subTest(name=name):
                browser.engine.choose_file("many-file", self.file(name + ".log", data))
                self.convert(browser)
                out = native(["--in-text", "--strict"], data, "JST-9")[0].decode()
                self.assertEqual(browser.text("many-output"), shown(out))

    def test_a_refused_run_says_why_at_the_option(self):
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        browser.engine.paste("many-input", "a,1000000000\n")
        for typed, field, message in (
                ({"many-list": "0", "many-separator": ","}, "many-list",
                 "invalid field list '0': fields are counted from 1"),
                ({"many-list": "2", "many-separator": "、"}, "many-separator",
                 "the delimiter must be one byte, an ASCII character other than a line end, "
                 "not '、'")):
            with self.subTest(field=field):
                self.choose(browser, ["many-fields"], typed)
                browser.script("document.getElementById('many-convert').scrollIntoView()")
                browser.click("many-convert")
                self.assertEqual(browser.script(
                    "return [horvandeBatch.run, document.getElementById('many-live').textContent,"
                    "        document.getElementById('many-option-error').textContent,"
                    "        document.getElementById(arguments[0]).getAttribute('aria-invalid'),"
                    "        document.getElementById('many-summary').hidden]", field),
                    [None, "Not converted: " + message, message, "true", True])
                self.assertEqual(browser.focused(), field)
        # Mended, it runs, and the field is valid again.
        self.choose(browser, ["many-fields"], {"many-list": "2", "many-separator": ","})
        self.convert(browser)
        self.assertEqual(browser.text("many-output"), "a,Sun Sep 09 10:46:40 2001\n")
        self.assertIsNone(browser.script(
            "return document.getElementById('many-separator').getAttribute('aria-invalid')"))
        # A file the run refuses whole: not done, and why, without the
        # command line's pointer to its help.
        data = "1000000000\r\n2000000000\r\n".encode("utf-16-le")
        browser.engine.choose_file("many-file", self.file("no-mark.txt", data))
        self.choose(browser, [], {})
        summary = self.convert(browser)
        refused = ("no-mark.txt: UTF-16 text without its byte-order mark; save it as UTF-8, "
                   "or as UTF-16 with its mark")
        self.assertEqual(summary["refused"], refused)
        self.assertEqual(browser.script(
            "return [document.getElementById('many-live').textContent,"
            "        document.getElementById('many-messages').textContent]"),
            ["Not converted: " + refused, refused])

    def test_a_result_too_large_to_keep_is_said_and_the_summary_comes(self):
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        if browser.script("return typeof window.showSaveFilePicker === 'function'"):
            # Offered first where the browser has it.
            self.assertEqual(browser.script(
                "var row = document.getElementById('many-convert').parentNode;"
                "return Array.from(row.children).filter(function(e) { return !e.hidden; })"
                ".map(function(e) { return e.id; })"),
                ["many-to-file", "many-convert", "many-cancel", "many-save", "many-copy"])
        # What the page keeps, made small: the same as a result past it.
        browser.script("horvandeBatch.keep = 4096")
        browser.engine.paste("many-input", "1000000000\n" * 1000)
        self.choose(browser, ["many-inText"], {})
        summary = self.convert(browser)
        said = browser.script(
            "return [horvandeBatch.result, document.getElementById('many-save').disabled,"
            "        document.getElementById('many-too-large').hidden,"
            "        document.getElementById('many-too-large').textContent,"
            "        document.getElementById('many-live').textContent]")
        self.assertEqual(said[:3], [None, True, False])
        self.assertIn("Convert into a file", said[3])
        self.assertIn("horvande-convert", said[3])
        self.assertEqual(said[4], "Done: 1,000 converted, 0 left as they were. " + said[3])
        self.assertEqual((summary["converted"], summary["lines"]), (1000, 1000))
        # The shown lines still come, and a result within it is kept again.
        self.assertTrue(browser.text("many-output").startswith("Sun Sep 09 10:46:40 2001\n"))
        browser.script("horvandeBatch.keep = 256e6")
        self.convert(browser)
        self.assertEqual(browser.script(
            "return [horvandeBatch.result.size, document.getElementById('many-save').disabled,"
            "        document.getElementById('many-too-large').hidden]"), [25000, False, True])

    def test_the_forms_preview_is_the_runs_answer_for_the_windows_value(self):
        """Typed key by key, the form's preview is horvande-convert's date for
        the window's value, in the page's zone; it follows the window's value
        as its buttons change it, says why a form cannot be used, and that
        refusal stops Convert at the form's field."""
        browser = Browser("Asia/Tokyo").open("?TZ=EST5EDT")

        def preview():
            return browser.script(
                "var answer = document.getElementById('many-format-answer');"
                "return [answer.textContent, answer.classList.contains('many-error'),"
                "        document.getElementById('many-format').getAttribute('aria-invalid')]")

        def native_date(value, *options):
            return native([*options, "--", value], b"", "EST5EDT")[0].decode().rstrip("\n")

        # With no value in the window: now, by the page's clock.
        browser.stop_clock("America/New_York")
        browser.script("horvandeBatchPreview()")
        now = browser.script("return String(Math.floor(Date.now() / 1000))")
        self.assertEqual(browser.script(
            "return document.getElementById('many-format-of').textContent"), "Now in it:")
        self.assertEqual(preview(), [native_date(now), False, None])
        browser.type_value("1000000000")
        self.assertEqual(browser.script(
            "return document.getElementById('many-format-of').textContent"),
            "The window's value in it:")
        self.choose(browser, ["many-inText"], {})
        # Before a form is typed: the tool's own form.
        self.assertEqual(preview(), [native_date("1000000000"), False, None])
        form = "%A %e %B %Y, %l:%M:%S %p %Z (%s)"
        browser.keys("many-format", form)
        self.assertEqual(preview(), [native_date("1000000000", "--format=" + form), False, None])
        # The window's value moved a day by its button.
        browser.click(2)
        self.assertEqual(browser.text("Edit1"), "1000086400")
        self.assertEqual(preview(), [native_date("1000086400", "--format=" + form), False, None])
        # Forms the command line refuses, in its words; the way back asks
        # for a form that names the moment whole.
        for clicks, typed, options in (
                (["many-inText"], "%Y-%m-%d %Q", []),
                (["many-toValue", "many-inText"], "%H:%M", ["--to-value"])):
            with self.subTest(form=typed):
                message = self.usage_message([*options, "--format=" + typed])
                self.choose(browser, clicks, {"many-format": typed})
                self.assertEqual(preview(), [message, True, "true"])
                browser.click("many-convert")
                self.assertEqual(browser.script(
                    "return [horvandeBatch.run, document.getElementById('many-live').textContent,"
                    "        document.getElementById('many-option-error').hidden]"),
                    [None, "Not converted: " + message, True])
                self.assertEqual(browser.focused(), "many-format")
        # ISO's form ticked: the form of one's own is off, and the preview ISO's.
        self.choose(browser, ["many-inText", "many-iso"], {})
        self.assertTrue(browser.script("return document.getElementById('many-format').disabled"))
        self.assertEqual(preview(), [native_date("1000086400", "--iso"), False, None])

    def test_copy_puts_the_result_on_the_clipboard_and_says_what(self):
        """Copy, reached by the keyboard, puts the whole result on the
        clipboard, as a paste shows; a result past what Copy takes gives
        what the box shows. Each is said beside the button and announced."""
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        browser.engine.allow_clipboard()
        data = "".join('{"ts":%d,"n":%d}\n' % (1000000000 + 3600 * i, i) for i in range(1500))
        browser.engine.paste("many-input", data)
        self.assertTrue(browser.script("return document.getElementById('many-copy').disabled"))
        self.choose(browser, ["many-json"], {"many-key": "ts", "many-format": "%F %T"})
        self.convert(browser)
        whole = native(["--json", "--key=ts", "--format=%F %T", "--strict"], data.encode(),
                       "JST-9")[0].decode()
        for most, expected, said in (
                (64e6, whole, "Copied the whole result (%s KB)." % (
                    "{:.1f}".format(len(whole) / 1000))),
                (1000, browser.text("many-output"),
                 "Copied what the result's box shows: the whole result is larger than 1 KB, "
                 "more than Copy takes. Save has it whole.")):
            with self.subTest(copyMost=most):
                browser.script("horvandeBatch.copyMost = arguments[0]", most)
                self.press(browser, "many-copy", "many-convert")
                # The clipboard takes it in its own time: then it is said.
                wait_until(browser.engine, "return document.getElementById('many-live')"
                           ".textContent === " + json.dumps(said), 10, "the announcement")
                self.assertEqual(browser.script(
                    "return [document.getElementById('many-copied').textContent,"
                    "        document.getElementById('many-copied').hidden]"), [said, False])
                # The clipboard, pasted into the text box.
                browser.keys("many-input", SELECT_ALL, DELETE)
                browser.keys("many-input", PASTE)
                wait_until(browser.engine, "return document.getElementById('many-input')"
                           ".value !== ''", 10, "the paste")
                self.assertEqual(browser.text("many-input"), expected)
                # What the box shows is the result's start, "…" where its
                # limit cut a line.
                self.assertTrue(whole.startswith(expected.removesuffix("…")))
                if most < len(whole):
                    self.assertLess(len(expected), len(whole))
        browser.script("horvandeBatch.copyMost = 64e6")

    def usage_message(self, arguments):
        """What horvande-convert says of options it refuses, without its name."""
        done = subprocess.run([CONVERT, *arguments], capture_output=True, text=True,
                              env={"LANG": "C.UTF-8", "PATH": os.environ["PATH"]})
        self.assertEqual(done.returncode, 2)
        return done.stderr.splitlines()[0].split(": ", 1)[1]

    def press(self, browser, name, start):
        """`name` pressed as a person does: Tab from `start`, then Enter,
        or clicked where the driver's keys press no button."""
        if "activate-key" in browser.engine.cannot:
            return browser.click(name)
        browser.script("document.getElementById(arguments[0]).focus()", start)
        self.tab_to(browser, name, 10)
        browser.keys(None, ENTER)

    def test_the_focus_stays_with_the_person_through_a_run(self):
        requires(self.browser, "activate-key")
        browser = Browser("Asia/Tokyo").open("?TZ=JST-9")
        # A 256 MB file, so that the run is still going when the keys come.
        browser.script(
            "var chunk = new Blob(['t=1000000000 x\\n'.repeat(65536)]);"
            "var input = document.getElementById('many-file');"
            "var files = new DataTransfer();"
            "files.items.add(new File(new Array(256).fill(chunk), 'big.log'));"
            "input.files = files.files;"
            "input.dispatchEvent(new Event('change', {bubbles: true}));")
        self.choose(browser, ["many-inText"], {})
        browser.click("Edit1")
        self.tab_to(browser, "many-convert", 40)
        browser.keys(None, ENTER)
        self.assertTrue(browser.script("return horvandeBatch.run !== null"))
        self.assertEqual(browser.focused(), "many-cancel")
        browser.keys(None, ENTER)
        self.assertEqual(browser.script(
            "return [horvandeBatch.run, document.getElementById('many-live').textContent]"),
            [None, "Cancelled."])
        self.assertEqual(browser.focused(), "many-convert")
        # A run that ends of itself hands the focus back to Convert too.
        browser.engine.paste("many-input", "1000000000\n")
        self.tab_to(browser, "many-convert", 20)
        browser.keys(None, ENTER)
        self.finished(browser)
        self.assertEqual(browser.focused(), "many-convert")

    def test_a_log_of_refusals_keeps_the_page_quick(self):
        """One line in nine holds a number beyond 32 bits, each left and named:
        the page's main thread stays free all the while."""
        browser = Browser("Asia/Tokyo").open("?TZ=EST5EDT")
        # 400,005 lines: one block of nine, 44,445 times.
        self.choose_made_file(
            browser, "'order 9100000000 placed\\n' + 't=1000000000 host=web1 ok\\n'.repeat(8)",
            44445, "orders.log")
        self.choose(browser, ["many-inText"], {})
        summary = self.convert_watched(browser)
        self.assertEqual((summary["lines"], summary["left"]), (400005, 44445))
        self.assertEqual(summary["converted"], 400005 - 44445)
        self.assertTrue(summary["firstLeft"][0].startswith("orders.log, line 1: '9100000000'"),
                        summary["firstLeft"][0])

    def test_a_long_line_keeps_the_page_quick(self):
        """One line of 20 MB: its start shows without holding the page (a
        1 MiB line laid out at once held Chromium's main thread 400 ms)."""
        browser = Browser("Asia/Tokyo").open("?TZ=EST5EDT")
        self.choose_made_file(browser, "'t=1000000000 x '.repeat(65536)", 20, "line.log")
        self.choose(browser, ["many-inText"], {})
        summary = self.convert_watched(browser)
        self.assertEqual((summary["lines"], summary["converted"]), (1, 20 * 65536))
        self.assertEqual(browser.text("many-output"),
                         ("t=Sat Sep 08 21:46:40 2001 x " * 600)[:16384] + "…")

    def convert_watched(self, browser):
        """Convert clicked and the run's summary, with the page's main thread
        watched all the while. Chromium reports its long tasks; elsewhere the
        longest wait between animation frames tells (on a loaded two-core
        machine a frame may wait on the other engines' work: three engines
        share two cores in CI, so there the bound is a second, which still
        catches the page that froze for 14 s here)."""
        browser.script(
            "window.longTasks = []; window.frameGap = 0; window.watching = true;"
            "if ((PerformanceObserver.supportedEntryTypes || []).indexOf('longtask') >= 0) {"
            "  new PerformanceObserver(function(list) {"
            "    list.getEntries().forEach(function(e) { longTasks.push(e.duration); });"
            "  }).observe({type: 'longtask'});"
            "}"
            "var last = performance.now();"
            "(function frame(now) {"
            "  frameGap = Math.max(frameGap, now - last); last = now;"
            "  if (watching) requestAnimationFrame(frame);"
            "})(last);")
        summary = self.convert(browser, timeout=300)
        watched = browser.script("watching = false; return [longTasks, frameGap]")
        if browser.engine.name == "chromium":
            self.assertEqual(watched[0], [])
        else:
            self.assertLess(watched[1], 1000)
        return summary

    def test_axe_finds_nothing_in_the_part_after_a_run(self):
        for scheme in (None, "dark", "forced"):
            with self.subTest(scheme=scheme or "light"):
                if scheme in self.browser.engine.cannot:
                    continue  # WebKit has no forced colours
                browser = Browser("Asia/Tokyo", scheme=scheme).open("?TZ=JST-9")
                browser.engine.paste("many-input", "1000000000\n2147483648\n")
                self.choose(browser, ["many-inText"], {})
                self.convert(browser)
                self.assertEqual(axe_violations(browser), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
