#!/usr/bin/env bash
# Builds the Windows programs, VeldraCalculator.exe and veldra-rate.exe,
# and their tests, for 32-bit (i686) and 64-bit (x86-64) Windows with
# MinGW-w64: the presets windows-i686 and windows-x86_64, in
# build/windows-i686 and build/windows-x86_64. Both are linked statically
# and stripped; they need no DLL beyond Windows' own, and compute on the x87
# unit like the Linux program (see engine/CMakeLists.txt). Further
# arguments go to each configure (e.g. -DVELDRA_BUILD_WIN32_WINDOW=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install.sh windows

for arch in i686 x86_64; do
    cmake --preset "windows-$arch" "$@"
    cmake --build --preset "windows-$arch"
    echo "Built build/windows-$arch/app/win32/VeldraCalculator.exe"
done
