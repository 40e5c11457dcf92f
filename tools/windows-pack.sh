#!/usr/bin/env bash
# Packs the Windows programs of a build (tools/windows.sh) for a user: the
# portable zip and the installer,
#   BUILD/horvande-<version>-win64.zip
#   BUILD/horvande-<version>-win64.msi
# from BUILD/zip/horvande-<version>/, which holds what the zip holds. The
# programs are packed as they are in BUILD: tools/release.sh signs them
# first, and the installer after.
#   tools/windows-pack.sh BUILD
# With SOURCE_DATE_EPOCH set, the zip and the installer carry that time.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD" >&2; exit 2; }
build=$1
cd "$(dirname "$0")/.."

# The zip a Windows user downloads: the programs, the license, the
# third-party notices, a short README.
. tools/setup.sh
version=$(horvande_cached "$build" CMAKE_PROJECT_VERSION)
zip=horvande-$version-win64.zip
stage=$build/zip/horvande-$version
rm -rf "$build/zip" && mkdir -p "$stage"
cp "$build/horvande.exe" "$build/horvande-convert.exe" "$stage/"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
cp "$build/THIRD-PARTY-NOTICES.txt" "$stage/"
# In Japanese and in English, one file: UTF-8 with a byte-order mark, which
# Notepad reads as UTF-8 on every Windows 10 and 11.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' data/README-windows.txt; } >"$stage/README.txt"
# The same bytes on every build: names in order, no owners or extra
# attributes (-X), no folder entries (-D), the modes and times set.
chmod 755 "$stage"/*.exe && chmod 644 "$stage"/*.txt
[ -z "${SOURCE_DATE_EPOCH:-}" ] || touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
rm -f "$build/$zip"
(cd "$build/zip" && find "horvande-$version" -type f | LC_ALL=C sort |
  TZ=UTC zip -q -X -D "../$zip" -@)
echo "wrote $build/$zip"

# The installer, for those who install software rather than unpack it.
msi=horvande-$version-win64.msi
bash tools/msi.sh "$build" "$stage" "$build/$msi"
