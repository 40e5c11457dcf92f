#!/usr/bin/env bash
# Builds a release from the committed HEAD, in a clean clone of it, into
# dist/:
#   horvande_<version>-1_amd64.deb   the Debian package (lintian-checked)
#   horvande-<version>-win64.zip     the portable Windows programs
#   horvande-<version>-win64.msi     the Windows installer
#   horvande-<version>.html          the page, for any browser
#   horvande-<version>.tar.gz        the source (git archive)
#   SHA256SUMS                       over all of them
#   SHA256SUMS.asc                   its OpenPGP signature, given a key
# Given a certificate, the Windows programs and the installer are signed
# with Authenticode (tools/sign.sh): the programs before they are packed,
# the installer after. The keys come from the environment:
#   HORVANDE_SIGN_PKCS12, HORVANDE_SIGN_PASSWORD_FILE and, optionally,
#   HORVANDE_SIGN_TIMESTAMP_URL       Authenticode (see tools/sign.sh)
#   HORVANDE_SIGN_OPENPGP_KEY         a file with an armoured OpenPGP secret
#                                     key (see tools/sign-openpgp.sh)
#   HORVANDE_SIGN_OPENPGP_PASSPHRASE_FILE  a file with its passphrase, if it
#                                     has one
# Every time stamp in them is the commit's (or SOURCE_DATE_EPOCH), and nothing
# of the machine (folder, user, host, locale, time zone, umask) reaches
# them: the same commit gives the same bytes wherever it is built.
#   tools/release.sh [--work DIR] [--out DIR]
# --work: where the clone and its builds go (default: a new temporary
# folder, removed afterwards); a folder named here is kept, the clone in
# DIR/horvande with its builds (DIR/horvande/build-windows …), to compare a
# signed download with. --out: where the artifacts go (default dist/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. tools/setup.sh

work= out=$root/dist
while [ $# -gt 0 ]; do
  case $1 in
    --work) work=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: $0 [--work DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done

# What is released is what is committed: nothing else may be lying about.
changes=$(git status --porcelain)
if [ -n "$changes" ]; then
  echo "release.sh: the work tree has uncommitted changes; commit or stash them first:" >&2
  echo "$changes" >&2
  exit 1
fi

horvande_install git "${HORVANDE_TEST_PACKAGES[@]}" "${HORVANDE_PACKAGE_CHECK_PACKAGES[@]}" \
  osslsigncode gnupg

commit=$(git rev-parse HEAD)
# The commit's time, unless the caller names one: a rebuild from the source
# archive (a new repository, with a commit of its own) gives the original
# commit's time, which its files carry.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct "$commit")}
export SOURCE_DATE_EPOCH
# The builds' own surroundings, whatever the caller's.
export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8
umask 022

if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work" "$out"
work=$(cd "$work" && pwd) out=$(cd "$out" && pwd)
source=$work/horvande
rm -rf "$source"
# The time the builds carry, kept beside them: a signed download is
# compared with a kept build's installer remade at that time.
echo "$SOURCE_DATE_EPOCH" >"$work/SOURCE_DATE_EPOCH"
git clone --quiet --no-local "$root" "$source"
git -C "$source" checkout --quiet --detach "$commit"
version=$(horvande_project_version "$source")
echo "Release $version of $commit, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T') UTC"

# Each artifact by the script that makes it, in the clone: the package with
# lintian, the Windows programs with their import check.
(cd "$source" && bash tools/package.sh)
(cd "$source" && bash tools/windows.sh --skip-tests --no-pack)
if [ -n "${HORVANDE_SIGN_PKCS12:-}" ]; then
  (cd "$source" && bash tools/sign.sh build-windows Horvande build-windows/horvande.exe &&
    bash tools/sign.sh build-windows horvande-convert build-windows/horvande-convert.exe)
else
  echo "release.sh: no certificate (HORVANDE_SIGN_PKCS12): the Windows programs and installer are unsigned"
fi
(cd "$source" && bash tools/windows-pack.sh build-windows)
(cd "$source" && bash tools/sign.sh build-windows "Horvande installer" \
  "build-windows/horvande-$version-win64.msi")
(cd "$source" && bash tools/web.sh --skip-tests)

rm -f "$out"/horvande[-_]"$version"* "$out/SHA256SUMS" "$out/SHA256SUMS.asc"
cp "$source/build-package/horvande_${version}-1_amd64.deb" \
  "$source/build-windows/horvande-$version-win64.zip" \
  "$source/build-windows/horvande-$version-win64.msi" "$out/"
cp "$source/build-web/horvande.html" "$out/horvande-$version.html"
git -C "$source" archive --format=tar.gz --prefix="horvande-$version/" \
  -o "$out/horvande-$version.tar.gz" "$commit"
(cd "$out" && sha256sum "horvande_${version}-1_amd64.deb" "horvande-$version-win64.zip" \
  "horvande-$version-win64.msi" "horvande-$version.html" "horvande-$version.tar.gz" >SHA256SUMS)
# The checksums signed (tools/sign-openpgp.sh: a keyring of its own that goes
# with the run, whatever happens).
if [ -n "${HORVANDE_SIGN_OPENPGP_KEY:-}" ]; then
  # Dated now: a key newer than the commit still signs a rebuild of it.
  bash "$source/tools/sign-openpgp.sh" "$out/SHA256SUMS"
else
  echo "release.sh: no OpenPGP key (HORVANDE_SIGN_OPENPGP_KEY): SHA256SUMS is unsigned"
fi
echo "Release $version in $out:"
cat "$out/SHA256SUMS"
