#!/usr/bin/env bash
# Installs what building, running and testing the calculator needs on
# Debian 12. Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build clang-format
    qt6-base-dev libgl-dev libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev llvm
    libcli11-dev time libmpfr-dev
    nlohmann-json3-dev
    fonts-dejavu-core fonts-wine
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
