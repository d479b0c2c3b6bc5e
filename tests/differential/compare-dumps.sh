#!/usr/bin/env bash
# Runs the result dumps of two or more builds and fails on any differing
# line, printing the first few side by side.
#
#   compare-dumps.sh DUMP DUMP [DUMP...] [-- ARGUMENT...]
#
# Arguments after "--" go to every dump (e.g. "sweep 1000000"). Each dump
# runs once; the outputs are compared by digest, so that long sweeps need
# no room on disk, and a differing pair runs again to show where. A Windows
# build's dump (.exe) runs under Wine, an ARM64 one under qemu, a
# WebAssembly one (.js) under Node; line ends are made plain.
set -euo pipefail

dumps=()
while (($#)) && [[ $1 != -- ]]; do
    dumps+=("$1")
    shift
done
(($#)) && shift
arguments=("$@")

run() {
    case "$1" in
    *.exe) /usr/lib/wine/wine64 "$1" "${arguments[@]}" ;;
    *.js) node --no-experimental-fetch "$1" "${arguments[@]}" ;;
    *)
        # The ELF machine field: b7 00 is ARM64.
        if [[ $(od -An -tx1 -j18 -N2 "$1" | tr -d ' ') == b700 ]]; then
            qemu-aarch64 -L /usr/aarch64-linux-gnu "$1" "${arguments[@]}"
        else
            "$1" "${arguments[@]}"
        fi
        ;;
    esac | tr -d '\r'
}

# Digest and line count of one dump's output.
summary() {
    run "$1" | tee >(wc -l >"$2") | sha256sum | cut -d' ' -f1
}

lines=$(mktemp)
trap 'rm -f "$lines"' EXIT
reference=$(summary "${dumps[0]}" "$lines")
count=$(tr -d ' ' <"$lines")
status=0
for dump in "${dumps[@]:1}"; do
    if [[ $(summary "$dump" "$lines") != "$reference" ]]; then
        echo "${dumps[0]} (<) and $dump (>) differ:"
        diff <(run "${dumps[0]}") <(run "$dump") | head -n 20 || true
        status=1
    fi
done
if ((status == 0)); then
    names=$(for dump in "${dumps[@]}"; do basename "$dump"; done | paste -sd' ')
    echo "${names// / and } agree on all $count lines ${arguments[*]:+(${arguments[*]})}"
fi
exit $status
