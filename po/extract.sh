#!/usr/bin/env bash
# Writes the message template: every message the files in po/POTFILES show a
# person, with its translator comments.
#   po/extract.sh OUTPUT
set -euo pipefail
output=$(realpath -m "$1")
cd "$(dirname "$0")/.."
. tools/setup.sh
mapfile -t sources < <(grep -v '^#' po/POTFILES)
xgettext --from-code=UTF-8 --language=C++ \
  --keyword=Text --keyword=N_ --flag=Text:1:c-format --flag=N_:1:c-format \
  --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
  --package-name=horvande --msgid-bugs-address=maintainers@horvande.invalid \
  --copyright-holder="$(horvande_publisher .)" \
  --output="$output" "${sources[@]}"
