#!/usr/bin/env bash
# Times the Python package veldra (bench/python-rate.py): ratings per second
# from float64 arrays on one core beside the float64 numpy formula (and its
# count of wrong ratings), and a chunked grid on a distributed LocalCluster
# of two single-threaded workers against one core.
#
#   bash bench/python-rate.sh [--rows N] [--grid-cells N] [--chunk-steps N]
#                              [--worker-malloc distributed|glibc|both] [--skip-cluster]
#
# Builds the package (Release) in build/python-bench unless VELDRA_PYTHON_PATH
# names a folder holding the package veldra. The machine should be quiet:
# the script prints the load average before and after.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z ${VELDRA_PYTHON_PATH:-} ]]; then
    cmake -S . -B build/python-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVELDRA_BUILD_WINDOW=OFF -DVELDRA_BUILD_CLI=OFF -DVELDRA_BUILD_TESTS=OFF \
        -DVELDRA_BUILD_BENCHMARKS=OFF -DVELDRA_BUILD_PYTHON=ON \
        -DPython3_EXECUTABLE=/usr/bin/python3 >/dev/null
    cmake --build build/python-bench --target veldra_python_rating -j2 >/dev/null
    VELDRA_PYTHON_PATH="$PWD/build/python-bench/python"
fi
PYTHONPATH="$VELDRA_PYTHON_PATH" exec /usr/bin/python3 bench/python-rate.py "$@"
