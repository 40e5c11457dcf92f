#!/usr/bin/env bash
# The page's speed against the bare Date page, side by side in one run of
# each engine, Chromium, Firefox and WebKit (bench/web_bench.py): time to
# the window ready to type into, and one conversion's time. Exits 1 where a
# goal is missed (ready within 1.5x the bare page's time, a conversion
# under 1 ms).
#   bench/web.sh [RUNS] [ENGINE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
bash tools/web.sh --skip-tests
horvande_install "${HORVANDE_PAGE_TEST_PACKAGES[@]}"
npm ci --prefix tests/web --no-audit --no-fund --silent
# WebKit's MiniBrowser has no headless mode: a display of its own.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  /usr/bin/python3 bench/web_bench.py build-web/horvande.html "${1:-15}" "${@:2}"
