#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/asan (the preset sanitizers) and runs the whole suite; the first report of either ends the
# test that made it, and so does any leak (no suppressions are needed: Qt
# and fontconfig report none here). Window tests run on Qt's offscreen
# platform.
set -euo pipefail
cd "$(dirname "$0")/.."

# No -Werror here: the warnings are held to zero by the ordinary build, and
# the sanitizers' instrumentation makes gcc warn falsely now and then. The
# MPFR reference is left out: it checks results, which the ordinary build
# does, and MPFR itself is not instrumented; the program's implementations
# are still compared with each other. The test preset sets the sanitizers'
# options (every report ends its test) and runs two tests at a time.
cmake --preset sanitizers
cmake --build --preset sanitizers
ctest --preset sanitizers
