#!/usr/bin/env bash
# clang-tidy over every folder of the project, with .clang-tidy's checks, on
# all cores: the Linux sources with the compile commands of the sanitized
# build (tools/test.sh --sanitize makes it; made here where it is missing),
# which names every one of them and holds no flag clang does not take, and
# the Windows sources with the MinGW build's compile commands
# (tools/windows.sh makes them) and MinGW's C++ headers. Prints each
# finding once; exits 1 if there is any.
#   tools/tidy.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
horvande_install "${HORVANDE_TEST_PACKAGES[@]}" clang clang-tidy

# The project's folders as one pattern: "timerules|valuetext|…".
folders=$(IFS='|'; echo "${HORVANDE_SOURCE_FOLDERS[*]}")
linux=build-sanitize
if [ ! -f "$linux/compile_commands.json" ]; then
  horvande_sanitize_build --target help >/dev/null
fi
# Qt's generated headers, which the Qt front end's sources include (the
# sanitized build has them; a build of its configure alone does not).
cmake --build "$linux" --target qt_autogen qt_window_tests_autogen >/dev/null
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
# Every source of the Linux build (win32 and web have none in it), and the
# project's own headers they include.
run-clang-tidy -p "$linux" -j "$(nproc)" -quiet -header-filter="/($folders)/[^/]*\.h\$" \
  "$PWD/($folders|tests)/" >"$log/linux" 2>&1 || true

if [ -f build-windows/compile_commands.json ]; then
  # MinGW's C++ headers, wherever its version keeps them.
  mingw=/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion)/include/c++
  # The project's sources that only the Windows build compiles, one
  # clang-tidy a core at a time.
  python3 - "$PWD" "$folders" "$linux" <<'END' |
import json, re, sys
root, folders, linux = sys.argv[1:]
own = re.compile(re.escape(root) + "/(" + folders + "|tests)/")
def sources(build):
    return {e["file"] for e in json.load(open(build + "/compile_commands.json")) if own.match(e["file"])}
for source in sorted(sources("build-windows") - sources(linux)):
    print(source)
END
    xargs -r -P "$(nproc)" -I '{}' clang-tidy -p build-windows -quiet \
      -header-filter="/($folders)/[^/]*\.h\$" \
      --extra-arg=--target=x86_64-w64-mingw32 \
      --extra-arg=-nostdinc++ --extra-arg=-Wno-unknown-warning-option \
      --extra-arg=-isystem$mingw --extra-arg=-isystem$mingw/x86_64-w64-mingw32 \
      '{}' >"$log/windows" 2>&1 || true
else
  echo "no build-windows/compile_commands.json: run tools/windows.sh for the Windows sources"
fi
# Findings in the project's own files. The analyzer also reports Qt's
# QTimer::singleShot as a leak inside Qt's header: the event loop owns and
# frees that slot object, which the analyzer cannot see.
# A source clang-tidy could not read is a finding too, or a broken compile
# command would pass as clean.
findings=$(cat "$log"/* | sed 's/\x1b\[[0-9;]*m//g' |
  grep -E "^$PWD/.*: (warning|error):|^Error while processing" | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  exit 1
fi
echo "clang-tidy: no findings"
