#!/usr/bin/env bash
# Time to the first painted window and peak memory of the calculator,
# against an empty Qt 6 dialog of the same size built the same way, on a
# virtual X display. Prints both figures and their ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${RUNS:-30}"

tools/install.sh linux bench

cmake --preset bench >/dev/null
cmake --build --preset bench --target calculator-first-paint empty-dialog-first-paint

measure_script=$(mktemp)
trap 'rm -f "$measure_script"' EXIT
cat >"$measure_script" <<'MEASURE'
set -euo pipefail
runs=$1
calculator=build/bench/bench/first-paint/calculator-first-paint
empty=build/bench/bench/first-paint/empty-dialog-first-paint
hyperfine --warmup 3 --runs "$runs" --export-json build/bench/first-paint.json \
    -n calculator "$calculator" -n empty-dialog "$empty" >/dev/null
peak() {
    local best=0
    for _ in 1 2 3 4 5; do
        kb=$(/usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n1)
        ((kb > best)) && best=$kb
    done
    echo "$best"
}
echo "calculator_peak_kb=$(peak "$calculator")" >build/bench/first-paint-memory.txt
echo "empty_peak_kb=$(peak "$empty")" >>build/bench/first-paint-memory.txt
MEASURE
xvfb-run -a -s "-screen 0 800x600x24" bash "$measure_script" "$runs"

python3 - <<'REPORT'
import json
results = {r["command"]: r for r in json.load(open("build/bench/first-paint.json"))["results"]}
memory = dict(line.strip().split("=") for line in open("build/bench/first-paint-memory.txt"))
calc, empty = results["calculator"], results["empty-dialog"]
calc_kb, empty_kb = int(memory["calculator_peak_kb"]), int(memory["empty_peak_kb"])
print(f"first paint, median of {len(calc['times'])} runs: calculator {calc['median']*1000:.1f} ms, "
      f"empty dialog {empty['median']*1000:.1f} ms, ratio {calc['median']/empty['median']:.3f}")
print(f"peak memory: calculator {calc_kb/1024:.1f} MiB, empty dialog {empty_kb/1024:.1f} MiB, "
      f"ratio {calc_kb/empty_kb:.3f}")
REPORT
