#!/usr/bin/env bash
# veldra-rate.exe must write what veldra-rate writes on Linux for the same
# table, byte for byte, with the same summary and exit status: here for
# tables of CRLF and of LF lines read through Windows paths with
# backslashes and non-ASCII names, written to standard output and through
# -o to a non-ASCII file name, as CSV and as JSON Lines; for UTF-16 tables
# and ';' tables with decimal commas; and for a path rooted at '/'. Each
# output must have a line for every row, so that two empty outputs never
# agree. The tables come from tests/tables (VELDRA_TEST_TABLES names
# another folder of them).
#
#   compare-windows-output.sh LINUX_VELDRA_RATE WINDOWS_VELDRA_RATE.exe
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tables="${VELDRA_TEST_TABLES:-$here/../tables}"
if (($# != 2)); then
    echo "usage: compare-windows-output.sh LINUX_VELDRA_RATE WINDOWS_VELDRA_RATE.exe" >&2
    exit 2
fi
linux="$1"
windows="$2"
for program in "$linux" "$windows"; do
    if [[ ! -f $program ]]; then
        echo "compare-windows-output: no program $program" >&2
        exit 2
    fi
done
jobs=()
if file "$windows" | grep -q "PE32+"; then
    wine=(/usr/lib/wine/wine64)
else
    wine=("$here/../../tools/lib/wine32")
    if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
        # 32-bit Wine under qemu-i386 (tools/lib/wine32) loses programs that
        # start a second thread, ours or a ten-line std::thread test alike:
        # there the 32-bit program is compared on one thread.
        echo "compare-windows-output: 32-bit Wine is emulated here; $windows runs with --jobs 1" >&2
        jobs=(--jobs 1)
    fi
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folder="$work/Lesings ü"
mkdir -p "$folder"
table="$folder/tåble.csv"

# A grid of ordinary readings, the substitutions, every class, and rows
# that cannot be rated; then quoted cells with commas, quotes and line
# breaks, and readings that cannot be rated: both tables share a header.
{
    cat "$tables/readings-grid.csv"
    tail -n +2 "$tables/quoted-cells-and-line-breaks.csv" | tr -d '\r'
} >"$table"
sed 's/$/\r/' "$table" >"$folder/tåble-crlf.csv"
# The lines each format gives the table's rows (the grid and six more): CSV
# a header and the line break kept in the quoted note, JSON Lines one a row.
rows=$((13 * 12 * 4 * 4 * 4 + 6))
declare -A expected_lines=([csv]=$((1 + rows + 1)) [jsonl]=$rows)
windows_path() { echo "Z:${1//\//\\}"; }

expect_lines() { # what output lines
    local lines
    lines=$(wc -l <"$2")
    if ((lines != $3)); then
        echo "$1 has $lines lines, not $3"
        exit 1
    fi
}

compare() { # what linux-output windows-output
    if ! cmp -s "$2" "$3"; then
        echo "veldra-rate on Linux (<) and on Windows (>) differ: $1"
        diff "$2" "$3" | head -n 20
        exit 1
    fi
}

for format in csv jsonl; do
    linux_status=0
    "$linux" --format "$format" "$folder/tåble-crlf.csv" >"$work/linux.out" 2>"$work/linux.err" ||
        linux_status=$?
    expect_lines "veldra-rate's $format on Linux" "$work/linux.out" "${expected_lines[$format]}"
    windows_status=0
    "${wine[@]}" "$windows" "${jobs[@]}" --format "$format" "$(windows_path "$folder/tåble-crlf.csv")" \
        >"$work/windows.out" 2>"$work/windows.err" || windows_status=$?
    expect_lines "veldra-rate's $format on Windows" "$work/windows.out" "${expected_lines[$format]}"
    compare "$format to standard output" "$work/linux.out" "$work/windows.out"
    # Line ends made plain; notes of Wine's and the emulator's own left out.
    tr -d '\r' <"$work/windows.err" | grep -v -E '^(wine client error|qemu: )' \
        >"$work/windows.err.lf" || true
    compare "$format summary" "$work/linux.err" "$work/windows.err.lf"
    [[ $linux_status == "$windows_status" ]] ||
        { echo "exit status $linux_status on Linux, $windows_status on Windows"; exit 1; }

    "$linux" --format "$format" "$table" >"$work/linux-lf.out" 2>/dev/null || true
    expect_lines "veldra-rate's $format of LF lines on Linux" "$work/linux-lf.out" "${expected_lines[$format]}"
    "${wine[@]}" "$windows" "${jobs[@]}" --format "$format" -o "$(windows_path "$folder/rätings.$format")" \
        "$(windows_path "$table")" 2>/dev/null || true
    compare "$format through -o" "$work/linux-lf.out" "$folder/rätings.$format"
done
# Tables as Windows programs save them: Notepad's UTF-16 of either byte
# order, and Excel's ';' between cells with decimal commas, read with the
# options; and a path rooted at '/', a file name to both (Wine takes it for
# the host's path). The large table in those forms, and the folder's own
# UTF-16 tables (characters of every UTF-8 length, a NUL) and ';' table.
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$folder/tåble-crlf.csv"; } >"$folder/utf16le.csv"
{ printf '\xfe\xff'; iconv -f UTF-8 -t UTF-16BE "$table"; } >"$folder/utf16be.csv"
sed 's/,/;/g; s/\./,/g' "$folder/tåble-crlf.csv" >"$folder/semicolons.csv"
cp "$tables/utf16le-bom.csv" "$tables/utf16be-bom.csv" "$tables/semicolon-decimal-comma.csv" "$folder/"
same_as_linux() { # what lines linux-table windows-table [options]
    local what="$1" lines="$2" linux_table="$3" windows_table="$4" linux_status=0 windows_status=0
    shift 4
    "$linux" "$@" "$linux_table" >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
    expect_lines "veldra-rate on Linux, $what" "$work/linux.out" "$lines"
    "${wine[@]}" "$windows" "${jobs[@]}" "$@" "$windows_table" >"$work/windows.out" \
        2>"$work/windows.err" || windows_status=$?
    compare "$what" "$work/linux.out" "$work/windows.out"
    tr -d '\r' <"$work/windows.err" | grep -v -E '^(wine client error|qemu: )' \
        >"$work/windows.err.lf" || true
    compare "$what, its summary" "$work/linux.err" "$work/windows.err.lf"
    [[ $linux_status == "$windows_status" ]] ||
        { echo "$what: exit status $linux_status on Linux, $windows_status on Windows"; exit 1; }
}
large=${expected_lines[csv]}
same_as_linux "UTF-16 LE" "$large" "$folder/utf16le.csv" "$(windows_path "$folder/utf16le.csv")"
# A UTF-16 table gives the rows of its UTF-8 text.
"$linux" "$folder/tåble-crlf.csv" >"$work/utf8.out" 2>/dev/null || true
cmp -s "$work/utf8.out" "$work/linux.out" ||
    { echo "the UTF-16 table does not give the UTF-8 table's rows"; exit 1; }
same_as_linux "UTF-16 BE" "$large" "$folder/utf16be.csv" "$(windows_path "$folder/utf16be.csv")"
same_as_linux "';' and decimal commas" "$large" "$folder/semicolons.csv" \
    "$(windows_path "$folder/semicolons.csv")" --delimiter ';' --decimal-separator ,
# The folder's tables: a header and three rows, and a header and two rows.
for name in utf16le-bom.csv utf16be-bom.csv; do
    same_as_linux "$name" 4 "$folder/$name" "$(windows_path "$folder/$name")"
done
same_as_linux semicolon-decimal-comma.csv 3 "$folder/semicolon-decimal-comma.csv" \
    "$(windows_path "$folder/semicolon-decimal-comma.csv")" --delimiter ';' --decimal-separator ,
same_as_linux "a path rooted at /" "$large" "$table" "$table"

echo "veldra-rate on Windows ($(basename "$windows")) writes what it writes on Linux:" \
    "$(wc -l <"$work/linux.out") lines, exit status $linux_status"
