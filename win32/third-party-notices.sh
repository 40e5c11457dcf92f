#!/usr/bin/env bash
# Writes THIRD-PARTY-NOTICES.txt for the Windows programs: what the
# toolchain links into them, each part named with the Debian package that
# holds it and that package's version, then each package's own copyright
# file, which holds the licences in full. Made at build time from the
# toolchain installed, so that it follows the toolchain.
#   third-party-notices.sh COMPILER OUTPUT
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 COMPILER OUTPUT" >&2; exit 2; }
compiler=$1 output=$2

# What a static link of the programs takes from the toolchain, and what
# each part is.
parts=(
  "libstdc++.a|the C++ standard library"
  "libgcc.a|GCC's support routines"
  "libgcc_eh.a|GCC's exception handling"
  "libssp.a|the stack protector"
  "libwinpthread.a|winpthreads, POSIX threads for Windows, which the C++ library is built on"
  "libmingw32.a|the MinGW-w64 start-up code"
  "libmingwex.a|the MinGW-w64 C library extensions"
  "crt2.o|the MinGW-w64 program entry"
)

packages=()
{
  printf '%s\r\n' "Third-party notices for horvande.exe and horvande-convert.exe" \
    "" \
    "Both programs are linked with these parts of the toolchain that built them." \
    "Each is named with the Debian package that holds it and its version. The" \
    "copyright file of each package follows, with its licences in full." \
    ""
  for part in "${parts[@]}"; do
    library=${part%%|*} what=${part#*|}
    path=$(realpath -m "$("$compiler" -print-file-name="$library")")
    package=$(dpkg-query -S "$path" | cut -d: -f1)
    version=$(dpkg-query -W -f '${Version}' "$package")
    printf '%s\r\n' "- $library: $what. Debian package $package, version $version."
    packages+=("$package")
  done
  # One copyright file for each source package: the binary packages of one
  # source share it.
  declare -A seen=()
  for package in "${packages[@]}"; do
    source=$(dpkg-query -W -f '${source:Package}' "$package")
    [ -z "${seen[$source]:-}" ] || continue
    seen[$source]=1
    printf '\r\n%s\r\n\r\n' "==== $source $(dpkg-query -W -f '${source:Version}' "$package"): /usr/share/doc/$package/copyright ===="
    sed 's/$/\r/' "/usr/share/doc/$package/copyright"
  done
} >"$output"
