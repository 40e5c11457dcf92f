#!/usr/bin/env bash
# Every place that lists horvande-convert's options lists the same ones:
# --help, bash's, zsh's and fish's completions, and both manuals; and the
# page asks for none that --help lacks. An option added to the program and
# forgotten in one of them, or renamed in one only, fails here.
#   option_sets.sh HORVANDE-CONVERT SOURCE-FOLDER JAPANESE-MANUAL
set -euo pipefail
tool=$1 source=$2 ja_manual=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
completion=$source/data/completion

# One option a line, sorted: the long ones (--to-value) and the short ones (-t).
words() { tr -c 'a-zA-Z-' '\n'; }
long() { words | grep -xE -- '--[a-z][a-z-]*' | sort -u; }
short() { words | grep -xE -- '-[a-zA-Z]' | sort -u; }
# A manual's text as man shows it: \- is -, and no font changes.
manual() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$1"; }

help=$("$tool" --help)
help_long=$(long <<<"$help")
# The short options are the ones --help gives a line of their own.
help_short=$(grep -oE -- '^  -[a-zA-Z],' <<<"$help" | grep -oE -- '-[a-zA-Z]' | sort -u)
[ -n "$help_long" ] && [ -n "$help_short" ] || fail "no options in --help"

check() {  # NAME LONG SHORT
  [ "$2" = "$help_long" ] || fail "$1's long options differ from --help's: $(diff <(echo "$help_long") <(echo "$2") | grep '^[<>]' | tr '\n' ' ')"
  [ "$3" = "$help_short" ] || fail "$1's short options differ from --help's: $(diff <(echo "$help_short") <(echo "$3") | grep '^[<>]' | tr '\n' ' ')"
}
bash_file=$completion/horvande-convert.bash
check bash "$(long <"$bash_file")" "$(grep -E "options\+?='" "$bash_file" | short)"
zsh_file=$completion/_horvande-convert
# Each line of _arguments up to its description in brackets.
zsh_specs=$(grep -E "^ +['{]" "$zsh_file" | sed 's/\[[^]]*\].*//')
check zsh "$(long <<<"$zsh_specs")" "$(short <<<"$zsh_specs")"
fish_file=$completion/horvande-convert.fish
check fish "$(grep -oE -- '^complete .* -l [a-z-]+' "$fish_file" | sed -E 's/.* -l /--/' | sort -u)" \
  "$(grep -oE -- '^complete .* -s [a-zA-Z]' "$fish_file" | sed -E 's/.* -s /-/' | sort -u)"
# Each option's heading is the line after a .TP.
for page in "$source/data/horvande-convert.1.in" "$ja_manual"; do
  shown=$(manual "$page")
  check "$(basename "$(dirname "$page")")/$(basename "$page")" "$(long <<<"$shown")" \
    "$(grep -A1 '^\.TP' <<<"$shown" | grep -v '^\.TP' | short)"
done
# The page's many-values part hands its choices over as these options.
page_long=$(grep -oE -- "'--[a-z][a-z-]*" "$source/web/BatchOptions.js" | tr -d "'" | sort -u)
[ -n "$page_long" ] || fail "no options in the page's choices"
unknown=$(comm -23 <(echo "$page_long") <(echo "$help_long"))
[ -z "$unknown" ] || fail "the page asks for options --help lacks: $unknown"
echo "the same options in --help, bash, zsh, fish and both manuals, and the page's among them"
