#!/usr/bin/env bash
# Time to the first painted window of the Windows program under Wine,
# against an empty Windows dialog of the same size and frame built the same
# way, on a virtual X display (64-bit build: Wine runs it natively here).
# Prints both medians and their ratio, and beside them the empty dialog
# holding only the calculator's windowed controls: what any window offering
# those controls costs to start here.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${RUNS:-30}"

tools/install.sh windows bench
build=build/windows-x86_64
# The two programs timed are benchmarks: built with them switched on.
tools/build-windows.sh -DVELDRA_BUILD_BENCHMARKS=ON >/dev/null

export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
measure_script=$(mktemp)
trap 'rm -f "$measure_script"' EXIT
cat >"$measure_script" <<'MEASURE'
set -euo pipefail
build=$1
runs=$2
wine=/usr/lib/wine/wine64
# The build's own prefix, made here when the tests have not made it yet.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    timeout -k 10 300 "$wine" wineboot --init </dev/null >/dev/null 2>&1
    /usr/lib/wine/wineserver64 -w
fi
# A running wineserver for all runs, as on a desktop where Wine is in use.
/usr/lib/wine/wineserver64 -p
hyperfine --warmup 3 --runs "$runs" --export-json "$build/win32-first-paint.json" \
    -n calculator "$wine $build/bench/win32-first-paint/CalculatorFirstPaint.exe" \
    -n empty-dialog "$wine $build/bench/win32-first-paint/EmptyDialogFirstPaint.exe" \
    -n standard-controls "$wine $build/bench/win32-first-paint/StandardControlsFirstPaint.exe" \
    >/dev/null
/usr/lib/wine/wineserver64 -k
MEASURE
xvfb-run -a -s "-screen 0 800x600x24" bash "$measure_script" "$build" "$runs"

python3 - "$build/win32-first-paint.json" <<'REPORT'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
calc, empty = results["calculator"], results["empty-dialog"]
print(f"first paint under Wine, median of {len(calc['times'])} runs: "
      f"calculator {calc['median']*1000:.1f} ms, empty dialog {empty['median']*1000:.1f} ms, "
      f"ratio {calc['median']/empty['median']:.3f}")
standard = results["standard-controls"]
print(f"the empty dialog with only the calculator's 9 windowed controls (edit boxes, buttons, "
      f"memo): {standard['median']*1000:.1f} ms, ratio {standard['median']/empty['median']:.3f}")
REPORT
