#!/usr/bin/env bash
# Prints the veldra-rate the benchmarks time: VELDRA_RATE when it names one,
# else a Release build made in build/rate-bench. Run from the project root.
set -euo pipefail

if [[ -n ${VELDRA_RATE:-} ]]; then
    realpath "$VELDRA_RATE"
    exit
fi
cmake -S . -B build/rate-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELDRA_BUILD_WINDOW=OFF -DVELDRA_BUILD_TESTS=OFF -DVELDRA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/rate-bench --target veldra-rate -j1 >/dev/null
realpath build/rate-bench/cli/veldra-rate
