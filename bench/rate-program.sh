#!/usr/bin/env bash
# Prints the veldra-rate the benchmarks time: VELDRA_RATE when it names one,
# else the Release build of the benchmarks (the preset bench, build/bench).
# Run from the project root.
set -euo pipefail

if [[ -n ${VELDRA_RATE:-} ]]; then
    realpath "$VELDRA_RATE"
    exit
fi
cmake --preset bench >/dev/null
cmake --build --preset bench --target veldra-rate -j1 >/dev/null
realpath build/bench/cli/veldra-rate
