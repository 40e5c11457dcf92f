#!/usr/bin/env bash
# Remakes docs/screenshot-windows.png: horvande.exe under Wine on Xvfb after
# converting a value, its client area as Windows draws it. Builds the
# Windows program first if it is not there (tools/windows.sh builds and
# tests it).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
. tools/xvfb.sh
horvande_install g++-mingw-w64-x86-64-posix wine wine64 fonts-wine fonts-ipafont-mincho \
  xvfb xauth xdotool imagemagick librsvg2-bin icoutils python3
exe=build-windows/horvande.exe
if [ ! -x "$exe" ]; then
  horvande_windows_configure build-windows -DBUILD_TESTING=OFF
  cmake --build build-windows --parallel "$(nproc)" --target horvande
fi

horvande_wine_prefix "$PWD/build-windows/wine-prefix"
wineserver -w
stop() {
  wineserver -k 2>/dev/null || true
  horvande_xvfb_stop
}
trap stop EXIT
horvande_xvfb_start 800x500x24

TZ=JST-9 wine "$exe" &
window=$(horvande_wait_for_window Horvande 60)
# Client area: 343 x 163 at the bottom of Wine's window, inside its border.
eval "$(xdotool getwindowgeometry --shell "$window")"
border=$(((WIDTH - 343) / 2))
left=$((X + border))
top=$((Y + HEIGHT - border - 163))
# The value field: click into it, type, Enter.
xdotool mousemove $((left + 90)) $((top + 31)) click 1
xdotool type --delay 20 1000000000
xdotool key Return
# The pointer off the window, so that no hint covers it.
xdotool mousemove 790 490
sleep 1
mkdir -p docs
import -window root -crop "343x163+$left+$top" +repage docs/screenshot-windows.png
echo "wrote docs/screenshot-windows.png"
