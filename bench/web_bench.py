"""The page against the anchor every web converter uses, in one headless
Chromium run: a bare page of the same size that converts with JavaScript's
Date. Prints the median time from navigation to the first conversion shown,
and the time of one conversion, Enter to the date written.
Usage: web_bench.py PAGE [RUNS]"""
import os
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PAGE = os.path.abspath(sys.argv[1])
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
CONVERSIONS = 2000

# The anchor: a value field, a date field and new Date(v * 1000).toString(),
# padded to the page's size with script text the parser must read too.
BARE = """<!doctype html><html lang="en"><head><meta charset="utf-8"><title>bare</title></head>
<body><input id="Edit1"><input id="Edit2" readonly><script>
var padding = "%s";
document.getElementById('Edit1').addEventListener('keydown', function(e) {
  if (e.key === 'Enter') document.getElementById('Edit2').value =
      new Date(Number(this.value) * 1000).toString();
});
</script></body></html>"""

# Run in each page before its own scripts: as soon as the value field
# exists, type a value and Enter, and note when the date is shown.
FIRST_CONVERSION = """
new MutationObserver(function(changes, observer) {
  var field = document.getElementById('Edit1');
  if (field === null) return;
  observer.disconnect();
  var attempt = function() {
    field.value = '1000000000';
    field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', keyCode: 13, bubbles: true}));
    if (document.getElementById('Edit2').value !== '') window.firstConversion = performance.now();
    else setTimeout(attempt, 0);
  };
  attempt();
}).observe(document, {childList: true, subtree: true});
"""

CONVERSION_LOOP = """
var field = document.getElementById('Edit1'), date = document.getElementById('Edit2');
var start = performance.now();
for (var i = 0; i < %d; i++) {
  field.value = String(1000000000 + i * 7919);
  field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', keyCode: 13, bubbles: true}));
  if (date.value === '') throw new Error('no date');
}
return (performance.now() - start) / %d;
""" % (CONVERSIONS, CONVERSIONS)


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver",
                                              env=dict(os.environ, TZ="Asia/Tokyo")),
                              options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_CONVERSION})
    return driver


def measure(driver, url):
    ready, conversion = [], []
    for _ in range(RUNS):
        driver.get(url)
        while driver.execute_script("return window.firstConversion === undefined"):
            pass
        ready.append(driver.execute_script("return window.firstConversion"))
        conversion.append(driver.execute_script(CONVERSION_LOOP))
    return statistics.median(ready), statistics.median(conversion)


def main():
    size = os.path.getsize(PAGE)
    with tempfile.TemporaryDirectory() as folder:
        bare = os.path.join(folder, "bare.html")
        with open(bare, "w") as f:
            f.write(BARE % ("A" * max(0, size - len(BARE))))
        driver = browser()
        try:
            page_ready, page_conversion = measure(driver, "file://" + PAGE + "?TZ=JST-9")
            bare_ready, bare_conversion = measure(driver, "file://" + bare)
        finally:
            driver.quit()
    print("%-34s %12s %14s" % ("", "first shown", "a conversion"))
    print("%-34s %9.1f ms %11.4f ms" % ("horvande.html (%d bytes)" % size, page_ready,
                                       page_conversion))
    print("%-34s %9.1f ms %11.4f ms" % ("bare page, Date (%d bytes)" % os.path.getsize(PAGE),
                                       bare_ready, bare_conversion))
    print("ready within %.2fx the bare page's time (goal 1.5x); %.4f ms a conversion (goal 1 ms)"
          % (page_ready / bare_ready, page_conversion))


main()
