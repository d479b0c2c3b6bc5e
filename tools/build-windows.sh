#!/usr/bin/env bash
# Builds the Windows programs, VeldraCalculator.exe and veldra-rate.exe,
# and their tests, for 32-bit (i686) and 64-bit (x86-64) Windows with
# MinGW-w64: build/windows-i686 and build/windows-x86_64. Both are linked
# statically and stripped; they need no DLL beyond Windows' own, and use
# the x87 extended-format implementation (see engine/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-windows-deps.sh

for arch in i686 x86_64; do
    build="build/windows-$arch"
    # -O2: GCC 12 warns falsely about std::string copies at -O3.
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-w64-$arch.cmake" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
        -DVELDRA_BUILD_BENCHMARKS=OFF -DVELDRA_BUILD_CLI=ON -DVELDRA_BUILD_ALL_BACKENDS=OFF \
        -DVELDRA_WARNINGS_AS_ERRORS=ON "$@"
    cmake --build "$build"
    echo "Built $build/app/win32/VeldraCalculator.exe"
done
