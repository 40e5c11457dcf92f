#!/usr/bin/env bash
# Sets everything up, builds the tool and its tests, and runs them all but
# the page's browser tests, which tools/web.sh runs with the page it builds.
#   tools/test.sh              the ordinary build
#   tools/test.sh --sanitize   the same suite under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh

horvande_install "${HORVANDE_TEST_PACKAGES[@]}"
horvande_locales "${HORVANDE_TEST_LOCALES[@]}"

if [ "${1:-}" = "--sanitize" ]; then
  horvande_sanitize_build
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cd build-sanitize
else
  # Whatever an earlier configure left in the cache (tools/start.sh builds
  # without tests), this build has them.
  horvande_build build -DBUILD_TESTING=ON -DHORVANDE_WERROR=ON
  cd build
fi
# A run that finds no tests has failed, not passed.
ctest --output-on-failure --no-tests=error --parallel "$(nproc)" -LE '^page$'
