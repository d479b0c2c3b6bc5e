#!/usr/bin/env bash
# Takes the README's screenshot of the real program: starts it on a virtual
# X display, types a set of readings, presses Enter and captures the window.
# Usage: tools/screenshot.sh [output.png]   (default docs/screenshot.png)
# At 200 %: QT_SCALE_FACTOR=2 tools/screenshot.sh docs/screenshot-2x.png
set -euo pipefail
cd "$(dirname "$0")/.."
output="${1:-docs/screenshot.png}"

tools/install.sh linux display

cmake --preset release >/dev/null
cmake --build --preset release --target veldra-calculator
mkdir -p "$(dirname "$output")"

capture_script=$(mktemp)
trap 'rm -f "$capture_script"' EXIT
cat >"$capture_script" <<'CAPTURE'
set -euo pipefail
    build/release/app/qt/veldra-calculator &
    app=$!
    id=""
    for _ in $(seq 50); do
        id=$(xdotool search --name "Veldra Calculator" 2>/dev/null | head -n1 || true)
        [[ -n "$id" ]] && break
        sleep 0.2
    done
    [[ -n "$id" ]] || { echo "the window did not appear" >&2; kill "$app"; exit 1; }
    # Without a window manager the window must be given the focus itself.
    xdotool windowfocus --sync "$id"
    sleep 0.5
    # Readings typed as a user would: each field's text is selected on entry.
    xdotool type --delay 50 "32"
    xdotool key Tab && xdotool type --delay 50 "25"
    xdotool key Tab && xdotool type --delay 50 "44"
    xdotool key Tab && xdotool type --delay 50 "7"
    xdotool key Tab && xdotool type --delay 50 "70"
    xdotool key Return
    sleep 0.5
    import -window "$id" "$1"
    kill "$app"
CAPTURE
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$capture_script" "$output"
echo "wrote $output"
