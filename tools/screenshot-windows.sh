#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: the Windows program under Wine in a
# Wine desktop (so that Wine draws the window's frame as Windows would) on a
# virtual X display, after the README's readings are typed and Enter pressed.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z ${DISPLAY:-} ]]; then
    tools/build-windows.sh >/dev/null
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

build=build/windows-x86_64
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
/usr/lib/wine/wine64 explorer /desktop=Veldra,580x440 "$build/app/win32/VeldraCalculator.exe" &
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
import -window "$desktop" docs/screenshot-windows.png
/usr/lib/wine/wineserver64 -k || true
wait "$pid" 2>/dev/null || true
echo "docs/screenshot-windows.png"
