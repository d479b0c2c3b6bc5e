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

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    # Other installs may hold the package lock for a while: wait for it.
    apt-get -o DPkg::Lock::Timeout=1200 update
    apt-get -o DPkg::Lock::Timeout=1200 install -y --no-install-recommends "${missing[@]}"
fi
