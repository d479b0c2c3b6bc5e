#!/usr/bin/env bash
# Builds the Debian packages veldra-calculator_<version>_amd64.deb and
# python3-veldra_<version>_amd64.deb (the Python package veldra) with CPack
# from a Release build of its own (build/package), with Debian's hardening
# flags, and prints the calculator package's path last. Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
# dpkg-shlibdeps (dpkg-dev) works out the libraries the programs need, with file.
packages=(dpkg-dev file)
"$(dirname "$0")/install-packages.sh" "${packages[@]}"

build=build/package
# Debian's hardening flags (stack protector, fortified functions, full
# RELRO, immediate binding); -O2 as the tested builds, no debug information.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed 's/-g //; s/-O2 //')"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
    -DVELDRA_BUILD_TESTS=OFF -DVELDRA_BUILD_BENCHMARKS=OFF -DVELDRA_WARNINGS_AS_ERRORS=ON \
    -DVELDRA_BUILD_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3 \
    -DVELDRA_PYTHON_INSTALL_DIR=lib/python3/dist-packages "$@" >&2
cmake --build "$build" >&2
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB) >&2
ls "$PWD/$build"/packages/veldra-calculator_*.deb
