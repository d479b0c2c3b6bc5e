#!/usr/bin/env bash
# Builds the Debian packages veldra-calculator_<version>_amd64.deb,
# python3-veldra_<version>_amd64.deb (the Python package veldra) and
# r-other-veldra_<version>_amd64.deb (the R package veldra) with CPack
# from a Release build of its own (the preset package, build/package), with
# Debian's hardening flags, and prints the calculator package's path last.
# Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install.sh linux package python r >&2

build=build/package
# Debian's hardening flags (stack protector, fortified functions, full
# RELRO, immediate binding); -O2 as the tested builds (the preset), no
# debug information.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed 's/-g //; s/-O2 //')"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake --preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" "$@" >&2
cmake --build --preset package >&2
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB) >&2
ls "$PWD/$build"/packages/veldra-calculator_*.deb
