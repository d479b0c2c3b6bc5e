#!/usr/bin/env bash
# Memory growth over many calculations: 1,000,000 through the Calculate
# action on plain fields and 10,000 through the real window (offscreen),
# each measured after a warm-up. Prints the resident set and the heap in
# use before and after; fails when either grew.
#
#   bash bench/memory-growth.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target action-memory-growth window-memory-growth

"$build/bench/memory/action-memory-growth"
QT_QPA_PLATFORM=offscreen "$build/bench/memory/window-memory-growth"
