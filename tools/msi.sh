#!/usr/bin/env bash
# Builds the Windows installer with wixl from a folder that holds what the
# zip holds (horvande.exe, horvande-convert.exe, LICENSE.txt,
# THIRD-PARTY-NOTICES.txt, README.txt):
#   tools/msi.sh BUILD FOLDER OUTPUT.msi [VERSION]
# BUILD is the Windows build, whose CMakeCache.txt gives the version (unless
# VERSION is given: the installer test makes a next version), the publisher
# and the description, and whose icon the installer shows.
# The product and package codes follow from the version, so that the same
# version always makes the same installer, and each version a new product
# that replaces the older one through the fixed upgrade code. With
# SOURCE_DATE_EPOCH set, every time in it is that one.
set -euo pipefail
[ $# -eq 3 ] || [ $# -eq 4 ] || { echo "usage: $0 BUILD FOLDER OUTPUT.msi [VERSION]" >&2; exit 2; }
build=$1 folder=$2 output=$3
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tools/setup.sh"
version=${4:-$(horvande_cached "$build" CMAKE_PROJECT_VERSION)}
publisher=$(horvande_cached "$build" HORVANDE_PUBLISHER)
description=$(horvande_cached "$build" CMAKE_PROJECT_DESCRIPTION)
icon=$build/win32/horvande.ico

# A GUID made from a name: its SHA-1, laid out as a name-based UUID.
guid_of() {
  local hash
  hash=$(printf '%s' "$1" | sha1sum | cut -c1-32)
  printf '%s-%s-5%s-%x%s-%s\n' "${hash:0:8}" "${hash:8:4}" "${hash:13:3}" \
    $(((0x${hash:16:1} & 0x3) | 0x8)) "${hash:17:3}" "${hash:20:12}" | tr a-f A-F
}

# wixl takes its sources by names relative to the .wxs file.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$folder"/horvande.exe "$folder"/horvande-convert.exe "$folder"/LICENSE.txt \
  "$folder"/THIRD-PARTY-NOTICES.txt "$folder"/README.txt "$work/"
cp "$icon" "$work/horvande.ico"
cp "$here/win32/installer/horvande.wxs" "$work/"
# A release's installer is the same whenever it is built: the cabinet keeps
# each file's time, and wixl writes the time of the build into the summary
# information, so both become the commit's (SOURCE_DATE_EPOCH), the second
# through faketime with the clock stopped: -f, an absolute time. Without it
# faketime only starts the clock there, and a build that takes a second
# longer writes another time (seen on a loaded machine).
clock=()
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  touch -d "@$SOURCE_DATE_EPOCH" "$work"/*
  clock=(env TZ=UTC faketime -f "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
fi
out=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")
(cd "$work" && "${clock[@]}" wixl -a x64 -D Version="$version" \
  -D Publisher="$publisher" -D Description="$description" \
  -D ProductCode="$(guid_of "horvande product $version")" \
  -D Files=. -D Icon=horvande.ico -o "$out" horvande.wxs)
# wixl draws the package code (the summary's revision number) at random:
# it too follows from the version.
"${clock[@]}" msibuild "$out" -s "Horvande $version: $description" \
  "$publisher" "x64;1033" "{$(guid_of "horvande package $version")}"
echo "wrote $output"
