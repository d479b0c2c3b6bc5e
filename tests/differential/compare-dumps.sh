#!/usr/bin/env bash
# Runs the native and the MPFR dump and fails on any differing line,
# printing the first few side by side.
set -euo pipefail
native=$(mktemp)
mpfr=$(mktemp)
trap 'rm -f "$native" "$mpfr"' EXIT
"$1" >"$native"
"$2" >"$mpfr"
if ! diff -q "$native" "$mpfr" >/dev/null; then
    echo "native (<) and mpfr (>) differ:"
    diff "$native" "$mpfr" | head -n 20
    exit 1
fi
echo "native and mpfr agree on all $(wc -l <"$native") lines"
