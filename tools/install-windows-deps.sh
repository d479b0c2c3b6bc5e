#!/usr/bin/env bash
# Installs what cross-building the Windows programs and testing them under
# Wine needs on Debian 12: MinGW-w64 for 32-bit and 64-bit Windows, Wine for
# both (the 32-bit loader needs the i386 architecture, and qemu-user where
# the kernel cannot run 32-bit programs), GoogleTest's sources, and a
# virtual display with the tools that drive and photograph it.
set -euo pipefail

packages=(
    g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
    wine wine64 wine32:i386 wine32-preloader:i386 qemu-user
    googletest libcli11-dev xvfb xauth xdotool imagemagick x11-utils file
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
