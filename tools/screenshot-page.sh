#!/usr/bin/env bash
# Remakes docs/many-values/*.png: the page's many-values part after a run,
# in English and Japanese, light and dark, at 800 and 360 px, in Chromium.
# Builds the page first (tools/web.sh --skip-tests).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
horvande_install chromium chromium-driver python3-selenium
bash tools/web.sh --skip-tests
# Debian's python3, which has Debian's Selenium.
/usr/bin/python3 tools/page_shots.py build-web/horvande.html docs/many-values
