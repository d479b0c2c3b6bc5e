#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/asan and runs the whole suite; the first report of either ends the
# test that made it, and so does any leak (no suppressions are needed: Qt
# and fontconfig report none here). Window tests run on Qt's offscreen
# platform.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/asan
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"

# No -Werror here: the warnings are held to zero by the ordinary build, and
# the sanitizers' instrumentation makes gcc warn falsely now and then. The
# MPFR reference is left out: it checks results, which the ordinary build
# does, and MPFR itself is not instrumented; the program's implementations
# are still compared with each other.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$sanitize -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
    -DVELDRA_BUILD_BENCHMARKS=OFF -DVELDRA_WITH_MPFR=OFF
cmake --build "$build" -j2

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j2
