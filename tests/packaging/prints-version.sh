#!/usr/bin/env bash
# A program's --version: exactly one line, the expected text, exit status 0,
# and no display needed (the test runs with none).
#
#   prints-version.sh PROGRAM "EXPECTED LINE"
set -euo pipefail

output="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$1" --version)"
if [[ $output != "$2" ]]; then
    echo "$1 --version printed '$output', expected '$2'" >&2
    exit 1
fi
echo "$output"
