#!/usr/bin/env bash
# Signs Windows programs and installers with Authenticode (osslsigncode), in
# place, when a certificate is given; does nothing otherwise.
#   tools/sign.sh BUILD DESCRIPTION FILE...
# BUILD is the Windows build, whose CMakeCache.txt names the publisher, whom
# the certificate must name, and the project's address.
# The certificate comes from the environment, never from the command line:
#   HORVANDE_SIGN_PKCS12         a PKCS#12 file with the key and certificate
#   HORVANDE_SIGN_PASSWORD_FILE  a file holding its password
#   HORVANDE_SIGN_TIMESTAMP_URL  optional: a time-stamping authority
# Each signature names DESCRIPTION and the project's address. With
# SOURCE_DATE_EPOCH set, that is the signing time, so a signed release is as
# reproducible as an unsigned one.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 BUILD DESCRIPTION FILE..." >&2; exit 2; }
build=$1 description=$2
shift 2
[ -n "${HORVANDE_SIGN_PKCS12:-}" ] || exit 0
: "${HORVANDE_SIGN_PASSWORD_FILE:?HORVANDE_SIGN_PKCS12 needs HORVANDE_SIGN_PASSWORD_FILE}"
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tools/setup.sh"
publisher=$(horvande_cached "$build" HORVANDE_PUBLISHER)
address=$(horvande_cached "$build" HORVANDE_HOMEPAGE)

fail() { echo "sign.sh: $*" >&2; exit 1; }
p12=$HORVANDE_SIGN_PKCS12 password=$HORVANDE_SIGN_PASSWORD_FILE
[ -f "$p12" ] && [ -r "$p12" ] || fail "cannot read the certificate $p12 (HORVANDE_SIGN_PKCS12)"
[ -f "$password" ] && [ -r "$password" ] ||
  fail "cannot read the password file $password (HORVANDE_SIGN_PASSWORD_FILE)"

# The certificate as osslsigncode reads it: OpenSSL 3 opens the older
# PKCS#12 encryption (RC2, 3DES) only with -legacy, which osslsigncode
# itself accepts.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
certificate() {
  openssl pkcs12 "$@" -in "$p12" -passin "file:$password" -nokeys -clcerts 2>"$errors"
}
if ! pem=$(certificate) && ! pem=$(certificate -legacy); then
  if grep -qi 'invalid password\|mac verify' "$errors"; then
    fail "the password in $password does not open the certificate $p12"
  fi
  fail "$p12 is no PKCS#12 file with a certificate: $(grep -v '^[0-9A-F]*:error:' "$errors" |
    head -1)"
fi

# The certificate is the publisher's: its subject's name is the one every
# file of the release names.
name=$(openssl x509 -noout -subject -nameopt multiline <<<"$pem" 2>/dev/null |
  sed -n 's/^ *commonName *= //p')
[ "$name" = "$publisher" ] ||
  fail "the certificate is in the name of \"${name:-nobody}\", not of the publisher, \"$publisher\""

options=(-pkcs12 "$HORVANDE_SIGN_PKCS12" -readpass "$HORVANDE_SIGN_PASSWORD_FILE"
  -h sha256 -n "$description" -i "$address")
[ -z "${HORVANDE_SIGN_TIMESTAMP_URL:-}" ] || options+=(-ts "$HORVANDE_SIGN_TIMESTAMP_URL")
[ -z "${SOURCE_DATE_EPOCH:-}" ] || options+=(-time "$SOURCE_DATE_EPOCH")
for file in "$@"; do
  # Signed beside the file, then put in its place (osslsigncode writes only
  # a new file).
  folder=$(mktemp -d "$(dirname "$file")/.signing.XXXXXX")
  signed=$folder/signed
  if ! osslsigncode sign "${options[@]}" -in "$file" -out "$signed" >/dev/null; then
    rm -rf "$folder"
    echo "sign.sh: could not sign $file" >&2
    exit 1
  fi
  chmod --reference="$file" "$signed"
  touch --reference="$file" "$signed"
  mv "$signed" "$file"
  rmdir "$folder"
  echo "signed $(basename "$file")"
done
