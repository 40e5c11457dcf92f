#!/usr/bin/env bash
# The page's browser tests (page_test.py) in one engine, as one CTest entry,
# where the page has been built: tools/web.sh builds it, in build-web/
# beside this build. Skipped (77) when the page, the engine or the tests'
# npm packages are not there; failed when the page is older than any of
# its sources, which it then does not show.
#   page_tests.sh ENGINE PAGE FORM-CASES-JSON HORVANDE-CONVERT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
engine=$1 page=$2 cases_program=$3 convert=$4
skip() { echo "SKIP: $*"; exit 77; }
[ -f "$page" ] || skip "no page at $page: tools/web.sh builds it"
# The page's sources: the folders its build compiles and packs, the build's
# own files, and the catalogue its texts come from.
stale=$(cd "$here/../.." && find CMakeLists.txt cmake timerules valuetext window messages converter convert web po \
  -type f -newer "$page" ! -path '*/__pycache__/*' -print -quit)
if [ -n "$stale" ]; then
  echo "the page $page is older than its source $stale: tools/web.sh builds it anew" >&2
  exit 1
fi
case $engine in
  chromium) needed=chromedriver ;;
  firefox) needed=firefox-esr ;;
  webkit) needed=WebKitWebDriver ;;
esac
command -v "$needed" >/dev/null || skip "no $needed: tools/web.sh installs it"
for package in axe-core puppeteer-core; do
  [ -d "$here/node_modules/$package" ] || skip "no $package: npm ci --prefix tests/web"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cases_program" >"$work/form-cases.json"
shots=$(dirname "$page")/shots
mkdir -p "$shots"
# Debian's python3, which has Debian's Selenium, whatever python3 is first
# in PATH. WebKit's MiniBrowser has no headless mode: it gets a display of
# its own, whose clipboard the paste tests fill.
run=()
[ "$engine" = webkit ] && run=(xvfb-run -a -s "-screen 0 1280x1024x24")
HORVANDE_ENGINE=$engine HORVANDE_PAGE=$page HORVANDE_FORM_CASES=$work/form-cases.json \
  HORVANDE_CONVERT=$convert HORVANDE_AXE=$here/node_modules/axe-core/axe.min.js \
  HORVANDE_SHOTS=$shots "${run[@]}" /usr/bin/python3 "$here/page_test.py" "${@:5}"
