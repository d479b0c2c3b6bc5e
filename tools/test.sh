#!/usr/bin/env bash
# Installs what is missing, builds everything warning-free and runs every
# test. Window tests run the real window on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

tools/check-format.sh

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDRA_WARNINGS_AS_ERRORS=ON
cmake --build build/ci
QT_QPA_PLATFORM=offscreen ctest --test-dir build/ci --output-on-failure
tools/test-package.sh
tools/test-windows.sh build/ci/tests/differential/extended_dump_native build/ci/cli/veldra-rate
# The Windows zips and installers from the builds just tested; the 64-bit
# installer run under Wine.
tools/package-windows.sh
tools/test-windows-installer.sh build/windows-x86_64
tools/test-cross.sh build/ci/tests/differential/extended_dump_native
tools/fuzz.sh
tools/sanitize.sh
