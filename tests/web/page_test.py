"""The page, horvande.html, in a browser engine (HORVANDE_ENGINE: Chromium,
Firefox or WebKit, page_engines.py) driven as a person drives it: real key
events into the value field, Enter, clicks, the switch, an input method's
text, a paste, a drop; in the zones of the address and of the browser;
offline; read by the accessibility tree and axe-core; and looked at, at
100 % and 200 %. The many-values part below the window, given files and
text, against horvande-convert's own output. Every engine runs the same tests; what its driver cannot
do is skipped there, with the reason.

The worked examples are the desktop windows' own (tests/window/FormCases.h,
as JSON from form_cases_json). Dates the examples do not give come from
horvande-convert, which reads a zone the same way through the Linux seam.

Runs every page_*_test.py, or the test classes named:
    page_test.py [Class ...]
Environment: see page_harness.py.
"""
import unittest

from page_access_test import Accessibility  # noqa: F401
from page_batch_test import ManyValues  # noqa: F401
from page_input_test import IncomingText  # noqa: F401
from page_offline_test import Offline  # noqa: F401
from page_pixels_test import Pixels  # noqa: F401
from page_window_test import ClockButton, WorkedExamples  # noqa: F401
from page_zone_test import Zones  # noqa: F401

if __name__ == "__main__":
    unittest.main(verbosity=2)
