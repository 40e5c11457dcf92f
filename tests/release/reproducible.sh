#!/usr/bin/env bash
# A release is the same, bit for bit, wherever it is built: HEAD built
# twice, in folders of different names and lengths, with another umask,
# time zone and locale, and (as root, where unshare can give it one) another
# host name. The two SHA256SUMS must match; where they do not, diffoscope
# shows where the artifacts differ.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/setup.sh"
horvande_install diffoscope-minimal util-linux
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT

first=$base/out-first second=$base/out-second
(umask 077 && TZ=Asia/Tokyo LANG=C bash "$root/tools/release.sh" \
  --work "$base/w1" --out "$first") >"$base/first.log" 2>&1 ||
  { tail -40 "$base/first.log"; exit 1; }
second_build=(bash "$root/tools/release.sh"
  --work "$base/a-second-build-in-a-folder-with-a-much-longer-name/w" --out "$second")
if [ "$(id -u)" -eq 0 ] && unshare --uts true 2>/dev/null; then
  second_build=(unshare --uts sh -c 'hostname another-builder && exec "$@"' sh "${second_build[@]}")
fi
(umask 002 && TZ=America/New_York LANG=ja_JP.UTF-8 "${second_build[@]}") \
  >"$base/second.log" 2>&1 || { tail -40 "$base/second.log"; exit 1; }

if cmp -s "$first/SHA256SUMS" "$second/SHA256SUMS"; then
  echo "reproducible: two builds, the same bytes:"
  cat "$first/SHA256SUMS"
  exit 0
fi
echo "reproducible: the two builds differ:" >&2
diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 || true
while read -r _ name; do
  cmp -s "$first/$name" "$second/$name" ||
    diffoscope --text - --max-report-size 200000 "$first/$name" "$second/$name" >&2 || true
done <"$first/SHA256SUMS"
exit 1
