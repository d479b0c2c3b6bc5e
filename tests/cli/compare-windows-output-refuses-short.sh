#!/usr/bin/env bash
# compare-windows-output.sh must refuse, saying why, to compare without both
# programs, and to take an empty output for veldra-rate's: a Linux program
# that writes nothing fails the line count before any Windows run (the
# Windows stage of tools/test.sh runs it on the real programs).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
compare="$here/compare-windows-output.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '#!/bin/sh\nexit 0\n' >"$work/silent"
chmod +x "$work/silent"
: >"$work/veldra-rate.exe"

failures=0
# expect STATUS MESSAGE ARGUMENT... : the script ends with STATUS and says MESSAGE.
expect() {
    local status=$1 message=$2 actual=0
    shift 2
    "$compare" "$@" >"$work/log" 2>&1 || actual=$?
    if ((actual != status)) || ! grep -q -- "$message" "$work/log"; then
        echo "FAILED: compare-windows-output.sh $* ended with $actual, not $status with '$message':"
        cat "$work/log"
        failures=$((failures + 1))
    else
        echo "ok: $* -> $actual, $(grep -m1 -- "$message" "$work/log")"
    fi
}

expect 2 "usage"
expect 2 "usage" "$work/silent"
expect 2 "no program $work/missing.exe" "$work/silent" "$work/missing.exe"
expect 2 "no program $work/missing" "$work/missing" "$work/veldra-rate.exe"
expect 1 "csv on Linux has 0 lines, not 9992" "$work/silent" "$work/veldra-rate.exe"
((failures == 0))
