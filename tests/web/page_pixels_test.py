"""The page as drawn, at 100 % and 200 % and on a phone: field colours, the
ruler over the digits, no caption overflowing its control.
"""
import io
import os
import unittest

from PIL import Image

from page_harness import ENGINE, SHOTS, Browser


class Pixels(unittest.TestCase):
    """Looked at: the fields' colours, the ruler over the value's digits,
    every caption whole, at 100 % and 200 % and on a phone's width."""

    def shot(self, browser, name):
        browser.engine.viewport(400, 200)
        # Two frames, so that the window as it now stands (resized, the caret
        # gone with the focus) has been drawn: an engine under load may
        # otherwise hand over the frame before.
        browser.engine.async_script(
            "var done = arguments[0];"
            "requestAnimationFrame(function() { requestAnimationFrame(function() { done(1); }); });")
        png = browser.engine.screenshot()
        if SHOTS:
            with open(os.path.join(SHOTS, "%s-%s" % (browser.engine.name, name)), "wb") as f:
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
        for scale in (1, 2):
            with self.subTest(scale=scale):
                browser = Browser("Asia/Tokyo", scale=scale).open("?TZ=JST-9")
                try:
                    self.look(browser, scale)
                finally:
                    browser.quit()

    def look(self, browser, scale):
        browser.type_value("1234567890", enter=False)
        browser.script("document.activeElement.blur()")
        image = self.shot(browser, "page-%d00.png" % scale)
        # The fields' colours, just inside their borders.
        for name, colour in [("Edit1", (255, 255, 0)), ("Edit2", (0, 255, 0)),
                             ("Edit3", (0, 255, 0))]:
            left, top, right, bottom = self.box(browser, name)
            self.assertEqual(image.getpixel((round((right - 4) * scale),
                                             round((bottom - 4) * scale))), colour, name)
        # Each digit of the ruler over the same digit of the value.
        ruler = self.ink(image, self.box(browser, "Label3"), scale, 0)
        value = self.ink(image, self.box(browser, "Edit1"), scale, 2 * scale)
        self.assertEqual(self.best_shift(ruler, value, 4 * scale), 0)
        self.assertLessEqual(abs(self.span(ruler) - self.span(value)), scale)
        self.assertGreater(self.span(ruler), 60 * scale)
        # The value's digits are drawn dark enough to read: black text on
        # yellow, whose strokes reach near black somewhere.
        left, top, right, bottom = [round(v * scale) for v in self.box(browser, "Edit1")]
        darkest = min(sum(p) for p in image.crop((left + 3 * scale, top + 3 * scale,
                                                   right - 3 * scale,
                                                   bottom - 3 * scale)).getdata())
        self.assertLess(darkest, 3 * 40, "the value's darkest pixel")
        # Every caption in the window's own solid black, as on the desktops
        # (a themed engine would draw the buttons' in a translucent grey).
        self.assertEqual(browser.script(
            "return Array.from(document.querySelectorAll('#TForm1 button, #TForm1 .label,"
            " #TForm1 label')).map(function(e) { return getComputedStyle(e).color; })"
            ".filter(function(c) { return c !== 'rgb(0, 0, 0)'; })"), [])
        # No caption is cut: each fits inside its control.
        cut = browser.script(
            "return Array.from(document.querySelectorAll('#TForm1 button, #TForm1 .label,"
            " #TForm1 .checkbox')).filter(function(e) {"
            "  var range = document.createRange(); range.selectNodeContents(e);"
            "  var text = range.getBoundingClientRect(), box = e.getBoundingClientRect();"
            "  return e.offsetParent !== null && (text.width > box.width + 0.5 ||"
            "         e.scrollWidth > e.clientWidth); }).map(function(e) { return e.id; })")
        self.assertEqual(cut, [])

    def test_a_phone_sees_the_whole_window(self):
        """On a phone's 360 pixels (where the engine can be a phone) the
        whole window shows, with no sideways scroll."""
        browser = Browser("Asia/Tokyo", scale=3 if "mobile" not in ENGINE.cannot else 1)
        try:
            browser.open("?TZ=JST-9")
            browser.engine.viewport(360, 640, mobile=True)
            # No sideways scroll, and the window with the page's margin
            # within 360 pixels (WebKitGTK's window cannot be made as narrow).
            self.assertLessEqual(browser.script("return document.documentElement.scrollWidth"),
                                 browser.script("return innerWidth"))
            self.assertLessEqual(browser.script(
                "return document.getElementById('TForm1').getBoundingClientRect().right + 8"),
                360)
            self.assertEqual(browser.script("return document.getElementById('Edit1').inputMode"),
                             "text")
            browser.type_value("-1")
            self.assertEqual(browser.text("Edit2"), "Thu Jan 01 08:59:59 1970")
        finally:
            browser.quit()
