#!/usr/bin/env bash
# Builds the web page and runs its tests: the module against the native
# Linux build under Node (the result dump's typed grid, veldra-rate byte
# for byte), then the built page in Debian's Chromium.
#
#   tools/test-web.sh [NATIVE_VELDRA_RATE NATIVE_EXTENDED_DUMP]
#
# Without the native programs (tools/test.sh passes the CI build's), they
# are built in build/native.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install.sh web

if [[ $# -ge 2 ]]; then
    export VELDRA_RATE="$1" VELDRA_NATIVE_DUMP="$2"
else
    cmake -S . -B build/native -G Ninja -DVELDRA_BUILD_WINDOW=OFF -DVELDRA_BUILD_BENCHMARKS=OFF \
        >/dev/null
    cmake --build build/native --target veldra-rate extended_dump_native -- -j2
    export VELDRA_RATE=build/native/cli/veldra-rate
    export VELDRA_NATIVE_DUMP=build/native/tests/differential/extended_dump_native
fi

(cd web && npm ci --no-audit --no-fund)
tools/build-web.sh

# This Node has fetch() built in, which Emscripten's code would take for a
# browser's.
node --no-experimental-fetch --test tests/web/module.test.mjs
node --test tests/web/day-dates.test.mjs
# One browser, one page at a time.
node --no-experimental-fetch --test --test-concurrency=1 --test-timeout=300000 tests/web/page.test.mjs tests/web/days.test.mjs \
    tests/web/charts.test.mjs
