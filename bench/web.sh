#!/usr/bin/env bash
# The page's speed against the bare Date page, side by side in one run of
# each engine, Chromium, Firefox and WebKit (bench/web_bench.py): time to
# the window ready to type into, and one conversion's time. Then its
# many-values part against horvande-convert on the same files (the
# million-line log, a log of refusals and a 100 MB line), with the page's
# main thread watched, and its memory on a log of about 1 GB. Exits 1 where
# a goal is missed (ready within 1.5x the bare page's time, a conversion
# under 1 ms, with the result kept for Save on both logs half of
# horvande-convert's rate in Chromium and a third in Firefox and WebKit,
# 256 MB above the start).
#   bench/web.sh [RUNS] [ENGINE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
bash tools/web.sh --skip-tests
# horvande-convert, for the many-values part to be measured against.
horvande_bench_build
horvande_install "${HORVANDE_PAGE_TEST_PACKAGES[@]}"
npm ci --prefix tests/web --no-audit --no-fund --silent
# WebKit's MiniBrowser has no headless mode: a display of its own.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  /usr/bin/python3 bench/web_bench.py build-web/horvande.html build/convert/horvande-convert \
  "${1:-15}" "${@:2}"
