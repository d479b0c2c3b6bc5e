#!/usr/bin/env bash
# Runs the result dumps of two or more builds and fails on any differing
# line, printing the first few side by side, and on any dump that is not
# whole: each must end with its line "end of dump: N lines", N lines after
# the others, so that two empty or cut-short dumps never agree.
#
#   compare-dumps.sh DUMP DUMP [DUMP...] [-- ARGUMENT...]
#
# Arguments after "--" go to every dump (e.g. "sweep 1000000"). Each dump
# runs once; the outputs are compared by digest, so that long sweeps need
# no room on disk, and a differing pair runs again to show where. A Windows
# build's dump (.exe) runs under Wine, 32-bit or 64-bit as the program is,
# an ARM64 one under qemu, a WebAssembly one (.js) under Node; line ends are
# made plain.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

dumps=()
while (($#)) && [[ $1 != -- ]]; do
    dumps+=("$1")
    shift
done
(($#)) && shift
arguments=("$@")
if ((${#dumps[@]} < 2)); then
    echo "usage: compare-dumps.sh DUMP DUMP [DUMP...] [-- ARGUMENT...]" >&2
    exit 2
fi
for dump in "${dumps[@]}"; do
    if [[ ! -f $dump ]]; then
        echo "compare-dumps: no dump $dump" >&2
        exit 2
    fi
done

run() {
    case "$1" in
    *.exe)
        if file "$1" | grep -q "PE32+"; then
            /usr/lib/wine/wine64 "$1" "${arguments[@]}"
        else
            "$here/../../tools/lib/wine32" "$1" "${arguments[@]}"
        fi
        ;;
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

# Digest of one dump's output into a file, its line count and last line
# into another.
summary() {
    run "$1" | awk -v counts="$2.lines" '{ print; last = $0 } END { print NR > counts; print last > counts }' |
        sha256sum | cut -d' ' -f1 >"$2"
}

# Whether a dump is whole: its last line states the number of lines before it.
whole() {
    local lines last
    { read -r lines && read -r last; } <"$1.lines" || return 1
    [[ $last =~ ^end\ of\ dump:\ ([0-9]+)\ lines$ ]] &&
        ((BASH_REMATCH[1] > 0 && BASH_REMATCH[1] + 1 == lines))
}

# The dumps run side by side (two at a time), each once.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
running=0
for i in "${!dumps[@]}"; do
    { summary "${dumps[$i]}" "$work/$i" || touch "$work/$i.failed"; } &
    if ((++running % 2 == 0)); then
        wait
    fi
done
wait
status=0
for i in "${!dumps[@]}"; do
    if [[ -e $work/$i.failed ]]; then
        echo "${dumps[$i]} failed"
        status=1
    elif ! whole "$work/$i"; then
        echo "${dumps[$i]} is not whole: $(head -n 1 "$work/$i.lines" 2>/dev/null || echo no) lines," \
            "the last '$(tail -n +2 "$work/$i.lines" 2>/dev/null)'"
        status=1
    elif [[ ! -s $work/$i ]] || [[ $(cat "$work/$i") != $(cat "$work/0") ]]; then
        echo "${dumps[0]} (<) and ${dumps[$i]} (>) differ:"
        diff <(run "${dumps[0]}") <(run "${dumps[$i]}") | head -n 20 || true
        status=1
    fi
done
if ((status == 0)); then
    names=$(for dump in "${dumps[@]}"; do basename "$dump"; done | paste -sd' ')
    echo "${names// / and } agree on all $(head -n 1 "$work/0.lines") lines ${arguments[*]:+(${arguments[*]})}"
fi
exit $status
