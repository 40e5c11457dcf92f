#!/usr/bin/env bash
# The Japanese manual pages say what the English ones say: the same options
# (every tag of a .TP item), the same number of sections, items and
# examples, and groff sets them with no warning in either language.
#   manuals.sh BUILD-DATA-FOLDER
set -euo pipefail
data=$1
failures=0
# The tag line after each .TP (the options, and the variables of
# ENVIRONMENT), as text: po4a writes font macros (.BI a b) as escapes
# (\fBa\fP\fIb\fP).
tags() {
  awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' "$1" | perl -ne '
    chomp;
    if (/^\.(B|I)\s+(.*)/) {
      $_ = join(" ", map { defined $_->[0] ? $_->[0] : $_->[1] } arguments("$2"));
    } elsif (/^\.([BIR][BIR])\s+(.*)/) {
      $_ = join("", map { defined $_->[0] ? $_->[0] : $_->[1] } arguments("$2"));
    }
    s/\\f[BIRP]//g;
    print "$_\n";
    sub arguments { my @found; push @found, [$1, $2] while $_[0] =~ /"([^"]*)"|(\S+)/g; @found }'
}
count() { grep -c "^$2" "$1" || true; }
for page in horvande.1 horvande-convert.1; do
  english=$data/$page
  japanese=$data/ja/$page
  if ! diff <(tags "$english") <(tags "$japanese"); then
    echo "FAIL: $page: the Japanese page's options differ from the English" >&2
    failures=$((failures + 1))
  fi
  for request in .SH .TP .IP .nf; do
    if [ "$(count "$english" "\\$request")" != "$(count "$japanese" "\\$request")" ]; then
      echo "FAIL: $page: $request $(count "$english" "\\$request") times in English," \
        "$(count "$japanese" "\\$request") in Japanese" >&2
      failures=$((failures + 1))
    fi
  done
  # LANG=C sets the English page in ASCII, where the window's Japanese
  # captions cannot be set: the page must read whole without them.
  for language in C C.UTF-8 ja_JP.UTF-8; do
    file=$english
    [ "$language" = ja_JP.UTF-8 ] && file=$japanese
    # As a person runs it: man's own choice of output for the locale.
    warnings=$(LANG=$language LC_ALL= MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "FAIL: $file: groff warns: $warnings" >&2
      failures=$((failures + 1))
    fi
    shown=$(LANG=$language LC_ALL= MANWIDTH=80 man -l "$file" 2>/dev/null)
    if grep -qE '\+ \+|\(\)|  [,;:.]' <<<"$shown"; then
      echo "FAIL: $file under LANG=$language: captions lost, leaving: $(grep -E '\+ \+|\(\)|  [,;:.]' <<<"$shown" | head -2)" >&2
      failures=$((failures + 1))
    fi
  done
  echo "$page: $(tags "$english" | wc -l) options and variables in both languages"
done
[ "$failures" -eq 0 ]
