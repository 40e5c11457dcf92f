#!/usr/bin/env bash
# The version is set in one place: a release made after setting it to 9.9.9
# (in CMakeLists.txt, with NEWS.md's newest heading to match) shows 9.9.9
# in every artifact's name, in --version, the Windows version resource and
# installer, the manual pages, the AppStream release and the Debian
# changelog, and the old version nowhere, in no file of any artifact.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/setup.sh"
horvande_install git unzip msitools
old=$(horvande_project_version "$root")
new=9.9.9
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The version changed as a maintainer changes it, and committed.
git clone --quiet --no-local "$root" "$work/horvande"
cd "$work/horvande"
sed -i "s/^project(horvande VERSION $old /project(horvande VERSION $new /" CMakeLists.txt
sed -i "0,/^## $old /s//## $new /" NEWS.md
git -c user.name=test -c user.email=test@invalid commit --quiet -am "Version $new"
bash tools/release.sh --out "$work/dist" >"$work/release.log" 2>&1 ||
  { tail -40 "$work/release.log"; exit 1; }

failures=0
fail() { echo "version: $*" >&2; failures=$((failures + 1)); }
dist=$work/dist
for name in "horvande_$new-1_amd64.deb" "horvande-$new-win64.zip" "horvande-$new-win64.msi" \
  "horvande-$new.tar.gz"; do
  [ -f "$dist/$name" ] || fail "no $name"
done
[ "$failures" -eq 0 ] || exit 1

# Every artifact opened: the package, the zip, the installer's files and
# tables, the source.
open=$work/open
mkdir -p "$open/deb" "$open/zip" "$open/msi" "$open/src" "$open/tables"
dpkg-deb --raw-extract "$dist/horvande_$new-1_amd64.deb" "$open/deb"
gzip -dc "$open/deb/usr/share/doc/horvande/changelog.Debian.gz" >"$open/deb/changelog"
for page in horvande horvande-convert; do
  gzip -dc "$open/deb/usr/share/man/man1/$page.1.gz" >"$open/deb/$page.1"
done
(cd "$open/zip" && unzip -q "$dist/horvande-$new-win64.zip")
(cd "$open/msi" && msiextract -C . "$dist/horvande-$new-win64.msi" >/dev/null)
(cd "$open/tables" && msiinfo export "$dist/horvande-$new-win64.msi" Property >Property.idt &&
  msiinfo suminfo "$dist/horvande-$new-win64.msi" >suminfo.txt)
tar -xzf "$dist/horvande-$new.tar.gz" -C "$open/src"

expect() {  # what, file, text it must hold
  grep -qF -- "$3" "$2" || fail "$1 does not show $new: no '$3' in ${2#"$open/"}"
}
expect "the package" "$open/deb/DEBIAN/control" "Version: $new-1"
expect "the Debian changelog" "$open/deb/changelog" "horvande ($new-1)"
expect "the AppStream release" "$open/deb/usr/share/metainfo/org.horvande.Horvande.metainfo.xml" \
  "<release version=\"$new\""
for page in horvande horvande-convert; do
  expect "the manual page of $page" "$open/deb/$page.1" "\"horvande $new\""
done
shown=$("$open/deb/usr/bin/horvande-convert" --version | head -n 1)
[ "$shown" = "horvande-convert $new" ] || fail "horvande-convert --version shows '$shown'"
expect "the installer" "$open/tables/Property.idt" "ProductVersion	$new"
expect "the installer's summary" "$open/tables/suminfo.txt" "Horvande $new"
[ -d "$open/src/horvande-$new" ] || fail "the source archive's folder is not horvande-$new"
# The Windows version resource holds its strings as UTF-16: a pattern for
# grep -P with each character followed by a zero byte.
utf16() {
  local text=$1 pattern= i character
  for ((i = 0; i < ${#text}; i++)); do
    character=${text:i:1}
    [[ $character =~ [0-9A-Za-z] ]] || character="\\$character"
    pattern+="$character\\x00"
  done
  printf '%s' "$pattern"
}
for exe in "$open"/zip/horvande-"$new"/horvande{,-convert}.exe "$open"/msi/Horvande/horvande{,-convert}.exe; do
  grep -qaP "$(utf16 "$new")" "$exe" || fail "no version $new in ${exe#"$open/"}"
done

# And the old version nowhere, as text or as UTF-16. The page tests' npm
# lock file pins other projects' versions, which may read the same. A
# version is a number of its own, never the tail of a longer one, as in a
# zone rule's M11.1.0, nor the head of one.
escaped=${old//./\\.}
found=$(grep -rlaP --exclude=package-lock.json "(?<![0-9.])$escaped(?![0-9])" "$open" || true
  grep -rlaP --exclude=package-lock.json "(?<![0-9.]\x00)$(utf16 "$old")(?![0-9]\x00)" "$open" ||
    true)
[ -z "$found" ] || fail "$old still in: $(echo "${found//"$open/"/}")"

[ "$failures" -eq 0 ] || exit 1
echo "version: $new in every artifact, $old in none"
