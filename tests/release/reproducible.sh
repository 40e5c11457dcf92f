#!/usr/bin/env bash
# A release is the same, bit for bit, wherever it is built: HEAD built
# twice, in folders of different names and lengths, with another umask,
# time zone and locale, and (as root, where unshare can give it one) another
# host name. The two SHA256SUMS must match; where they do not, diffoscope
# shows where the artifacts differ. Then the release rebuilt from its own
# source archive, as the README tells a user to: the package, the zip and
# the installer must come out the same again.
#
# Both builds start from a fresh clone. The first compiles through the
# compiler cache, as every build here does; the second with the cache off
# (CCACHE_DISABLE=1), every object compiled anew, so that an object the
# cache kept from elsewhere cannot hide a difference. The rebuild from the
# archive uses the cache again.
#
# The first build's release is kept in build-release/ (horvande_<version>-1_amd64.deb
# and the rest), for the package test to install (tools/package.sh
# --install build-release/horvande_<version>-1_amd64.deb).
#
# The second build is signed, with throwaway keys made for the run
# (throwaway-keys.sh), as a release is: its programs and installer must
# verify against the throwaway CA, its SHA256SUMS.asc against the OpenPGP
# key, and with the signatures removed (osslsigncode remove-signature) the
# programs must be the unsigned build's bytes and the installer its tables
# and streams (msidump: a compound file moves its sectors when a stream is
# removed). Neither key nor password may show in a log, a build folder or the
# release. Last, the signed installer is installed, run, upgraded and
# removed under Wine (tests/win32/installer.sh), where a Windows build with
# its tests stands beside (tools/windows.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/setup.sh"
horvande_install diffoscope-minimal util-linux osslsigncode gnupg msitools faketime unzip
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
keys=$base/keys
bash "$root/tests/release/throwaway-keys.sh" "$keys" "$(horvande_publisher "$root")"

first=$base/out-first second=$base/out-second
(umask 077 && TZ=Asia/Tokyo LANG=C bash "$root/tools/release.sh" \
  --work "$base/w1" --out "$first") >"$base/first.log" 2>&1 ||
  { tail -40 "$base/first.log"; exit 1; }
second_build=(bash "$root/tools/release.sh"
  --work "$base/a-second-build-in-a-folder-with-a-much-longer-name/w" --out "$second")
if [ "$(id -u)" -eq 0 ] && unshare --uts true 2>/dev/null; then
  second_build=(unshare --uts sh -c 'hostname another-builder && exec "$@"' sh "${second_build[@]}")
fi
(umask 002 && TZ=America/New_York LANG=ja_JP.UTF-8 CCACHE_DISABLE=1 \
  HORVANDE_SIGN_PKCS12=$keys/signer.p12 \
  HORVANDE_SIGN_PASSWORD_FILE=$keys/password HORVANDE_SIGN_OPENPGP_KEY=$keys/openpgp.key \
  "${second_build[@]}") \
  >"$base/second.log" 2>&1 || { tail -40 "$base/second.log"; exit 1; }

# A signed file, checked against the throwaway CA and with its signature
# removed into UNSIGNED.
unsigned_copy() {
  local signed=$1 unsigned=$2
  osslsigncode verify -CAfile "$keys/ca.pem" -in "$signed" >"$base/verify.log" 2>&1 ||
    { cat "$base/verify.log" >&2; echo "reproducible: $signed: no valid signature" >&2; return 1; }
  grep -q "URL description: https://" "$base/verify.log" ||
    { echo "reproducible: $signed: its signature names no address" >&2; return 1; }
  osslsigncode remove-signature -in "$signed" -out "$unsigned" >/dev/null
}

# An installer's tables and streams, as msidump writes them.
msi_tables() {
  rm -rf "$2" && mkdir -p "$2" && (cd "$2" && msidump -t -s "$1" >/dev/null)
}

# Whether the signed release's NAME is the unsigned one's, signatures aside.
same_signed() {
  local unsigned=$1/$2 signed=$3/$2 work=$base/compare/$2
  rm -rf "$work" && mkdir -p "$work"
  case $2 in
    *.msi)
      # It holds the signed programs, so it is compared with what the
      # unsigned build's msi.sh makes of those: the same tables and streams
      # once its own signature is removed. The programs themselves are the
      # zip's, compared below.
      unsigned_copy "$signed" "$work/stripped.msi" || return 1
      mkdir -p "$work/programs"
      unzip -q -j "$3/${2%.msi}.zip" -d "$work/programs"
      SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct HEAD) \
        bash "$root/tools/msi.sh" "$base/w1/horvande/build-windows" "$work/programs" \
        "$work/remade.msi" >/dev/null
      msi_tables "$work/remade.msi" "$work/remade" && msi_tables "$work/stripped.msi" "$work/signed"
      diff -r "$work/remade" "$work/signed" >&2 ;;
    *.zip)
      (cd "$work" && mkdir u s && unzip -q "$unsigned" -d u && unzip -q "$signed" -d s)
      local file status=0
      while read -r file; do
        if [[ $file == *.exe ]]; then
          rm -f "$work/stripped.exe"
          unsigned_copy "$work/s/$file" "$work/stripped.exe" || { status=1; continue; }
          cmp "$work/u/$file" "$work/stripped.exe" >&2 || status=1
        else
          cmp "$work/u/$file" "$work/s/$file" >&2 || status=1
        fi
      done < <(cd "$work/u" && find . -type f | sort)
      return "$status" ;;
    *) return 1 ;;
  esac
}

