#!/usr/bin/env bash
# Throwaway signing keys for the release's tests, made afresh each run:
#   throwaway-keys.sh FOLDER PUBLISHER
# FOLDER/ca.pem        a certificate authority of its own
# FOLDER/signer.p12    a code-signing certificate in PUBLISHER's name from it,
#                      with its key, under the password in FOLDER/password
# FOLDER/openpgp.key   an OpenPGP secret key without a passphrase, armoured,
# FOLDER/openpgp.pub   and its public key
# The certificates are valid from 1970 on, so that a signature dated by an
# old commit (SOURCE_DATE_EPOCH) falls within them.
set -euo pipefail
folder=$1 publisher=$2
mkdir -p "$folder"
cd "$folder"
old=(faketime '1970-01-02 00:00:00')
"${old[@]}" openssl req -x509 -newkey rsa:3072 -nodes -keyout ca.key -out ca.pem -days 40000 \
  -subj "/CN=Horvande throwaway test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  2>/dev/null
openssl req -newkey rsa:3072 -nodes -keyout signer.key -out signer.csr \
  -subj "/CN=$publisher/O=$publisher" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >signer.ext
"${old[@]}" openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial \
  -days 40000 -extfile signer.ext -out signer.pem 2>/dev/null
openssl rand -hex 24 >password
openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem \
  -passout file:password -out signer.p12
rm -f ca.key signer.key signer.csr signer.ext ca.srl

export GNUPGHOME=$folder/gnupg
mkdir -p -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' \
  --quick-gen-key "$publisher (throwaway test key) <test@horvande.invalid>" ed25519 sign 1d
gpg --batch --armor --export-secret-keys >openpgp.key
gpg --batch --armor --export >openpgp.pub
gpgconf --kill all
rm -rf "$GNUPGHOME"
