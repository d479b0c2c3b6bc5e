#!/usr/bin/env bash
# Prints the folder holding the Python package veldra the benchmarks time:
# VELDRA_PYTHON_PATH when it names one, else the Release build of the
# package in build/python-bench. Run from the project root.
set -euo pipefail

if [[ -n ${VELDRA_PYTHON_PATH:-} ]]; then
    echo "$VELDRA_PYTHON_PATH"
    exit
fi
cmake -S . -B build/python-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELDRA_BUILD_WINDOW=OFF -DVELDRA_BUILD_CLI=OFF -DVELDRA_BUILD_TESTS=OFF \
    -DVELDRA_BUILD_BENCHMARKS=OFF -DVELDRA_BUILD_PYTHON=ON \
    -DPython3_EXECUTABLE=/usr/bin/python3 >/dev/null
cmake --build build/python-bench --target veldra_python_rating -j2 >/dev/null
echo "$PWD/build/python-bench/python"
