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

CXX=clang++ cmake -S . -B build-tidy -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
# Qt's generated headers, which the Qt front end's sources include.
cmake --build build-tidy --target qt_autogen qt_window_tests_autogen >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -p build-tidy -j "$(nproc)" -quiet \
  "$PWD/(timerules|valuetext|window|messages|convert|qt|tests)/" >"$log" 2>&1 || true

if [ -f build-windows/compile_commands.json ]; then
  mingw=/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++
  for source in win32/*.cpp tests/win32/*.cpp timerules/PlatformWindows.cpp convert/FileCallsWindows.cpp \
    convert/ConsoleSink.cpp convert/MainWindows.cpp tests/convert/ConsoleTest.cpp messages/CatalogueWindows.cpp \
    messages/WideText.cpp; do
    clang-tidy -p build-windows -quiet --extra-arg=--target=x86_64-w64-mingw32 \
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
