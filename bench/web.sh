#!/usr/bin/env bash
# The page's speed against the bare Date page, side by side in one run of
# headless Chromium (bench/web_bench.py): time to the first conversion
# shown, and one conversion's time.
#   bench/web.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
bash tools/web.sh --skip-tests
horvande_install chromium chromium-driver python3-selenium
/usr/bin/python3 bench/web_bench.py build-web/horvande.html "${1:-15}"
