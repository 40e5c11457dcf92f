#!/usr/bin/env bash
# The signing steps as a release manager meets them when something is
# wrong: each failure said in one line with its own reason, nothing signed,
# and nothing left behind (no keyring in the temporary folder, no agent
# running); and what should sign, signed: a PKCS#12 file in the older
# encryption osslsigncode takes, an OpenPGP key with its passphrase in a file.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/setup.sh"
horvande_install osslsigncode gnupg faketime openssl procps
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
keys=$base/keys
publisher=$(horvande_publisher "$root")
bash "$root/tests/release/throwaway-keys.sh" "$keys" "$publisher"
cd "$keys"

# Keys of other kinds: the same certificate in the legacy encryption, one in
# another name, an OpenPGP key with a passphrase.
openssl pkcs12 -in signer.p12 -passin file:password -nodes -out whole.pem 2>/dev/null
openssl pkcs12 -export -legacy -in whole.pem -passout file:password -out legacy.p12
openssl req -x509 -newkey rsa:2048 -nodes -keyout other.key -out other.pem -days 2 \
  -subj "/CN=Someone Else" 2>/dev/null
openssl pkcs12 -export -inkey other.key -in other.pem -passout file:password -out other.p12
echo 'not the password' >wrong-password
export GNUPGHOME=$base/gnupg
mkdir -m 700 "$GNUPGHOME"
echo 'a long passphrase' >passphrase
gpg --batch --quiet --pinentry-mode loopback --passphrase-file passphrase \
  --quick-gen-key "Horvande test <test@horvande.invalid>" ed25519 sign 1d
gpg --batch --pinentry-mode loopback --passphrase-file passphrase --armor \
  --export-secret-keys >protected.key
gpg --batch --armor --export >protected.pub
gpgconf --kill all
unset GNUPGHOME

build=$base/build
mkdir -p "$build"
printf 'HORVANDE_PUBLISHER:INTERNAL=%s\nHORVANDE_HOMEPAGE:INTERNAL=https://horvande.invalid/\n' "$publisher" \
  >"$build/CMakeCache.txt"
printf 'Write-Output "Horvande"\r\n' >"$base/program.ps1"

# What a run of COMMAND... leaves: its exit status, its one line of error,
# and whatever it left in a temporary folder of its own.
run() {
  local tmp=$base/tmp
  rm -rf "$tmp" && mkdir -p "$tmp"
  status=0
  TMPDIR=$tmp "$@" >"$base/out" 2>"$base/err" || status=$?
  left=$(ls -A "$tmp")
  agents=$(pgrep -f "gpg-agent.*$tmp" -r R,S,D 2>/dev/null || true)
}

# Authenticode: each way the certificate can be wrong, by its reason.
sign=(bash "$root/tools/sign.sh" "$build" Horvande "$base/program.ps1")
while IFS='|' read -r p12 password expected; do
  cp "$base/program.ps1" "$base/program.before"
  run env HORVANDE_SIGN_PKCS12="$p12" HORVANDE_SIGN_PASSWORD_FILE="$password" "${sign[@]}"
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$base/err")" -ne 1 ] || ! grep -qF "$expected" "$base/err"; then
    fail "sign.sh with $p12 and $password: status $status, said: $(cat "$base/err")"
  fi
  cmp -s "$base/program.ps1" "$base/program.before" || fail "sign.sh with $p12 changed the file"
  [ -z "$left" ] || fail "sign.sh with $p12 left $left"
done <<EOF_CASES
$keys/signer.p12|$keys/wrong-password|the password in $keys/wrong-password does not open the certificate
$keys/missing.p12|$keys/password|cannot read the certificate $keys/missing.p12
$keys/signer.p12|$keys/missing|cannot read the password file $keys/missing
$keys/ca.pem|$keys/password|is no PKCS#12 file with a certificate
$keys/other.p12|$keys/password|the certificate is in the name of "Someone Else", not of the publisher, "$publisher"
EOF_CASES
for p12 in signer.p12 legacy.p12; do
  cp "$base/program.before" "$base/program.ps1"
  run env HORVANDE_SIGN_PKCS12="$keys/$p12" HORVANDE_SIGN_PASSWORD_FILE="$keys/password" "${sign[@]}"
  [ "$status" -eq 0 ] || fail "sign.sh with $p12: $(cat "$base/err")"
  osslsigncode verify -CAfile "$keys/ca.pem" -in "$base/program.ps1" >/dev/null 2>&1 ||
    fail "sign.sh with $p12: no valid signature"
done

# OpenPGP: a key with a passphrase, with and without its file.
echo "sums" >"$base/SHA256SUMS"
openpgp=(bash "$root/tools/sign-openpgp.sh" "$base/SHA256SUMS")
while IFS='|' read -r key passphrase expected; do
  rm -f "$base/SHA256SUMS.asc"
  run env HORVANDE_SIGN_OPENPGP_KEY="$key" HORVANDE_SIGN_OPENPGP_PASSPHRASE_FILE="$passphrase" \
    "${openpgp[@]}"
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$base/err")" -ne 1 ] || ! grep -qF "$expected" "$base/err"; then
    fail "sign-openpgp.sh with $key, ${passphrase:-no passphrase}: status $status, said: $(cat "$base/err")"
  fi
  [ ! -e "$base/SHA256SUMS.asc" ] || fail "sign-openpgp.sh with $key left a signature"
  [ -z "$left" ] || fail "sign-openpgp.sh with $key left $left"
  [ -z "$agents" ] || fail "sign-openpgp.sh with $key left an agent running"
done <<EOF_CASES
$keys/protected.key||the key has a passphrase: name a file holding it in HORVANDE_SIGN_OPENPGP_PASSPHRASE_FILE
$keys/protected.key|$keys/wrong-password|the passphrase in $keys/wrong-password does not open the key
$keys/protected.pub||holds a public key alone
$keys/password||holds no OpenPGP key
$keys/missing.key||cannot read the key file
EOF_CASES
for pair in "openpgp.key|" "protected.key|$keys/passphrase"; do
  key=${pair%%|*} passphrase=${pair#*|}
  run env HORVANDE_SIGN_OPENPGP_KEY="$keys/$key" HORVANDE_SIGN_OPENPGP_PASSPHRASE_FILE="$passphrase" \
    "${openpgp[@]}"
  [ "$status" -eq 0 ] || fail "sign-openpgp.sh with $key: $(cat "$base/err")"
  [ -z "$left" ] && [ -z "$agents" ] || fail "sign-openpgp.sh with $key left $left $agents"
  pub=${key%.key}.pub
  GNUPGHOME=$(mktemp -d "$base/verify.XXXXXX") sh -c \
    'gpg --batch --quiet --import "$1" && gpg --batch --verify "$2.asc" "$2"; s=$?; gpgconf --kill all; exit $s' \
    sh "$keys/$pub" "$base/SHA256SUMS" 2>/dev/null || fail "sign-openpgp.sh with $key: no valid signature"
done

[ "$failures" -eq 0 ] && echo "signing: every failure named, nothing left behind"
exit "$((failures > 0))"
