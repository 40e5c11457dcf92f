#!/usr/bin/env bash
# Builds the Debian package build-package/horvande_<version>_amd64.deb,
# validates its desktop entry and AppStream metadata and runs lintian.
#   tools/package.sh                 build and validate
#   tools/package.sh --install       then install it with apt-get, start the
#                                    installed tool under Xvfb, and read a
#                                    conversion back through AT-SPI
#   tools/package.sh --install DEB   the same with a package built
#                                    elsewhere, such as a release's
#                                    (dist/horvande_<version>-1_amd64.deb):
#                                    nothing is built, and the bytes
#                                    installed and tested are a user's
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh

install=no deb=
case ${1:-} in
  --install) install=yes deb=${2:-} ;;
  "") ;;
  *) echo "usage: $0 [--install [DEB]]" >&2; exit 2 ;;
esac
horvande_install "${HORVANDE_TEST_PACKAGES[@]}" "${HORVANDE_PACKAGE_CHECK_PACKAGES[@]}"
if [ -z "$deb" ]; then
  horvande_build build-package -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release
  (cd build-package && cpack -G DEB >/dev/null)
  deb=$(ls build-package/horvande_*_amd64.deb)
  echo "built $deb"
fi
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 2; }
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
dpkg-deb --field "$deb" Package Version Depends

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
dpkg-deb --extract "$deb" "$staging"
desktop-file-validate "$staging"/usr/share/applications/org.horvande.Horvande.desktop
appstreamcli validate --no-net "$staging"/usr/share/metainfo/org.horvande.Horvande.metainfo.xml
echo "desktop entry and AppStream metadata are valid"
# Debian's own checks: any error fails the build; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "lintian: no errors"
# Hardened as Debian's own packages: PIE, stack protector, fortified calls,
# full RELRO and immediate binding. Debian 12's flags do not ask for control
# flow protection, so it is not asked for here either.
hardening-check --nocfprotection "$staging"/usr/bin/horvande "$staging"/usr/bin/horvande-convert

[ "$install" = yes ] || exit 0

# --reinstall: the same version installed before is replaced by these bytes.
horvande_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$deb" >/dev/null
for program in horvande horvande-convert; do
  cmp -s "$staging/usr/bin/$program" "/usr/bin/$program" ||
    { echo "/usr/bin/$program is not the one in $deb" >&2; exit 1; }
done
echo "installed: $(command -v horvande)"
# The names and the answer it must read come from the shared cases, whose
# program is all headers and the layout table made from Unit1.ui: built here
# on its own, as this build has no tests.
mkdir -p build-package
python3 window/layout_from_ui.py window/Unit1.ui build-package/Unit1Layout.inc
g++ -std=c++20 -Iwindow -Itests/window -Itimerules -Ibuild-package tests/web/FormCasesJson.cpp \
  -o build-package/form_cases_json
bash tests/a11y/convert_through_atspi.sh /usr/bin/horvande build-package/form_cases_json
# And its companion for scripts, with its manual page.
[ "$(/usr/bin/horvande-convert --tz JST-9 1000000000)" = "Sun Sep 09 10:46:40 2001" ] ||
  { echo "the installed horvande-convert does not convert" >&2; exit 1; }
[ -f /usr/share/man/man1/horvande-convert.1.gz ] || { echo "no manual page" >&2; exit 1; }
# In Japanese too: the system's catalogue and the Japanese manual pages.
horvande_locales ja_JP.UTF-8
said=$(LANG=ja_JP.UTF-8 /usr/bin/horvande-convert -u 2>&1 || true)
grep -q '不明なオプション' <<<"$said" ||
  { echo "the installed horvande-convert does not speak Japanese: $said" >&2; exit 1; }
for page in horvande horvande-convert; do
  [ -f /usr/share/man/ja/man1/$page.1.gz ] || { echo "no Japanese manual page $page" >&2; exit 1; }
done
# Its completion where each shell finds it: bash-completion loads it by the
# command's name.
completions=$(bash -c '. /usr/share/bash-completion/bash_completion
  __load_completion horvande-convert && complete -p horvande-convert')
grep -q _horvande_convert <<<"$completions" ||
  { echo "bash does not find the completion of horvande-convert" >&2; exit 1; }
for file in /usr/share/zsh/vendor-completions/_horvande-convert \
  /usr/share/fish/vendor_completions.d/horvande-convert.fish; do
  [ -f "$file" ] || { echo "no $file" >&2; exit 1; }
done
echo "installed: $(command -v horvande-convert)"