# Where two releases differ, and how. SIGNED: the second is signed.
differences() {
  local name status=0 signed=${3:-}
  while read -r _ name; do
    [ -f "$2/$name" ] || [[ $name != *.tar.gz ]] || continue  # the archive rebuilt from
    if [ ! -f "$2/$name" ]; then
      status=1
      echo "reproducible: $name was not built the second time" >&2
    elif [ -n "$signed" ] && [[ $name == *.zip || $name == *.msi ]]; then
      same_signed "$1" "$name" "$2" ||
        { status=1; echo "reproducible: the signed $name is not the unsigned one" >&2; }
    elif ! cmp -s "$1/$name" "$2/$name"; then
      status=1
      echo "reproducible: $name differs:" >&2
      diffoscope --text - --max-report-size 200000 "$1/$name" "$2/$name" >&2 || true
    fi
  done <"$1/SHA256SUMS"
  return "$status"
}
status=0
differences "$first" "$second" signed || status=1

# The README's own steps for checking a signed download against a rebuild,
# run as they stand: the signed release against the first build, kept in
# its work folder.
check=$base/readme-check
mkdir -p "$check"
cp "$second"/horvande-*-win64.zip "$second"/horvande-*-win64.msi "$check/"
awk '/<!-- signed-against-rebuild/ { armed = 1; next }
  armed && /^```sh$/ { inside = 1; next }
  inside && /^```$/ { exit }
  inside { print }' "$root/README.md" >"$base/readme-check.sh"
if ! grep -q msidump "$base/readme-check.sh"; then
  echo "reproducible: no signed-against-rebuild block in README.md" >&2; status=1
elif ! (cd "$check" && REBUILD=$base/w1 bash -e -u -o pipefail "$base/readme-check.sh") \
  >"$base/readme-check.log" 2>&1 || ! grep -q "is your rebuild" "$base/readme-check.log"; then
  cat "$base/readme-check.log" >&2
  echo "reproducible: the README's check of a signed download fails as written" >&2; status=1
fi
GNUPGHOME=$(mktemp -d "$base/gnupg.XXXXXX") && export GNUPGHOME
gpg --batch --quiet --import "$keys/openpgp.pub"
gpg --batch --verify "$second/SHA256SUMS.asc" "$second/SHA256SUMS" 2>"$base/gpg.log" ||
  { cat "$base/gpg.log" >&2; echo "reproducible: SHA256SUMS.asc does not verify" >&2; status=1; }
gpgconf --kill all 2>/dev/null || true
[ ! -e "$first/SHA256SUMS.asc" ] || { echo "reproducible: an unsigned release has SHA256SUMS.asc" >&2; status=1; }
# The secrets nowhere: not the password, not the private key.
password=$(cat "$keys/password")
private=$(openssl pkcs12 -in "$keys/signer.p12" -passin "file:$keys/password" -nocerts -nodes 2>/dev/null |
  openssl pkey -outform DER 2>/dev/null | base64 -w0 | cut -c200-260)
for secret in "$password" "$private"; do
  leaks=$(grep -rlaF -e "$secret" "$base"/*.log "$second" "$base/a-second-build-in-a-folder-with-a-much-longer-name" 2>/dev/null || true)
  [ -z "$leaks" ] || { echo "reproducible: a secret shows in: $leaks" >&2; status=1; }
done
grep -q "release.sh: no certificate" "$base/first.log" ||
  { echo "reproducible: the unsigned release did not say it is unsigned" >&2; status=1; }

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

# The signed installer in use, where a tested Windows build stands beside.
windows=$root/build-windows
if [ -x "$windows/tests/win32/window_driver_tests.exe" ]; then
  stand_in=$base/signed-build
  mkdir -p "$stand_in/zip"
  ln -s "$windows/CMakeCache.txt" "$windows/tests" "$windows/win32" "$stand_in/"
  cp "$second/horvande-$version-win64.msi" "$stand_in/"
  unzip -q "$second/horvande-$version-win64.zip" -d "$stand_in/zip"
  bash "$root/tests/win32/installer.sh" "$stand_in" "$stand_in/zip/horvande-$version" "$version" ||
    { echo "reproducible: the signed installer failed under Wine" >&2; status=1; }
elif [ -n "${CI:-}" ]; then
  echo "reproducible: no tested Windows build beside (tools/windows.sh): in CI this is the installer's only test" >&2
  status=1
else
  echo "reproducible: no tested Windows build beside: the signed installer is not run under Wine"
fi

if [ "$status" -eq 0 ]; then
  rm -rf "$root/build-release" && cp -r "$first" "$root/build-release"
  echo "reproducible: two builds and a rebuild from the source archive, the same bytes"
  echo "(the second signed, the same once its signatures are removed):"
  cat "$first/SHA256SUMS"
  echo "signed:"
  cat "$second/SHA256SUMS"
fi
exit "$status"
