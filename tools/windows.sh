#!/usr/bin/env bash
# Builds the Windows program with MinGW-w64, checks what it imports, tests
# it under Wine (the rules, the Windows seam, and the window driven from
# another process on a private Xvfb), and packs the zip:
#   build-windows/horvande.exe
#   build-windows/horvande-<version>-win64.zip
#   build-windows/horvande-<version>-win64.msi (installed, run, upgraded and
#   removed under Wine before it counts)
#   tools/windows.sh               all of it
#   tools/windows.sh --no-installer-test
#                                  all but the installer under Wine: CI
#                                  runs the release's signed installer
#                                  there instead (tests/release/reproducible.sh)
#   tools/windows.sh --skip-tests  build, check the imports and pack, without
#                                  Wine: the zip and the installer to look at
#   tools/windows.sh --skip-tests --no-pack
#                                  build and check only: tools/release.sh
#                                  signs the programs, then packs them with
#                                  tools/windows-pack.sh
# With SOURCE_DATE_EPOCH set, the zip and the installer carry that time.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
testing=ON pack=ON installer_test=ON
for option in "$@"; do
  case $option in
    --skip-tests) testing=OFF ;;
    --no-pack) pack=OFF ;;
    --no-installer-test) installer_test=OFF ;;
    *) echo "usage: $0 [--skip-tests] [--no-pack] [--no-installer-test]" >&2; exit 2 ;;
  esac
done

horvande_install "${HORVANDE_WINDOWS_PACKAGES[@]}"
# Wine takes the display language from LANG, which the tests set to Japanese
# and to English.
horvande_locales "${HORVANDE_TEST_LOCALES[@]}"

build=build-windows
horvande_windows_configure "$build" -DBUILD_TESTING=$testing -DHORVANDE_WERROR=ON
cmake --build "$build" --parallel "$(nproc)"

# A 64-bit GUI program that needs nothing but what every Windows 10 and 11
# has: its runtimes are linked in.
exe=$build/horvande.exe
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Magic.*020b' <<<"$headers" || { echo "$exe: not a 64-bit program" >&2; exit 1; }
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || { echo "$exe: not a GUI program" >&2; exit 1; }
allowed='^(KERNEL32|ADVAPI32|USER32|GDI32|COMCTL32|IMM32|OLEACC|ole32|OLEAUT32|msvcrt)\.dll$'
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
unexpected=$(grep -viE "$allowed" <<<"$imports" || true)
if [ -n "$unexpected" ]; then
  echo "$exe imports DLLs a bare Windows may lack: $unexpected" >&2
  exit 1
fi
echo "$exe: $(stat -c %s "$exe") bytes, imports $(echo $imports)"
# Its companion for scripts, a console program.
convert_exe=$build/horvande-convert.exe
convert_headers=$(x86_64-w64-mingw32-objdump -p "$convert_exe")
grep -q '^Subsystem.*(Windows CUI)' <<<"$convert_headers" ||
  { echo "$convert_exe: not a console program" >&2; exit 1; }
# Both carry the icon and the version blocks, in Japanese and in English,
# and a stack protector, whose guard is seeded by CryptGenRandom.
for program in "$exe" "$convert_exe"; do
  # (Read whole first: grep -q stops reading, and pipefail would count the
  # writer's broken pipe against it.)
  imported=$(x86_64-w64-mingw32-objdump -p "$program")
  grep -q CryptGenRandom <<<"$imported" || { echo "$program: no stack protector" >&2; exit 1; }
  resources=$(wrestool -l "$program")
  for kind in group_icon version; do
    grep -q "type=$kind" <<<"$resources" || { echo "$program: no $kind resource" >&2; exit 1; }
  done
done

if [ "$testing" = ON ]; then
  # Wine in a prefix of the build's own, made once.
  horvande_wine_prefix "$PWD/$build/wine-prefix"
  echo "Testing under $(wine --version)"
  status=0
  (cd "$build" && ctest --output-on-failure --no-tests=error) || status=$?
  wineserver -k 2>/dev/null || true
  [ "$status" -eq 0 ] || exit "$status"
fi

[ "$pack" = ON ] || exit 0
bash tools/windows-pack.sh "$build"
if [ "$testing" = ON ] && [ "$installer_test" = ON ]; then
  version=$(horvande_cached "$build" CMAKE_PROJECT_VERSION)
  bash tests/win32/installer.sh "$build" "$build/zip/horvande-$version" "$version"
fi
