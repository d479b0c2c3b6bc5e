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
    # The Python package (Debian's python3) and its suites.
    python3-dev pybind11-dev python3-numpy python3-pandas python3-xarray
    python3-dask python3-distributed python3-netcdf4 python3-pytest python3-hypothesis
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
