#!/usr/bin/env bash
# clang-tidy over every folder of the project, with .clang-tidy's checks, on
# all cores: the Linux sources with the compile commands of the sanitized
# build (tools/test.sh --sanitize makes it; made here where it is missing),
# which names every one of them and holds no flag clang does not take, and
# the Windows sources with the MinGW build's compile commands
# (tools/windows.sh makes them) and MinGW's C++ headers. Prints each
# finding once; exits 1 if there is any.
#   tools/tidy.sh            both
#   tools/tidy.sh linux      the Linux sources alone (CI runs them beside
#                            the Windows build, which they do not need)
#   tools/tidy.sh windows    the sources only the Windows build compiles
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
part=${1:-both}
case $part in
  both | linux | windows) ;;
  *) echo "usage: $0 [linux|windows]" >&2; exit 2 ;;
esac
horvande_install "${HORVANDE_TEST_PACKAGES[@]}" clang clang-tidy

# The project's folders as one pattern: "timerules|valuetext|…".
folders=$(IFS='|'; echo "${HORVANDE_SOURCE_FOLDERS[*]}")
linux=build-sanitize
if [ ! -f "$linux/compile_commands.json" ]; then
  horvande_sanitize_configure
fi
# Qt's generated headers, which the Qt front end's sources include (the
# sanitized build has them; a build of its configure alone does not).
cmake --build "$linux" --target qt_autogen qt_window_tests_autogen >/dev/null
windows=build-windows
if [ "$part" = linux ]; then
  windows=
elif [ ! -f "$windows/compile_commands.json" ]; then
  echo "no $windows/compile_commands.json: run tools/windows.sh for the Windows sources"
  [ "$part" = both ] || exit 2
  windows=
fi
# MinGW's C++ headers, wherever its version keeps them.
mingw=/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion 2>/dev/null || echo none)/include/c++

# One clang-tidy: BUILD SOURCE. The Windows build's sources are read as
# MinGW compiles them.
tidy_one() {
  local build=$1 source=$2 extra=()
  if [ "$build" = build-windows ]; then
    extra=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++
      --extra-arg=-Wno-unknown-warning-option
      --extra-arg=-isystem"$mingw" --extra-arg=-isystem"$mingw/x86_64-w64-mingw32")
  fi
  clang-tidy -p "$build" -quiet -header-filter="/($folders)/[^/]*\.h\$" "${extra[@]}" "$source" 2>&1
}
export -f tidy_one
export folders mingw

# Every project source of the Linux build once (win32 and web have none in
# it), and those only the Windows build compiles, largest first, so that
# the last on each core end together.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$PWD" "$folders" "$linux" "$windows" "$part" >"$work/jobs" <<'END'

import json, os, re, sys
root, folders, linux, windows, part = sys.argv[1:]
own = re.compile(re.escape(root) + "/(" + folders + "|tests)/")
def sources(build):
    if not build:
        return set()
    return {e["file"] for e in json.load(open(build + "/compile_commands.json")) if own.match(e["file"])}
jobs = [(windows, s) for s in sources(windows) - sources(linux)]
if part != "windows":
    jobs += [(linux, s) for s in sources(linux)]
for build, source in sorted(jobs, key=lambda job: -os.path.getsize(job[1])):
    print(build, source)
END
xargs -r -L 1 -P "$(nproc)" bash -c 'tidy_one "$@"' tidy <"$work/jobs" >"$work/log" || true

# Findings in the project's own files, and any source clang-tidy could not
# read, or a broken compile command would pass as clean. The analyzer also
# reports Qt's QTimer::singleShot as a leak inside Qt's header: the event
# loop owns and frees that slot object, which the analyzer cannot see.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$work/log" |
  grep -E "^$PWD/.*: (warning|error):|^Error while processing" | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  exit 1
fi
echo "clang-tidy: no findings in $(wc -l <"$work/jobs") sources"
