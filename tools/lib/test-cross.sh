#!/usr/bin/env bash
# Cross-builds the rating engine, the conversions, the Calculate action,
# their tests and the result dump for processors without the x87 unit, where
# the portable extended-format implementation is used: ARM64 Linux (the
# preset arm64: Debian's g++-aarch64-linux-gnu, run under qemu-user) and
# WebAssembly (the preset wasm: Debian's Emscripten, run under Node). Only
# the program's own implementation, so only the suites and the dump are
# built: no window, no veldra-rate, no benchmarks. Runs the tests there and
# compares each dump line by line with the one of the native x86-64 build.
#
#   tools/lib/test-cross.sh LINUX_EXTENDED_DUMP
#
# (tools/test.sh passes build/dev/tests/differential/extended_dump_native.)
set -euo pipefail
cd "$(dirname "$0")/../.."

if (($# != 1)) || [[ ! -x $1 ]]; then
    echo "usage: $0 LINUX_EXTENDED_DUMP (a built program)" >&2
    exit 2
fi

tools/install.sh cross

echo "== ARM64 (qemu-user)"
cmake --preset arm64
cmake --build --preset arm64
ctest --preset arm64

echo "== WebAssembly (Emscripten, Node)"
cmake --preset wasm
cmake --build --preset wasm
ctest --preset wasm

# The same bits as the x86-64 native build, operation by operation.
tests/differential/compare-dumps.sh "$1" build/aarch64/tests/differential/extended_dump_portable \
    build/wasm/tests/differential/extended_dump_portable.js
