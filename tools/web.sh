#!/usr/bin/env bash
# Builds the page, build-web/horvande.html (the window as one offline file,
# the core inside as WebAssembly), and tests it in headless Chromium:
#   tools/web.sh               build and test
#   tools/web.sh --skip-tests  build only (tools/release.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh

HORVANDE_WEB_PACKAGES=(cmake make python3 emscripten node-acorn)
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

# The browser, its driver, and what the tests compare with: the worked
# examples as JSON and horvande-convert, from the Linux build.
horvande_install "${HORVANDE_TEST_PACKAGES[@]}" chromium chromium-driver python3-selenium python3-pil
horvande_build build -DBUILD_TESTING=ON -DHORVANDE_WERROR=ON
# axe-core, pinned by the lock file, for the tests only.
npm ci --prefix tests/web --no-audit --no-fund --silent
mkdir -p build-web/shots
build/tests/web/form_cases_json >build-web/form-cases.json
# Debian's python3, which has Debian's Selenium, whatever python3 is first
# in PATH.
HORVANDE_PAGE=build-web/horvande.html HORVANDE_FORM_CASES=build-web/form-cases.json \
  HORVANDE_CONVERT=build/convert/horvande-convert \
  HORVANDE_AXE=tests/web/node_modules/axe-core/axe.min.js HORVANDE_SHOTS=build-web/shots \
  /usr/bin/python3 tests/web/page_test.py
