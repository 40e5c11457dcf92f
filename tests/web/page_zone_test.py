"""The zone the page uses: the browser's own, or the one the address names
with ?TZ=, against horvande-convert, and the line below the window that says
which it is.
"""
import unittest


from page_harness import BROWSER_ZONES, ZONE_VALUES, browser_zone, convert, Browser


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
                    short = browser_zone(browser)[0]
                    self.check(browser, lambda v: convert(v, tz=short))
                finally:
                    browser.quit()

    def test_the_address_names_the_zone(self):
        browser = Browser("America/New_York")
        try:
            for query, expected in [
                ("?TZ=JST-9", lambda v: convert(v, tz="JST-9")),
                ("?TZ=EST5EDT", lambda v: convert(v, tz="EST5EDT")),
                ("?TZ=Asia/Tokyo",
                 lambda v: convert(v, tz=browser_zone(browser, "Asia/Tokyo")[0])),
                ("?TZ=:Australia/Sydney",
                 lambda v: convert(v, tz=browser_zone(browser, "Australia/Sydney")[0])),
                ("?TZ=Nowhere/Else", lambda v: convert(v, tz=browser_zone(browser)[0])),
                ("?TZ=", lambda v: convert(v, tz=browser_zone(browser)[0])),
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
        # In the person's language, as every text of the page.
        lines = {
            "ja-JP": [
                ("?TZ=JST+9", "タイムゾーン: UTC-9 (?TZ=JST+9 から)"),
                ("?TZ=EST5EDT", "タイムゾーン: UTC-5、夏時間規則あり (?TZ=EST5EDT から)"),
                ("?TZ=Asia/Tokyo", "タイムゾーン: Asia/Tokyo、{tokyo} (?TZ= から)"),
                ("", "タイムゾーン: ブラウザーのタイムゾーン (America/New_York、{own})"),
                ("?TZ=Nowhere/Else", "?TZ=Nowhere/Else は使えないため (JST-9 や EST5EDT の"
                 "ような短い形か、Asia/Tokyo のようなタイムゾーン名を指定してください)、"
                 "ブラウザーのタイムゾーン (America/New_York、{own})を使います"),
                ("?TZ=%3Cb%3Ex", "?TZ=<b>x は使えないため"),
            ],
            "en-US": [
                ("?TZ=JST+9", "Zone: UTC-9 (from ?TZ=JST+9)"),
                ("?TZ=EST5EDT", "Zone: UTC-5, with the daylight rule (from ?TZ=EST5EDT)"),
                ("?TZ=Asia/Tokyo", "Zone: Asia/Tokyo, {tokyo} (from ?TZ=)"),
                ("", "Zone: the browser's zone (America/New_York, {own})"),
                ("?TZ=Nowhere/Else", "?TZ=Nowhere/Else cannot be used (give a short form such "
                 "as JST-9 or EST5EDT, or a zone name such as Asia/Tokyo): using the browser's "
                 "zone (America/New_York, {own})"),
                ("?TZ=%3Cb%3Ex", "?TZ=<b>x cannot be used"),
            ],
        }
        # The zones' offsets as the browser's own zone data gives them.
        daylight = {"ja-JP": "、夏時間規則あり", "en-US": ", with the daylight rule"}
        for languages, cases in lines.items():
            browser = Browser("America/New_York", languages=languages)
            try:
                for query, line in cases:
                    with self.subTest(languages=languages, query=query):
                        browser.open(query)
                        _, own, varies = browser_zone(browser)
                        tokyo = browser_zone(browser, "Asia/Tokyo")[1]
                        line = line.format(own=own + (daylight[languages] if varies else ""),
                                           tokyo=tokyo)
                        shown = browser.script(
                            "return document.getElementById('zone').textContent")
                        self.assertTrue(shown.startswith(line), shown)
                        self.assertEqual(browser.script(
                            "return document.getElementById('zone').lang"), languages[:2])
                        # A line of text below the window, never markup from the address.
                        self.assertEqual(browser.script(
                            "return document.getElementById('zone').children.length"), 0)
                        self.assertLess(browser.script(
                            "return document.getElementById('TForm1')"
                            ".getBoundingClientRect().bottom"),
                            browser.script(
                            "return document.getElementById('zone')"
                            ".getBoundingClientRect().top") + 1)
            finally:
                browser.quit()
