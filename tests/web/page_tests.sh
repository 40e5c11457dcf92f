#!/usr/bin/env bash
# The page's browser tests (page_test.py) as one CTest entry, where the page
# has been built: tools/web.sh builds it, in build-web/ beside this build.
# Skipped (77) when the page, Chromium or axe-core is not there.
#   page_tests.sh PAGE FORM-CASES-JSON HORVANDE-CONVERT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1 cases_program=$2 convert=$3
skip() { echo "SKIP: $*"; exit 77; }
[ -f "$page" ] || skip "no page at $page: tools/web.sh builds it"
command -v chromedriver >/dev/null || skip "no chromedriver: tools/web.sh installs it"
axe=$here/node_modules/axe-core/axe.min.js
[ -f "$axe" ] || skip "no axe-core: npm ci --prefix tests/web"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cases_program" >"$work/form-cases.json"
shots=$(dirname "$page")/shots
mkdir -p "$shots"
# Debian's python3, which has Debian's Selenium, whatever python3 is first
# in PATH.
HORVANDE_PAGE=$page HORVANDE_FORM_CASES=$work/form-cases.json HORVANDE_CONVERT=$convert \
  HORVANDE_AXE=$axe HORVANDE_SHOTS=$shots /usr/bin/python3 "$here/page_test.py"
