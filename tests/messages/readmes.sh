#!/usr/bin/env bash
# README.ja.md holds every command of README.md and no other: each ```sh
# block, as its commands (the lines after "$ " in a transcript, else every
# line), with comments, which are translated, left out. A block missing
# from either fails.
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
echo "the same $(blocks README.md | wc -l) command blocks in README.md and README.ja.md"
