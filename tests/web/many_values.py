"""What the page's many-values part tells whoever drives it, shared by its
tests (page_batch_test.py) and its bench (bench/web_bench.py)."""
import time

# The run is over (its worker gone) and its summary is there.
RUN_ENDED = "return horvandeBatch.run === null && horvandeBatch.summary !== null"


def wait_until(engine, script, timeout, what):
    """Waits until `script` returns true in the page; fails naming `what`."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if engine.script(script):
            return
        time.sleep(0.05)
    raise AssertionError("never came: " + what)


def wait_for_run(engine, timeout):
    """Waits until the run under way has ended; its summary."""
    wait_until(engine, RUN_ENDED, timeout, "the run's end")
    return engine.script("return horvandeBatch.summary")
