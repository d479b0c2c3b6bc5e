#!/usr/bin/env bash
# Runs the real Windows program under Wine on a virtual X display, as a
# user would: types readings, presses Enter and checks in a screenshot that
# the rating area is drawn in the Orange class's pure red; then brings up
# the warning box and the error box, finds each by its title, dismisses it,
# and closes the program with Alt+C, which must end it with exit code 0.
#
#   tools/lib/e2e-windows.sh PROGRAM.exe [SCREENSHOT.png]
#
# With VELDRA_E2E_DPI=192 the screen has 192 dots per inch (Wine's
# LogPixels, put back afterwards) and the window is drawn at 200 %.
set -euo pipefail
cd "$(dirname "$0")/../.."
dpi="${VELDRA_E2E_DPI:-96}"

if [[ -z ${DISPLAY:-} || ${1:-} == --inside ]]; then
    [[ ${1:-} == --inside ]] && shift
    if [[ -z ${DISPLAY:-} ]]; then
        screen=800x600x24
        ((dpi <= 96)) || screen=1280x1024x24
        exec xvfb-run -a -s "-screen 0 $screen" "$0" --inside "$@"
    fi
fi
# A length of the window's layout (at 96 dpi) on this screen.
px() { echo $(($1 * dpi / 96)); }

program="$1"
shot="${2:-$(mktemp --suffix=.png)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

prefix_of() { echo "$PWD/$(dirname "$(dirname "$(dirname "$1")")")/wineprefix"; }
# The prefix of the program's own build: 32-bit and 64-bit ones differ.
WINEPREFIX="$(prefix_of "$program")"
export WINEPREFIX WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if file "$program" | grep -q "PE32+"; then
    wine=(/usr/lib/wine/wine64)
    export WINEARCH=win64
else
    wine=(tools/lib/wine32)
    export WINEARCH=win32
fi

# Dismisses a message box with a click on its one button, centred at its
# foot (no window manager here to give it the keyboard).
press_ok() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT - $(px 18)))" click 1
    for _ in $(seq 1 60); do
        xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
        xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 || return 0
        sleep 0.5
    done
    fail "the box '$2' did not close"
}

fail() {
    echo "e2e: $*" >&2
    exit 1
}

# Waits for a top-level window whose title matches, and prints its id.
window_titled() {
    local id
    for _ in $(seq 1 "${2:-480}"); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return
        fi
        sleep 0.5
    done
    fail "no window titled '$1'"
}

# The suites leave this prefix's server behind, and under the emulator it
# now and then dies with them: start from a fresh server, and where the
# program still shows no window, once more from another.
/usr/lib/wine/wineserver64 -k 2>/dev/null || true
if ((dpi != 96)); then
    desktop_key='HKCU\Control Panel\Desktop'
    "${wine[@]}" reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    trap '"${wine[@]}" reg delete "$desktop_key" /v LogPixels /f >/dev/null 2>&1 || true
          rm -rf "$work"' EXIT
fi
"${wine[@]}" "$program" &
pid=$!
if ! form=$(window_titled "^Veldra Calculator V2\.0 " 240); then
    echo "e2e: starting the program once more, on a new Wine server" >&2
    kill "$pid" 2>/dev/null || true
    /usr/lib/wine/wineserver64 -k 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    "${wine[@]}" "$program" &
    pid=$!
    form=$(window_titled "^Veldra Calculator V2\.0 ")
fi
sleep 1
xdotool windowfocus --sync "$form" 2>/dev/null || true
# Edit1 has the focus with its text selected.
xdotool type --delay 80 "30"
xdotool key Tab
xdotool type --delay 80 "20"
xdotool key Tab
xdotool type --delay 80 "20"
xdotool key Return
sleep 2

# The rating area (Bevel1: 289,33 232x32 in the client area at 96 dpi)
# must show the Orange rating, "70" and "Orange", in pure red.
eval "$(xdotool getwindowgeometry --shell "$form")"
fx=$X
fy=$Y
# Pixels of one colour in the rating area of the last screenshot.
pixels_of() {
    convert "$shot" -crop "$(px 232)x$(px 32)+$((fx + $(px 289)))+$((fy + $(px 33)))" +repage \
        -fill black +opaque "$1" -fill white -opaque "$1" \
        -format "%[fx:round(mean*w*h)]" info:
}
import -window root "$shot"
red=$(pixels_of "rgb(255,0,0)")
echo "e2e: $red pure red pixels in the rating area"
((red > 100 * dpi * dpi / 9216)) || fail "the rating area is not drawn in pure red ($shot)"

# 71 in the temperature: the warning box, closed with a click.
xdotool key shift+Tab shift+Tab
xdotool type --delay 80 "71"
xdotool key Return
box=$(window_titled "^Warning$")
echo "e2e: warning box shown"
press_ok "$box" "^Warning$"

# The box gave the focus back to the temperature: typing on, with no click,
# rates 10 C as Yellow, drawn in pure yellow where the red was.
sleep 1
xdotool key End BackSpace BackSpace
xdotool type --delay 80 "10"
xdotool key Return
sleep 2
import -window root "$shot"
yellow=$(pixels_of "rgb(255,255,0)")
echo "e2e: $yellow pure yellow pixels in the rating area after the warning"
((yellow > 100 * dpi * dpi / 9216)) || fail "typing after the warning box changed nothing ($shot)"

# An emptied temperature: the standard error box, titled with the
# application title; the window carries on.
# The focus is back in the temperature, its text selected by the click.
xdotool mousemove "$((fx + $(px 180)))" "$((fy + $(px 42)))" click --repeat 2 1
xdotool key End BackSpace BackSpace
xdotool key Return
box=$(window_titled "^Veldra Calculator$")
echo "e2e: error box shown"
press_ok "$box" "^Veldra Calculator$"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the error box"

# A click into the humidity gives the window the keyboard again.
xdotool mousemove "$((fx + $(px 180)))" "$((fy + $(px 74)))" click 1
sleep 1
xdotool key alt+c
for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "Alt+C did not close the program"
status=0
wait "$pid" || status=$?
((status == 0)) || fail "exit code $status"
echo "e2e: $program passed at $dpi dpi"
