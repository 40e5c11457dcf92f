#!/usr/bin/env bash
# cmake --install puts each shell's completion where that shell looks under
# the prefix given: zsh's default fpath has vendor-completions under /usr
# and site-functions under /usr/local, bash-completion and fish look under
# each prefix's share/.
#   completion_install.sh BUILD-FOLDER
set -euo pipefail
build=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t zsh_path < <(zsh -f -c 'print -l $fpath')
for prefix in /usr /usr/local; do
  DESTDIR=$work/$prefix cmake --install "$build" --prefix "$prefix" >/dev/null
  installed=$(cd "$work/$prefix" && find . -name _horvande-convert -printf '%h\n')
  [ "$(printf '%s\n' "$installed" | wc -l)" = 1 ] || fail "$prefix: zsh's file in: $installed"
  printf '%s\n' "${zsh_path[@]}" | grep -xF "${installed#.}" >/dev/null ||
    fail "$prefix: zsh's file in ${installed#.}, where zsh does not look"
  [ -f "$work/$prefix$prefix/share/bash-completion/completions/horvande-convert" ] ||
    fail "$prefix: bash's file"
  [ -f "$work/$prefix$prefix/share/fish/vendor_completions.d/horvande-convert.fish" ] ||
    fail "$prefix: fish's file"
done
echo ok
