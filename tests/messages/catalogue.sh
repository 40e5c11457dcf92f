#!/usr/bin/env bash
# The catalogues are whole and current: po/horvande.pot is what extract.sh
# finds in the code today (only its date may differ), and every .po has every
# message of it translated, none fuzzy, with the same %s values as the
# English (msgfmt --check).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/setup.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Every file that shows a message is one that extract.sh reads (but for
# the header that defines how a message is shown).
mapfile -t listed < <(grep -v '^#' po/POTFILES)
while read -r file; do
  [ "$file" != messages/Messages.h ] || continue
  # (grep reads all of the list: with -q it would stop at the first match,
  # and pipefail would count printf's broken pipe as no match.)
  if ! printf '%s\n' "${listed[@]}" | grep -xF "$file" >/dev/null; then
    echo "FAIL: $file shows messages, but po/POTFILES does not name it" >&2
    failures=$((failures + 1))
  fi
done < <(grep -rlE 'messages::Text|N_\(' --include='*.cpp' --include='*.h' \
  "${HORVANDE_SOURCE_FOLDERS[@]}")

bash po/extract.sh "$work/horvande.pot"
undated() { grep -v '^"POT-Creation-Date: ' "$1"; }
if ! diff -u <(undated po/horvande.pot) <(undated "$work/horvande.pot"); then
  echo "FAIL: po/horvande.pot is not the code's messages:" \
    "cmake --build build --target update-messages" >&2
  failures=$((failures + 1))
fi

for catalogue in po/*.po; do
  if ! msgcmp "$catalogue" po/horvande.pot; then
    echo "FAIL: $catalogue lacks messages of the template" >&2
    failures=$((failures + 1))
  fi
  statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1) || {
    echo "FAIL: $catalogue: $statistics" >&2
    failures=$((failures + 1))
    continue
  }
  if ! grep -Eq '^[0-9]+ translated messages\.$' <<<"$statistics"; then
    echo "FAIL: $catalogue: $statistics (every message translated, none fuzzy)" >&2
    failures=$((failures + 1))
  fi
  echo "$catalogue: $statistics"
done
[ "$failures" -eq 0 ]
