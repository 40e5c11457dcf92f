"""The page against the anchor every web converter uses, side by side in
one run of each browser engine (Chromium, Firefox, WebKit): a bare page of
the same size that converts with JavaScript's Date. Prints, per engine, the
median time from navigation to the window ready to type into (each page
marks it: performance.mark('horvande-ready')), and the time of one
conversion, Enter to the date written; and when the page's many-values
part, set up in a task after the window, was ready too. The two pages are
opened by turns, each from a blank page.

Then the many-values part against horvande-convert, in the same run and on
the same files: the benchmark's log (bench/make_log.pl, LOG_LINES lines),
a log where one line in nine holds a number beyond 32 bits, and one line
of 100 MB, through --in-text --strict, chosen in the file input; the
median rate, Convert to the summary, with the result kept for Save (a
Blob, as Save downloads it: no test can drive a save dialog) and counted
and dropped, against the goals on the two logs; and the page's main
thread all the while, its longest task and longest frame gap.
And the memory of a log of about 1 GB converting, counted: the most that
all the browser's processes together (its tab, its worker and the rest)
held above what they held before Convert, and its main thread too.
Usage: web_bench.py PAGE CONVERT [RUNS] [ENGINE ...]"""
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from many_values import wait_for_run  # noqa: E402
from page_engines import ENGINES  # noqa: E402

PAGE = os.path.abspath(sys.argv[1])
CONVERT = os.path.abspath(sys.argv[2])
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 15
NAMES = sys.argv[4:] or list(ENGINES)
CONVERSIONS = 2000
LOG_LINES = 1000000
BIG_LOG_LINES = 12500000  # about 1.07 GB
MANY_RUNS = 5
MEMORY_GOAL = 256 << 20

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
var marks = performance.getEntriesByName(arguments[0]);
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


def mark_time(engine, name):
    """The time of the open page's mark `name`, once it is there."""
    for _ in range(1000):
        mark = engine.script(READY, name)
        if mark is not None:
            return mark
        time.sleep(0.01)
    raise AssertionError("never marked %s: %s" % (name, engine.script("return location.href")))


def open_ready(engine, url, name="horvande-ready"):
    """`url` opened; the time of its mark `name`."""
    engine.get(url)
    return mark_time(engine, name)


def measure(engine, page, bare):
    """The page against the bare page, opened by turns so that whatever the
    machine does meanwhile weighs on both alike, each from the same blank
    page a moment after it (so that neither pays for the other's going):
    the median times of each one's ready mark and of one conversion, and of
    the page's many-values part's ready mark."""
    times = {page: ([], []), bare: ([], [])}
    part_ready = []
    for _ in range(RUNS):
        for url in (page, bare):
            ready, conversion = times[url]
            engine.get("about:blank")
            time.sleep(0.1)
            ready.append(open_ready(engine, url))
            if url == page:
                part_ready.append(mark_time(engine, "horvande-part-ready"))
            conversion.append(engine.script(CONVERSION_LOOP))
    medians = {url: (statistics.median(ready), statistics.median(conversion))
               for url, (ready, conversion) in times.items()}
    return medians[page], medians[bare], statistics.median(part_ready)


def native_seconds(log, zone):
    """horvande-convert --in-text --strict over `log`, into a file, its
    messages into another: the median of a few."""
    times = []
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        for _ in range(MANY_RUNS):
            with open(log, "rb") as given:
                for f in (out, err):
                    f.seek(0)
                    f.truncate()
                start = time.perf_counter()
                # Exit code 1 where a number was named: the refusals' log.
                subprocess.run([CONVERT, "--in-text", "--strict"], stdin=given, stdout=out,
                               stderr=err, env=dict(os.environ, TZ=zone), check=False)
                times.append(time.perf_counter() - start)
    return statistics.median(times)


def driver_pid(engine):
    for owner, attribute in ((getattr(engine, "driver", None), "service"), (engine, "service")):
        service = getattr(owner, attribute, None) if owner is not None else None
        if service is not None and getattr(service, "process", None):
            return service.process.pid
    return engine.process.pid  # Firefox's driver, a node program


