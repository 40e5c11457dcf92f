"""The page against the anchor every web converter uses, side by side in
one run of each browser engine (Chromium, Firefox, WebKit): a bare page of
the same size that converts with JavaScript's Date. Prints, per engine, the
median time from navigation to the window ready to type into (each page
marks it: performance.mark('horvande-ready')), and the time of one
conversion, Enter to the date written.
Usage: web_bench.py PAGE [RUNS] [ENGINE ...]"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from page_engines import ENGINES  # noqa: E402

PAGE = os.path.abspath(sys.argv[1])
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
NAMES = sys.argv[3:] or list(ENGINES)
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
performance.mark('horvande-ready');
</script></body></html>"""

READY = """
var marks = performance.getEntriesByName('horvande-ready');
return marks.length ? marks[0].startTime : null;
"""

CONVERSION_LOOP = """
var field = document.getElementById('Edit1'), date = document.getElementById('Edit2');
var start = performance.now();
for (var i = 0; i < %d; i++) {
  field.value = String(1000000000 + i * 7919);
  field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));
  if (date.value === '') throw new Error('no date');
}
return (performance.now() - start) / %d;
""" % (CONVERSIONS, CONVERSIONS)


def measure(engine, url):
    ready, conversion = [], []
    for _ in range(RUNS):
        engine.get(url)
        for _ in range(1000):
            mark = engine.script(READY)
            if mark is not None:
                break
            time.sleep(0.01)
        else:
            raise AssertionError("never ready: " + url)
        ready.append(mark)
        conversion.append(engine.script(CONVERSION_LOOP))
    return statistics.median(ready), statistics.median(conversion)


def main():
    size = os.path.getsize(PAGE)
    with tempfile.TemporaryDirectory() as folder:
        bare = os.path.join(folder, "bare.html")
        with open(bare, "w") as f:
            f.write(BARE % ("A" * max(0, size - len(BARE))))
        failed = False
        print("%-34s %12s %14s" % ("", "ready", "a conversion"))
        for name in NAMES:
            engine = ENGINES[name]("Asia/Tokyo", "en-US", None, 1, False)
            try:
                version = engine.script("return navigator.userAgent")
                page_ready, page_conversion = measure(engine, "file://" + PAGE + "?TZ=JST-9")
                bare_ready, bare_conversion = measure(engine, "file://" + bare)
            finally:
                engine.quit()
            print("%s (%s)" % (name, version))
            print("  %-32s %9.1f ms %11.4f ms" % ("horvande.html (%d bytes)" % size, page_ready,
                                                 page_conversion))
            print("  %-32s %9.1f ms %11.4f ms" % ("bare page, Date (%d bytes)" % size,
                                                 bare_ready, bare_conversion))
            ratio = page_ready / bare_ready
            print("  ready within %.2fx the bare page's time (goal 1.5x); %.4f ms a conversion "
                  "(goal 1 ms)" % (ratio, page_conversion))
            failed |= ratio > 1.5 or page_conversion >= 1
    sys.exit(1 if failed else 0)


main()
