#!/usr/bin/env bash
# The Windows installer under Wine, in a prefix of its own made afresh:
#   installer.sh BUILD FOLDER VERSION
# BUILD is the Windows build (its MSI, icon and window_driver_tests.exe),
# FOLDER what the zip holds, VERSION the build's version. It installs the
# MSI quietly, checks the files, the Start-menu shortcut and the entry in
# Apps & features (name, version, publisher, icon), converts a typed value
# in the installed program, puts the next version over it (one entry
# stays), and uninstalls: nothing of it may stay behind.
set -euo pipefail
# A step that stops the script says which, rather than ending it in silence.
trap 'echo "installer: stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd) folder=$2 version=$3
msi=$build/horvande-$version-win64.msi
. "$here/../../tools/setup.sh"
publisher=$(horvande_cached "$build" HORVANDE_PUBLISHER)

horvande_wine_prefix "$build/wine-installer-prefix" --fresh

failures=0
fail() { echo "installer: $*" >&2; failures=$((failures + 1)); }
drive=$WINEPREFIX/drive_c
installed=$drive/Program\ Files/Horvande
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The entries of Apps & features named Horvande, as "name|version|publisher".
entries() {
  wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY/ { if (name == "Horvande") print name "|" shown "|" publisher
              name = ""; shown = ""; publisher = "" }
    $1 == "DisplayName" { name = $3 }
    $1 == "DisplayVersion" { shown = $3 }
    $1 == "Publisher" { publisher = substr($0, index($0, "REG_SZ") + 10) }
    END { if (name == "Horvande") print name "|" shown "|" publisher }'
}
shortcuts() { find "$drive" -iname 'Horvande.lnk' 2>/dev/null; }
msiexec() { wine msiexec "$@" /qn && wineserver -w; }

# Installed: the files, the shortcut, the entry.
msiexec /i "$msi" || fail "msiexec /i failed"
for file in horvande.exe horvande-convert.exe LICENSE.txt THIRD-PARTY-NOTICES.txt README.txt; do
  cmp -s "$folder/$file" "$installed/$file" || fail "$file is not installed as built"
done
[ -n "$(shortcuts)" ] || fail "no Start-menu shortcut"
[ "$(entries)" = "Horvande|$version|$publisher" ] ||
  fail "Apps & features shows '$(entries)'"
# Its icon: the program's own, which Windows Installer keeps for the entry.
# (A query Wine fails is the check's failure below, not the script's end.)
icon=$({ wine reg query 'HKCR\Installer\Products' /s 2>/dev/null || true; } | tr -d '\r' |
  sed -n 's/^ *ProductIcon *REG_SZ *//p' | head -1)
icon_file=$drive/$(sed 's/^[Cc]:\\//; s/\\/\//g' <<<"$icon")
cmp -s "$build/win32/horvande.ico" "$icon_file" || fail "the entry's icon is not the program's: '$icon'"

# The installed program starts and converts what is typed.
HORVANDE_EXE='C:\Program Files\Horvande\horvande.exe' \
  bash "$here/with_wine_display.sh" wine "$build/tests/win32/window_driver_tests.exe" \
  --gtest_filter=Window.EnterConvertsWhatIsTyped >"$build/installer-run.log" 2>&1 ||
  { cat "$build/installer-run.log"; fail "the installed program did not convert"; }

# The next version over it: one entry, of the new version.
IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
bash "$here/../../tools/msi.sh" "$build" "$folder" "$build/horvande-$next-win64.msi" "$next" \
  >/dev/null
msiexec /i "$build/horvande-$next-win64.msi" || fail "msiexec /i of $next failed"
[ "$(entries)" = "Horvande|$next|$publisher" ] ||
  fail "after the upgrade Apps & features shows '$(entries)'"
[ "$(shortcuts | wc -l)" -eq 1 ] || fail "after the upgrade: $(shortcuts | wc -l) shortcuts"

# Uninstalled: nothing left.
msiexec /x "$build/horvande-$next-win64.msi" || fail "msiexec /x failed"
[ ! -e "$installed" ] || fail "left behind: $(find "$installed")"
[ -z "$(shortcuts)" ] || fail "shortcut left behind: $(shortcuts)"
[ -z "$(entries)" ] || fail "entry left behind: $(entries)"
! wine reg query 'HKLM\Software\Horvande' >/dev/null 2>&1 || fail "HKLM\\Software\\Horvande left behind"
rm -f "$build/horvande-$next-win64.msi"

wineserver -k 2>/dev/null || true
[ "$failures" -eq 0 ] || exit 1
echo "installer: install, run, upgrade to $next and uninstall under $(wine --version)"
