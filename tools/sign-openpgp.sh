#!/usr/bin/env bash
# Signs a file with OpenPGP, detached and armoured, into FILE.asc, in a
# keyring of its own that goes with the run, on every way out, with its
# agent:
#   tools/sign-openpgp.sh FILE
# The key comes from the environment, never from the command line:
#   HORVANDE_SIGN_OPENPGP_KEY              a file with the armoured secret key
#   HORVANDE_SIGN_OPENPGP_PASSPHRASE_FILE  a file holding its passphrase,
#                                          for a key that has one
# A failure is said in one line, with the reason.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 FILE" >&2; exit 2; }
file=$1
key=${HORVANDE_SIGN_OPENPGP_KEY:?no OpenPGP key (HORVANDE_SIGN_OPENPGP_KEY)}
passphrase=${HORVANDE_SIGN_OPENPGP_PASSPHRASE_FILE:-}
fail() { echo "sign-openpgp.sh: could not sign $(basename "$file"): $*" >&2; exit 1; }
[ -f "$key" ] && [ -r "$key" ] || fail "cannot read the key file $key"
if [ -n "$passphrase" ] && ! { [ -f "$passphrase" ] && [ -r "$passphrase" ]; }; then
  fail "cannot read the passphrase file $passphrase"
fi

keyring=$(mktemp -d)
cleanup() {
  gpgconf --homedir "$keyring" --kill all >/dev/null 2>&1 || true
  rm -rf "$keyring"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
gpg=(gpg --homedir "$keyring" --batch --no-tty --quiet --status-fd 3)

if ! "${gpg[@]}" --import "$key" 3>"$keyring/import.status" 2>"$keyring/import.log" ||
  ! grep -q '^\[GNUPG:\] IMPORT_OK' "$keyring/import.status"; then
  fail "$key holds no OpenPGP key: $(tail -1 "$keyring/import.log")"
fi
[ -n "$("${gpg[@]}" --list-secret-keys --with-colons 3>/dev/null | grep '^sec')" ] ||
  fail "$key holds a public key alone, no secret key to sign with"

# The passphrase from its file, never from a terminal: there is none.
sign=("${gpg[@]}" --pinentry-mode loopback)
if [ -n "$passphrase" ]; then
  sign+=(--passphrase-file "$passphrase")
else
  sign+=(--passphrase '')
fi
rm -f "$file.asc"
if ! "${sign[@]}" --armor --detach-sign --output "$file.asc" "$file" 3>"$keyring/sign.status" \
  2>"$keyring/sign.log"; then
  rm -f "$file.asc"
  if grep -q '^\[GNUPG:\] BAD_PASSPHRASE' "$keyring/sign.status" ||
    grep -qi 'bad passphrase\|no passphrase given' "$keyring/sign.log"; then
    if [ -n "$passphrase" ]; then
      fail "the passphrase in $passphrase does not open the key"
    fi
    fail "the key has a passphrase: name a file holding it in HORVANDE_SIGN_OPENPGP_PASSPHRASE_FILE"
  fi
  fail "$(grep -v '^gpg: WARNING' "$keyring/sign.log" | tail -1)"
fi
echo "signed $(basename "$file")"
