#!/usr/bin/env bash
# clang-tidy over every folder of the project, with .clang-tidy's checks:
# the Linux build with clang's own flags (a build-tidy folder of its own,
# since GCC's link-time flags are not clang's), and the Windows sources with
# the MinGW build's compile commands (tools/windows.sh makes them) and
# MinGW's C++ headers. Prints each finding once; exits 1 if there is any.
#   tools/tidy.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
horvande_install "${HORVANDE_TEST_PACKAGES[@]}" clang clang-tidy

# The project's folders as one pattern: "timerules|valuetext|…".
folders=$(IFS='|'; echo "${HORVANDE_SOURCE_FOLDERS[*]}")
CXX=clang++ cmake -S . -B build-tidy -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
# Qt's generated headers, which the Qt front end's sources include.
cmake --build build-tidy --target qt_autogen qt_window_tests_autogen >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Every source of the Linux build (win32 and web have none in it), and the
# project's own headers they include.
run-clang-tidy -p build-tidy -j "$(nproc)" -quiet -header-filter="/($folders)/[^/]*\.h\$" \
  "$PWD/($folders|tests)/" >"$log" 2>&1 || true

if [ -f build-windows/compile_commands.json ]; then
  # MinGW's C++ headers, wherever its version keeps them.
  mingw=/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion)/include/c++
  # The project's sources that only the Windows build compiles.
  mapfile -t windows_only < <(python3 - "$PWD" "$folders" <<'END'
import json, re, sys
root, folders = sys.argv[1], sys.argv[2]
own = re.compile(re.escape(root) + "/(" + folders + "|tests)/")
def sources(build):
    return {e["file"] for e in json.load(open(build + "/compile_commands.json")) if own.match(e["file"])}
for source in sorted(sources("build-windows") - sources("build-tidy")):
    print(source)
END
  )
  for source in "${windows_only[@]}"; do
    clang-tidy -p build-windows -quiet -header-filter="/($folders)/[^/]*\.h\$" \
      --extra-arg=--target=x86_64-w64-mingw32 \
      --extra-arg=-nostdinc++ --extra-arg=-Wno-unknown-warning-option \
      --extra-arg=-isystem$mingw --extra-arg=-isystem$mingw/x86_64-w64-mingw32 \
      "$source" >>"$log" 2>&1 || true
  done
else
  echo "no build-windows/compile_commands.json: run tools/windows.sh for the Windows sources"
fi
# Findings in the project's own files. The analyzer also reports Qt's
# QTimer::singleShot as a leak inside Qt's header: the event loop owns and
# frees that slot object, which the analyzer cannot see.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "^$PWD/.*: (warning|error):" | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  exit 1
fi
echo "clang-tidy: no findings"
