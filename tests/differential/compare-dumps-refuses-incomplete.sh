#!/usr/bin/env bash
# compare-dumps.sh must refuse what is not two whole dumps, saying why:
# too few dumps, a missing one, and empty, cut-short or miscounted output,
# even where every dump given is alike; it must still tell whole dumps that
# differ, and pass whole dumps that agree.
#
#   compare-dumps-refuses-incomplete.sh DUMP   (a built extended_dump)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
compare="$here/compare-dumps.sh"
dump="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Stand-in dumps that write a prepared output.
"$dump" >"$work/whole.out"
: >"$work/empty.out"
head -n 1000 "$work/whole.out" >"$work/cut.out"
sed '2d' "$work/whole.out" >"$work/miscounted.out"
sed '2s/[0-9A-F]$/~/' "$work/whole.out" >"$work/changed.out"
for name in whole empty cut miscounted changed; do
    printf '#!/bin/sh\nexec cat "%s"\n' "$work/$name.out" >"$work/$name"
    chmod +x "$work/$name"
done
cmp -s "$work/whole.out" "$work/changed.out" && { echo "the changed dump is not changed"; exit 1; }

failures=0
# expect STATUS MESSAGE DUMP... : compare-dumps.sh ends with STATUS and says MESSAGE.
expect() {
    local status=$1 message=$2 actual=0
    shift 2
    "$compare" "$@" >"$work/log" 2>&1 || actual=$?
    if ((actual != status)) || ! grep -q -- "$message" "$work/log"; then
        echo "FAILED: compare-dumps.sh $* ended with $actual, not $status with '$message':"
        cat "$work/log"
        failures=$((failures + 1))
    else
        echo "ok: $* -> $actual, $(grep -m1 -- "$message" "$work/log")"
    fi
}

expect 2 "usage"
expect 2 "usage" "$dump"
expect 2 "no dump" "$dump" "$work/missing"
expect 1 "empty is not whole" "$work/empty" "$work/empty"
expect 1 "empty is not whole" "$dump" "$work/empty"
expect 1 "cut is not whole" "$work/cut" "$work/cut"
expect 1 "miscounted is not whole" "$dump" "$work/miscounted"
expect 1 "differ" "$dump" "$work/changed"
expect 0 "agree on all" "$dump" "$work/whole"
((failures == 0))
