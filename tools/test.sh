#!/usr/bin/env bash
# Installs what is missing, builds everything warning-free and runs every
# test. Window tests run the real window on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step says when it starts, so a slow or stalled run shows where.
stage() { printf '\n== %s (%dm%02ds in)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)); }

stage "packages"
tools/install-deps.sh

stage "format"
tools/check-format.sh

stage "Linux build and tests"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDRA_WARNINGS_AS_ERRORS=ON \
    -DVELDRA_BUILD_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3
cmake --build build/ci
QT_QPA_PLATFORM=offscreen ctest --test-dir build/ci --output-on-failure
stage "Debian package"
tools/test-package.sh
stage "Windows builds under Wine"
# Bounded: a stalled emulator ends the run here, not at the limit of CI.
timeout -k 30 2400 tools/test-windows.sh build/ci/tests/differential/extended_dump_native build/ci/cli/veldra-rate
# The Windows zips and installers from the builds just tested; the 64-bit
# installer run under Wine.
stage "Windows packages"
tools/package-windows.sh
tools/test-windows-installer.sh build/windows-x86_64
stage "ARM64 and WebAssembly"
tools/test-cross.sh build/ci/tests/differential/extended_dump_native
stage "fuzzing"
tools/fuzz.sh
stage "sanitizers"
tools/sanitize.sh
stage "done"
