#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install.sh linux
cmake --preset release
cmake --build --preset release --target veldra-calculator
exec build/release/app/qt/veldra-calculator
