#!/usr/bin/env bash
# Cross-builds the rating engine, the conversions, the Calculate action,
# their tests and the result dump for processors without the x87 unit, where
# the portable extended-format implementation is used: ARM64 Linux (Debian's
# g++-aarch64-linux-gnu, run under qemu-user) and WebAssembly (Debian's
# Emscripten, run under Node). Runs the tests there and compares each dump
# line by line with the one of the native x86-64 build (path as the first
# argument; tools/test.sh passes it).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++-aarch64-linux-gnu qemu-user googletest emscripten node-acorn)
"$(dirname "$0")/install-packages.sh" "${packages[@]}"

# Only the program's own implementation, so only the suites and the dump
# are built: no window, no veldra-rate, no benchmarks.
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDRA_BUILD_WINDOW=OFF
    -DVELDRA_BUILD_CLI=OFF -DVELDRA_BUILD_BENCHMARKS=OFF -DVELDRA_BUILD_ALL_BACKENDS=OFF)

echo "== ARM64 (qemu-user)"
arm=build/aarch64
cmake -S . -B "$arm" "${options[@]}" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DVELDRA_WARNINGS_AS_ERRORS=ON
cmake --build "$arm"
ctest --test-dir "$arm" --output-on-failure

echo "== WebAssembly (Emscripten, Node)"
# Debian's Emscripten finds its JavaScript modules (acorn) through NODE_PATH;
# this Node has fetch() built in, which the generated code mistakes for a
# browser's unless it is switched off. Exceptions are caught in the
# tests, so their support is compiled in.
export NODE_PATH=/usr/share/nodejs
wasm=build/wasm
emcmake cmake -S . -B "$wasm" "${options[@]}" -DVELDRA_WARNINGS_AS_ERRORS=ON \
    -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_EXE_LINKER_FLAGS="-fexceptions -sALLOW_MEMORY_GROWTH=1" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch"
cmake --build "$wasm"
ctest --test-dir "$wasm" --output-on-failure

# The same bits as the x86-64 native build, operation by operation.
if [[ $# -ge 1 ]]; then
    tests/differential/compare-dumps.sh "$1" "$arm/tests/differential/extended_dump_portable" \
        "$wasm/tests/differential/extended_dump_portable.js"
fi
