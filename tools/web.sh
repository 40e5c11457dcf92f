#!/usr/bin/env bash
# Builds the page, build-web/horvande.html (the window as one offline file,
# the core inside as WebAssembly), and tests it in Chromium, Firefox and
# WebKit:
#   tools/web.sh               build and test
#   tools/web.sh --skip-tests  build only (tools/release.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh

horvande_web_build() {
  horvande_install "${HORVANDE_WEB_PACKAGES[@]}"
  # emcc's optimiser needs Debian's acorn, which another node does not look for.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DHORVANDE_WERROR=ON >/dev/null
  cmake --build build-web --parallel "$(nproc)"
  echo "build-web/horvande.html: $(stat -c %s build-web/horvande.html) bytes," \
    "$(gzip -9c build-web/horvande.html | wc -c) gzipped"
}

horvande_web_build
[ "${1:-}" = --skip-tests ] && exit 0

# The browsers, their drivers, and what the tests compare with: the worked
# examples as JSON and horvande-convert, from the Linux build. WebKit's
# MiniBrowser runs on a display of its own (Xvfb), whose clipboard xclip
# fills; its languages come from the locale.
horvande_install "${HORVANDE_TEST_PACKAGES[@]}" "${HORVANDE_PAGE_TEST_PACKAGES[@]}"
horvande_locales "${HORVANDE_TEST_LOCALES[@]}"
horvande_build build -DBUILD_TESTING=ON -DHORVANDE_WERROR=ON
# axe-core and puppeteer-core (which drives Firefox; it downloads no
# browser), pinned by the lock file, for the tests only.
npm ci --prefix tests/web --no-audit --no-fund --silent
# The page's tests are CTest entries of the Linux build, three an engine
# (page_tests_chromium_window, …), which only this script runs; they run
# three at a time (the browsers mostly wait on their drivers), and a skip
# is a failure. Chromium's many-values entry comes after, alone: it times
# the page's main thread while a worker converts (Chromium alone reports
# long tasks), which the other browsers' load on two cores would stretch.
# On this shared two-core machine one task of just 50 ms was seen once in
# a run that otherwise passed: a failing run is tried once more, and two
# failures in a row fail.
(cd build && ctest --output-on-failure -L '^page$' -E '_chromium_many$' -j 3 --no-tests=error &&
  ctest --output-on-failure -L '^page$' -R '_chromium_many$' --no-tests=error \
    --repeat until-pass:2) \
  | tee build-web/page-tests.log
if grep -q '\*\*\*Skipped\|Not Run' build-web/page-tests.log; then
  echo "page tests skipped" >&2
  exit 1
fi
