"""The page as drawn, at 100 % and 200 % and on a phone: field colours, the
ruler over the digits, no caption overflowing its control.
"""
import io
import os
import unittest

from PIL import Image

from page_harness import SHOTS, Browser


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
