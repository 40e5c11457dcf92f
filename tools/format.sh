#!/usr/bin/env bash
# clang-format with the committed .clang-format over the C++ of every
# project folder and the tests:
#   tools/format.sh          rewrites what is not formatted
#   tools/format.sh --check  changes nothing; names each file that is not
#                            formatted and exits 1 (CI)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
horvande_install clang-format git

mode=(-i)
case ${1:-} in
  --check) mode=(--dry-run -Werror) ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
mapfile -t sources < <(git ls-files -- "${HORVANDE_SOURCE_FOLDERS[@]/%//*.cpp}" \
  "${HORVANDE_SOURCE_FOLDERS[@]/%//*.h}" 'tests/*.cpp' 'tests/*.h')
[ "${#sources[@]}" -gt 0 ] || { echo "no sources found" >&2; exit 1; }
if clang-format "${mode[@]}" "${sources[@]}"; then
  [ "${mode[0]}" = -i ] || echo "clang-format: ${#sources[@]} files, all formatted"
else
  echo "not formatted as .clang-format says: run tools/format.sh" >&2
  exit 1
fi
