#!/usr/bin/env bash
# Time to the first painted window of the Windows program under Wine,
# against an empty Windows dialog of the same size and frame built the same
# way, on a virtual X display (64-bit build: Wine runs it natively here).
# Prints both medians and their ratio.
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
# A running wineserver for all runs, as on a desktop where Wine is in use.
/usr/lib/wine/wineserver64 -p
hyperfine --warmup 3 --runs "$runs" --export-json "$build/win32-first-paint.json" \
    -n calculator "$wine $build/bench/win32-first-paint/CalculatorFirstPaint.exe" \
    -n empty-dialog "$wine $build/bench/win32-first-paint/EmptyDialogFirstPaint.exe" >/dev/null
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
REPORT