def tree_bytes(root):
    """Resident bytes of `root`'s descendants, all of the browser's processes."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    total, stack = 0, list(children.get(root, []))
    while stack:
        pid = stack.pop()
        stack.extend(children.get(pid, []))
        try:
            with open("/proc/%d/statm" % pid) as f:
                total += int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
        except OSError:
            pass
    return total


# The page's main thread, watched from Convert to the summary: the longest
# task Chromium reports (none over 50 ms is 0) and, in every engine, the
# longest wait between two animation frames.
WATCH = """
window.longestTask = 0; window.frameGap = 0; window.watching = true;
if ((PerformanceObserver.supportedEntryTypes || []).indexOf('longtask') >= 0) {
  new PerformanceObserver(function(list) {
    list.getEntries().forEach(function(e) { longestTask = Math.max(longestTask, e.duration); });
  }).observe({type: 'longtask'});
}
var last = performance.now();
(function frame(now) {
  frameGap = Math.max(frameGap, now - last); last = now;
  if (watching) requestAnimationFrame(frame);
})(last);
"""


def run_many(engine, save, timeout=900):
    """One run, its result kept as `save` says ('blob': for Save, 'count':
    counted and dropped): its seconds, its summary, and the main thread's
    longest task and frame gap in milliseconds."""
    engine.script(WATCH)
    engine.script("horvandeBatch.summary = null; horvandeBatchStart(arguments[0])", save)
    summary = wait_for_run(engine, timeout)
    took, task, gap = engine.script(
        "watching = false; return [horvandeBatch.took, longestTask, frameGap]")
    return took / 1000, summary, task, gap


def measure_log(engine, log, zone, lines, save):
    """The median seconds of a few runs on `log`, and the longest task and
    frame gap of them all."""
    open_ready(engine, "file://" + PAGE + "?TZ=" + zone, "horvande-part-ready")
    engine.choose_file("many-file", log)
    engine.script("document.getElementById('many-inText').click()")
    # The page drawn as the file and the option were chosen before the
    # watch begins: that frame (60 ms in WebKit) is no part of a run.
    time.sleep(0.5)
    took, tasks, gaps = [], [], []
    for _ in range(MANY_RUNS):
        seconds, summary, task, gap = run_many(engine, save)
        assert summary["lines"] == lines, summary
        took.append(seconds)
        tasks.append(task)
        gaps.append(gap)
    return statistics.median(took), max(tasks), max(gaps)


def measure_memory(engine, big_log):
    """The 1 GB log's seconds, and the most the browser's processes held
    above what they held before Convert."""
    open_ready(engine, "file://" + PAGE + "?TZ=JST-9", "horvande-part-ready")
    engine.choose_file("many-file", big_log)
    engine.script("document.getElementById('many-inText').click()")
    root = driver_pid(engine)
    before = tree_bytes(root)
    most = [before]
    running = [True]

    def sample():
        while running[0]:
            most[0] = max(most[0], tree_bytes(root))
            time.sleep(0.1)

    sampler = threading.Thread(target=sample)
    sampler.start()
    try:
        seconds, summary, task, gap = run_many(engine, "count")
    finally:
        running[0] = False
        sampler.join()
    assert summary["lines"] == BIG_LOG_LINES, summary
    return seconds, most[0] - before, task, gap


# The log of a new user's that froze an earlier page: one line in nine
# holds a number beyond 32 bits (an order id), each left and named.
REFUSAL_BLOCKS = 44445
REFUSAL_LINES = REFUSAL_BLOCKS * 9


def make_refusals(folder):
    path = os.path.join(folder, "orders.log")
    with open(path, "w") as out:
        out.write(("order 9100000000 placed\n" + "t=1000000000 host=web1 ok\n" * 8)
                  * REFUSAL_BLOCKS)
    return path


# One line of about 100 MB: a value every 15 bytes.
LINE_PIECES = 6666667


def make_line(folder):
    path = os.path.join(folder, "line.log")
    with open(path, "w") as out:
        for _ in range(LINE_PIECES // 1000):
            out.write("t=1000000000 x " * 1000)
        out.write("t=1000000000 x " * (LINE_PIECES % 1000) + "\n")
    return path


def make_log(folder, name, lines):
    path = os.path.join(folder, name)
    with open(path, "wb") as out:
        subprocess.run(["perl", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                             "make_log.pl"), str(lines)], stdout=out, check=True)
    return path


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
                (page_ready, page_conversion), (bare_ready, bare_conversion), part_ready = \
                    measure(engine, "file://" + PAGE + "?TZ=JST-9", "file://" + bare)
            finally:
                engine.quit()
            print("%s (%s)" % (name, version))
            print("  %-32s %9.1f ms %11.4f ms" % ("horvande.html (%d bytes)" % size, page_ready,
                                                 page_conversion))
            print("  %-32s %9.1f ms %11.4f ms" % ("bare page, Date (%d bytes)" % size,
                                                 bare_ready, bare_conversion))
            ratio = page_ready / bare_ready
            print("  ready within %.2fx the bare page's time (goal 1.5x); %.4f ms a conversion "
                  "(goal 1 ms); the many-values part ready at %.1f ms"
                  % (ratio, page_conversion, part_ready))
            failed |= ratio > 1.5 or page_conversion >= 1

        logs = [("benchmark log", make_log(folder, "log", LOG_LINES), "JST-9", LOG_LINES),
                ("refusals' log", make_refusals(folder), "EST5EDT", REFUSAL_LINES),
                ("100 MB line", make_line(folder), "JST-9", 1)]
        big_log = make_log(folder, "big.log", BIG_LOG_LINES)
        native = {}
        print("\nmany values, --in-text --strict, from Convert to the summary; the page's "
              "longest task (Chromium) and longest frame gap")
        for label, log, zone, lines in logs:
            megabytes = os.path.getsize(log) / 1e6
            native[label] = native_seconds(log, zone)
            print("  %s: %d lines, %.1f MB, TZ=%s" % (label, lines, megabytes, zone))
            print("    %-30s %8.3f s %7.1f MB/s" % ("horvande-convert", native[label],
                                                    megabytes / native[label]))
        for name in NAMES:
            goal = 1 / 2 if name == "chromium" else 1 / 3
            engine = ENGINES[name]("Asia/Tokyo", "en-US", None, 1, False)
            try:
                for label, log, zone, lines in logs:
                    megabytes = os.path.getsize(log) / 1e6
                    for save, kept in (("blob", "kept for Save"), ("count", "counted")):
                        seconds, task, gap = measure_log(engine, log, zone, lines, save)
                        share = native[label] / seconds
                        print("  %-10s %-15s %-13s %7.3f s %7.1f MB/s, %.2f of the command "
                              "line's (goal %.2f); task %3.0f ms, frame gap %4.0f ms"
                              % (name, label, kept, seconds, megabytes / seconds, share, goal,
                                 task, gap))
                        failed |= save == "blob" and share < goal and lines > 1
                big_seconds, grew, task, gap = measure_memory(engine, big_log)
            finally:
                engine.quit()
            print("  %-10s %.2f GB log, counted: %.1f s, %d MB above the start (goal 256 MB); "
                  "task %3.0f ms, frame gap %4.0f ms"
                  % (name, os.path.getsize(big_log) / 1e9, big_seconds, grew >> 20, task, gap))
            failed |= grew > MEMORY_GOAL
    sys.exit(1 if failed else 0)


main()
