#!/usr/bin/env bash
# README.ja.md is README.md's counterpart, section for section: the same
# headings at the same levels in the same order, the same pictures and
# links to the project's files in each section, and every command of
# README.md and no other: each ```sh block, as its commands (the lines
# after "$ " in a transcript, else every line), with comments, which are
# translated, left out. A block missing from either fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
blocks() {
  awk '
    /^```sh$/ { inside = 1; block = ""; transcript = 0; next }
    /^```$/ && inside {
      inside = 0
      n = split(block, lines, "\n")
      out = ""
      for (i = 1; i < n; i++) {
        line = lines[i]
        if (transcript && line !~ /^\$ /) continue
        sub(/^\$ /, "", line)
        sub(/[ \t]+#.*$/, "", line)
        out = out line " ; "
      }
      print out
      next
    }
    inside {
      if ($0 ~ /^\$ /) transcript = 1
      block = block $0 "\n"
    }' "$1" | sort
}
if ! diff <(blocks README.md) <(blocks README.ja.md); then
  echo "FAIL: a command block of README.md (<) or README.ja.md (>) is missing from the other" >&2
  exit 1
fi
# Each section as its heading's level, then the pictures and the links to
# files of the project (not to a heading) it holds, one a line: the link to
# the other language left out, and a picture in the page's language as its
# English one.
sections() {
  awk '
    /^```/ { code = !code }
    code { next }
    /^#+ / { match($0, /^#+/); print "section " RLENGTH; next }
    {
      line = $0
      while (match(line, /\]\([^)#]+[)#]/)) {
        print "  " substr(line, RSTART + 2, RLENGTH - 3)
        line = substr(line, RSTART + RLENGTH)
      }
    }' "$1" | grep -v -e '^  README\(\.ja\)\?\.md$' | sed 's/-ja-/-en-/'
}
if ! diff <(sections README.md) <(sections README.ja.md); then
  echo "FAIL: README.md (<) and README.ja.md (>) differ in their sections, pictures or links" >&2
  exit 1
fi
echo "the same $(blocks README.md | wc -l) command blocks and $(sections README.md | grep -c '^section') sections in README.md and README.ja.md"
