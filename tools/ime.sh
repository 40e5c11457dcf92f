#!/usr/bin/env bash
# The value field under a real Japanese input method (mozc under ibus), as
# root: installs the input method, builds the tool and the probe, and runs
# tests/qt/with_mozc.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
horvande_install "${HORVANDE_TEST_PACKAGES[@]}" ibus ibus-mozc x11-xkb-utils
horvande_build build -DBUILD_TESTING=ON -DHORVANDE_WERROR=ON >/dev/null
build/tests/web/form_cases_json >build/form-cases.json
bash tests/qt/with_mozc.sh build/qt/horvande build/tests/qt/ime_probe tests/a11y/read_fields.py \
  build/form-cases.json
