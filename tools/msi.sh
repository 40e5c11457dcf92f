#!/usr/bin/env bash
# Builds the Windows installer with wixl from a folder that holds what the
# zip holds (horvande.exe, horvande-convert.exe, LICENSE.txt, README.txt):
#   tools/msi.sh FOLDER VERSION ICON OUTPUT.msi
# The product and package codes follow from the version, so that the same
# version always makes the same installer, and each version a new product
# that replaces the older one through the fixed upgrade code. With
# SOURCE_DATE_EPOCH set, every time in it is that one.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 FOLDER VERSION ICON OUTPUT.msi" >&2; exit 2; }
folder=$1 version=$2 icon=$3 output=$4
here=$(cd "$(dirname "$0")/.." && pwd)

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
  "$folder"/README.txt "$work/"
cp "$icon" "$work/horvande.ico"
cp "$here/win32/installer/horvande.wxs" "$work/"
# A release's installer is the same whenever it is built: the cabinet keeps
# each file's time, and wixl writes the time of the build into the summary
# information, so both become the commit's (SOURCE_DATE_EPOCH), the second
# through faketime with the clock stopped.
clock=()
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  touch -d "@$SOURCE_DATE_EPOCH" "$work"/*
  clock=(env TZ=UTC faketime "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
fi
out=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")
(cd "$work" && "${clock[@]}" wixl -a x64 -D Version="$version" \
  -D ProductCode="$(guid_of "horvande product $version")" \
  -D Files=. -D Icon=horvande.ico -o "$out" horvande.wxs)
# wixl draws the package code (the summary's revision number) at random:
# it too follows from the version.
"${clock[@]}" msibuild "$out" -s "Horvande $version: Unix time to local date and time" \
  "The Horvande developers" "x64;1033" "{$(guid_of "horvande package $version")}"
echo "wrote $output"
