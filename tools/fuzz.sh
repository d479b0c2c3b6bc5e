#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# checks on) in build/fuzz (the preset fuzzing): the number and action targets for every
# extended-format backend available, and veldra-rate's table reader and
# writers (rate_table). Runs each for a bounded time starting from its corpus
# of inputs in tests/fuzz/corpus. Fails on the first finding; the input that
# caused it is kept in build/fuzz/findings.
#
#   FUZZ_SECONDS   time per target (default: 60 for the table reader, whose
#                  inputs are the most varied, 30 for the others)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/fuzz

# Warnings are held to zero by the ordinary (gcc) build; clang's own extra
# warnings do not stop the fuzzing.
cmake --preset fuzzing
cmake --build --preset fuzzing

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

mkdir -p "$build/findings"
for binary in "$build"/tests/fuzz/*_fuzz_*; do
    [[ -f "$binary" && -x "$binary" ]] || continue
    target=$(basename "$binary")       # e.g. text_to_float_fuzz_native
    name=${target%%_fuzz_*}            # text_to_float
    name=${name//_/-}                  # text-to-float, the corpus folder
    work="$build/corpus/$target"
    log="$build/$target.log"
    if [[ $name == rate-table ]]; then
        seconds=${FUZZ_SECONDS:-60}
    else
        seconds=${FUZZ_SECONDS:-30}
    fi
    mkdir -p "$work"
    echo "== fuzzing $target for ${seconds}s"
    # New inputs go to the first corpus folder; the committed inputs stay untouched.
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
        "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz: $target FAILED; the input is in $build/findings" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target ran ${runs:-?} inputs in ${seconds}s, no findings"
done
