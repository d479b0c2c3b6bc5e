#!/usr/bin/env bash
# Makes the Windows packages from the Windows builds that
# tools/build-windows.sh leaves in build/windows-i686 and build/windows-x86_64:
# per build, the zip VeldraCalculator-<version>-win32.zip or -win64.zip
# (CPack) and the installer VeldraCalculator-<version>-win32-setup.exe or
# -win64-setup.exe (NSIS), in the build's packages/ folder. Builds first
# only what is out of date; installs NSIS when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install.sh windows

for arch in i686 x86_64; do
    build="build/windows-$arch"
    if [[ ! -f $build/CMakeCache.txt ]]; then
        echo "$build is missing: run tools/build-windows.sh first" >&2
        exit 1
    fi
    cmake --build --preset "windows-$arch"
    rm -rf "$build/packages" "$build/packaging/stage"
    # What the installer holds: the zip's very contents.
    cmake --install "$build" --prefix "$build/packaging/stage"
    (cd "$build" && cpack -G ZIP)
    makensis -V2 -WX "$build/packaging/VeldraCalculator.nsi"
    ls -l "$build"/packages/*.zip "$build"/packages/*-setup.exe
done
