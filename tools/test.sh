#!/usr/bin/env bash
# Installs what is missing, builds everything warning-free and runs every
# test. Window tests run the real window on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step says when it starts, so a slow or stalled run shows where.
stage() { printf '\n== %s (%dm%02ds in)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }

stage "packages"
tools/install.sh linux python r

stage "format"
tools/check-format.sh

stage "Linux build and tests"
# The developer's build (CMakePresets.json), the Python package with it:
# the later stages compare their dumps and outputs with its.
cmake --preset dev
cmake --build --preset dev
ctest --preset dev
stage "Debian package"
tools/lib/test-package.sh
stage "Windows builds under Wine"
# Bounded: a stalled emulator ends the run here, not at the limit of CI.
timeout -k 30 2400 tools/lib/test-windows.sh build/dev/tests/differential/extended_dump_native \
    build/dev/cli/veldra-rate
# The Windows zips and installers from the builds just tested; the 64-bit
# installer run under Wine.
stage "Windows packages"
tools/package-windows.sh
tools/lib/test-windows-installer.sh build/windows-x86_64
stage "ARM64 and WebAssembly"
tools/lib/test-cross.sh build/dev/tests/differential/extended_dump_native
stage "web page"
tools/test-web.sh build/dev/cli/veldra-rate build/dev/tests/differential/extended_dump_native
stage "fuzzing"
tools/fuzz.sh
stage "sanitizers"
tools/sanitize.sh
stage "done"
