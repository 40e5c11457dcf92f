"""The page offline: from disk or a static host it fetches nothing but itself,
its many-values part's worker included, and its policy lets nothing in
from outside.
"""
import functools
import http.server
import os
import threading
import time
import unittest


from page_harness import PAGE, Browser


class Offline(unittest.TestCase):

    def test_from_disk_with_no_network_it_fetches_nothing_and_converts(self):
        browser = Browser("Asia/Tokyo", offline=True)
        try:
            browser.open("?TZ=JST-9")
            browser.type_value("1000000000")
            self.assertEqual(browser.text("Edit2"), "Sun Sep 09 10:46:40 2001")
            # And the many-values part's worker, made from the page itself.
            browser.engine.paste("many-input", "1000000000\n")
            browser.script("document.getElementById('many-convert').scrollIntoView()")
            browser.click("many-convert")
            for _ in range(500):
                if browser.script("return horvandeBatch.summary !== null"):
                    break
                time.sleep(0.02)
            self.assertEqual(browser.text("many-output"), "1000000000\tSun Sep 09 10:46:40 2001\n")
            self.assertEqual(browser.script(
                "return performance.getEntriesByType('resource').map(e => e.name)"), [])
            # The worker's script is the page's own, as a blob: address.
            self.assertEqual([u for u in browser.engine.requests()
                              if not u.startswith(("file:", "data:", "blob:"))], [])
            self.assertEqual(browser.engine.console_errors(), [])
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
            browser.open(url="http://127.0.0.1:%d/%s?TZ=JST-9"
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
        # A worker may come from the script packed in the page (a blob:
        # address), and from nowhere else.
        policy = page.split('http-equiv="Content-Security-Policy" content="')[1].split('"')[0]
        self.assertIn(" worker-src blob:;", policy)
        self.assertEqual(policy.count("blob:"), 1)
        # The window's module as it is, to start at once, and the part's
        # worker packed: 255 KiB when the window's module stopped being
        # packed, 179 KiB before, 264 KiB once dates were read back as
        # people hold them (fractions of any length, offsets only where a
        # zone could have them, days padded or not), 305 KiB with forms of
        # one's own both ways and lines of JSON, 326 KiB once the window's
        # module wrote a form's preview itself. The worker's module back in
        # the window's would not pass this.
        self.assertLessEqual(os.path.getsize(PAGE), 328 * 1024)
