#!/usr/bin/env bash
# Cross-builds the rating engine, the conversions, the Calculate action and
# their tests for 64-bit Windows with MinGW-w64, with the program's version
# record and manifest, and runs the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || [[ ! -x /usr/lib/wine/wine64 ]] ||
    [[ ! -d /usr/src/googletest ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 \
        wine64 googletest
fi

build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DVELDRA_BUILD_WINDOW=OFF -DVELDRA_BUILD_CLI=OFF -DVELDRA_BUILD_BENCHMARKS=OFF \
    -DVELDRA_WARNINGS_AS_ERRORS=ON
cmake --build "$build"

# A private Wine prefix inside the build tree, quiet.
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
ctest --test-dir "$build" --output-on-failure

# The Windows build must give the very bits of the Linux build: compare its
# dump of operations and ratings with the one of the native Linux build
# (path as the first argument; tools/test.sh passes it).
if [[ $# -ge 1 ]]; then
    tests/differential/compare-dumps.sh "$1" "$build/tests/differential/extended_dump_native.exe"
fi
