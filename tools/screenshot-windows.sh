#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: the Windows program under Wine in a
# Wine desktop (so that Wine draws the window's frame as Windows would) on a
# virtual X display, after the README's readings are typed and Enter pressed.
#
#   tools/screenshot-windows.sh        100 %: docs/screenshot-windows.png
#   tools/screenshot-windows.sh 192    200 %: docs/screenshot-windows-2x.png
#
# The screen's DPI is Wine's LogPixels setting, put back afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
dpi="${1:-96}"

if [[ -z ${DISPLAY:-} ]]; then
    tools/build-windows.sh >/dev/null
    screen=1024x768x24
    ((dpi <= 96)) || screen=1280x1024x24
    exec xvfb-run -a -s "-screen 0 $screen" "$0" "$@"
fi

build=build/windows-x86_64
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
output=docs/screenshot-windows.png
if ((dpi != 96)); then
    output=docs/screenshot-windows-$((dpi / 96))x.png
fi
desktop_key='HKCU\Control Panel\Desktop'
/usr/lib/wine/wine64 reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
trap '/usr/lib/wine/wine64 reg delete "$desktop_key" /v LogPixels /f >/dev/null 2>&1 || true' EXIT
/usr/lib/wine/wine64 explorer "/desktop=Veldra,$((580 * dpi / 96))x$((440 * dpi / 96))" \
    "$build/app/win32/VeldraCalculator.exe" &
pid=$!
for _ in $(seq 1 60); do
    desktop=$(xdotool search --onlyvisible --name "Veldra - Wine desktop" 2>/dev/null | head -1 || true)
    [[ -n $desktop ]] && break
    sleep 0.5
done
[[ -n ${desktop:-} ]] || { echo "no Wine desktop" >&2; exit 1; }
sleep 3
xdotool windowfocus "$desktop" 2>/dev/null || true
# 32 C, 25 %, 44 km/h, 7 days after 70 mm of rain.
for reading in 32 25 44 7; do
    xdotool type --delay 80 "$reading"
    xdotool key Tab
done
xdotool type --delay 80 70
xdotool key Return
sleep 2
mkdir -p docs
import -window "$desktop" "$output"
/usr/lib/wine/wineserver64 -k || true
wait "$pid" 2>/dev/null || true
echo "$output"
