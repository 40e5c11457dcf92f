#!/usr/bin/env bash
# A release is the same, bit for bit, wherever it is built: HEAD built
# twice, in folders of different names and lengths, with another umask,
# time zone and locale, and (as root, where unshare can give it one) another
# host name. The two SHA256SUMS must match; where they do not, diffoscope
# shows where the artifacts differ. Then the release rebuilt from its own
# source archive, as the README tells a user to: the package, the zip and
# the installer must come out the same again.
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

# Where two releases differ, and how.
differences() {
  local name status=0
  while read -r _ name; do
    [ -f "$2/$name" ] || [[ $name != *.tar.gz ]] || continue  # the archive rebuilt from
    if [ ! -f "$2/$name" ]; then
      status=1
      echo "reproducible: $name was not built the second time" >&2
    elif ! cmp -s "$1/$name" "$2/$name"; then
      status=1
      echo "reproducible: $name differs:" >&2
      diffoscope --text - --max-report-size 200000 "$1/$name" "$2/$name" >&2 || true
    fi
  done <"$1/SHA256SUMS"
  return "$status"
}
status=0
differences "$first" "$second" || status=1

# From the source archive: unpacked, made a repository again, built with the
# time its files carry.
version=$(horvande_project_version "$root")
rebuild=$base/from-archive
mkdir -p "$rebuild"
tar -xzf "$first/horvande-$version.tar.gz" -C "$rebuild"
(cd "$rebuild/horvande-$version" && git init -q && git add -A &&
  git -c user.name=rebuild -c user.email=rebuild@invalid commit -qm rebuild &&
  SOURCE_DATE_EPOCH=$(stat -c %Y CMakeLists.txt) bash tools/release.sh --out "$rebuild/dist") \
  >"$base/rebuild.log" 2>&1 || { tail -40 "$base/rebuild.log"; exit 1; }
rm "$rebuild/dist/horvande-$version.tar.gz"  # made anew from the new repository
differences "$first" "$rebuild/dist" || status=1

if [ "$status" -eq 0 ]; then
  echo "reproducible: two builds and a rebuild from the source archive, the same bytes:"
  cat "$first/SHA256SUMS"
fi
exit "$status"
