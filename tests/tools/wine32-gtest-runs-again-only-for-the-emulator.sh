#!/usr/bin/env bash
# tools/lib/wine32-gtest runs a 32-bit suite again only when the emulator
# failed (status 139 or a stall's 124) before the suite's report was
# complete; a failed test, or a program that ends without a report for a
# fault of its own, is final at once. Here a stand-in for tools/lib/wine32
# plays each case.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/../../tools/lib/wine32-gtest" "$work/"
cat >"$work/wine32" <<'STANDIN'
#!/usr/bin/env bash
runs=$(($(cat runs 2>/dev/null || echo 0) + 1))
echo "$runs" >runs
report=${2#--gtest_output=xml:}
passed='<testsuites tests="5" failures="0" disabled="0" errors="0" name="AllTests">'
failed='<testsuites tests="5" failures="1" disabled="0" errors="0" name="AllTests">'
case $CASE in
crash-then-pass) ((runs > 1)) || exit 139; echo "$passed" >"$report" ;;
crash-after-report) echo "$passed" >"$report"; exit 139 ;;
stall) exit 124 ;;
failed-test) echo "$failed" >"$report"; exit 1 ;;
crash-twice-then-failed-test) ((runs > 2)) || exit 139; echo "$failed" >"$report"; exit 1 ;;
program-fault) exit 5 ;;
esac
STANDIN
chmod +x "$work/wine32"
cd "$work"

failures=0
# expect CASE STATUS RUNS: wine32-gtest ends with STATUS after RUNS runs.
expect() {
    local status=0
    rm -f runs
    CASE=$1 ./wine32-gtest suite.exe >log 2>&1 || status=$?
    if ((status != $2)) || (($(cat runs) != $3)); then
        echo "FAILED: $1 ended with $status after $(cat runs) runs, not $2 after $3:"
        cat log
        failures=$((failures + 1))
    else
        echo "ok: $1 -> status $status after $3 runs"
    fi
}

expect crash-then-pass 0 2
expect crash-after-report 0 1
expect stall 1 3
expect failed-test 1 1
expect crash-twice-then-failed-test 1 3
expect program-fault 1 1
((failures == 0))
