#!/usr/bin/env bash
# Runs the result dumps of two builds and fails on any differing line,
# printing the first few side by side. A Windows build's dump (.exe) runs
# under Wine, 32-bit or 64-bit as the program is; its line ends are made
# plain.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

run() {
    if [[ $1 == *.exe ]] && file "$1" | grep -q "PE32+"; then
        /usr/lib/wine/wine64 "$1"
    elif [[ $1 == *.exe ]]; then
        "$here/../../tools/wine32" "$1"
    else
        "$1"
    fi | tr -d '\r'
}

first=$(mktemp)
second=$(mktemp)
trap 'rm -f "$first" "$second"' EXIT
run "$1" >"$first"
run "$2" >"$second"
if ! diff -q "$first" "$second" >/dev/null; then
    echo "$1 (<) and $2 (>) differ:"
    diff "$first" "$second" | head -n 20
    exit 1
fi
echo "$(basename "$1") and $(basename "$2") agree on all $(wc -l <"$first") lines"
