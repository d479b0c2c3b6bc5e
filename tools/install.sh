#!/usr/bin/env bash
# Installs the Debian 12 packages that a kind of work needs, those of them
# that are missing; safe to run again. Needs root (apt-get).
#
#   tools/install.sh PROFILE...
#
#   linux    build, run and test the calculator and veldra-rate on Linux
#   package  build the Debian package and check it (lintian, validators)
#   display  a virtual X display and the tools that drive and photograph it
#   windows  cross-build the Windows programs with MinGW-w64, run them under
#            Wine (32-bit too, under qemu-user where the kernel cannot run
#            32-bit programs) and make their installers (NSIS)
#   cross    cross-build and run the suites for ARM64 (qemu-user) and
#            WebAssembly (Emscripten, Node)
#   web      the web page: Emscripten, Node with npm, and Chromium
#   python   the Python package: CPython with pybind11 and its test tools
#   bench    the benchmarks' timers (hyperfine, GNU time) and display
#   assets   render the images of resources/ from their drawings
#   r        the R package: R with Rcpp, testthat and terra
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# The packages of one profile, one a line.
profile_packages() {
    case "$1" in
    linux)
        printf '%s\n' build-essential cmake ninja-build clang-format \
            qt6-base-dev libgl-dev libfontconfig-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            clang libclang-rt-14-dev llvm \
            libcli11-dev time libmpfr-dev nlohmann-json3-dev \
            fonts-dejavu-core fonts-wine
        ;;
    package)
        # dpkg-shlibdeps (dpkg-dev) works out the libraries the programs
        # need, with file.
        printf '%s\n' dpkg-dev file lintian desktop-file-utils appstream man-db
        ;;
    display) printf '%s\n' xvfb xauth xdotool imagemagick x11-utils ;;
    windows)
        # The 32-bit Wine loader needs the i386 architecture.
        printf '%s\n' g++-mingw-w64-i686 g++-mingw-w64-x86-64 \
            binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 \
            wine wine64 wine32:i386 wine32-preloader:i386 qemu-user \
            googletest libcli11-dev file nsis
        profile_packages display
        ;;
    cross) printf '%s\n' g++-aarch64-linux-gnu qemu-user googletest emscripten node-acorn ;;
    # Node and npm may come from Node's own packages instead, whose nodejs
    # conflicts with Debian's npm: tools/build-web.sh adds them where missing.
    web) printf '%s\n' emscripten node-acorn chromium ;;
    python)
        printf '%s\n' python3 python3-dev pybind11-dev python3-numpy python3-pandas \
            python3-xarray python3-dask python3-distributed python3-netcdf4 python3-pytest \
            python3-hypothesis
        ;;
    bench) printf '%s\n' xvfb xauth hyperfine time ;;
    assets) printf '%s\n' librsvg2-bin imagemagick python3 ;;
    # codetools, without which loading terra prints a screen of messages.
    r) printf '%s\n' r-base-dev r-cran-rcpp r-cran-testthat r-cran-terra r-cran-codetools ;;
    *) return 1 ;;
    esac
}

# The comment at the top, from the command line on.
usage() {
    sed -n '/^#   tools\/install.sh/,/^[^#]/s/^#  \{0,2\}//p' "$0" >&2
    exit 2
}

(($#)) || usage
packages=()
for profile in "$@"; do
    if ! list="$(profile_packages "$profile")"; then
        echo "install.sh: no profile '$profile'" >&2
        usage
    fi
    mapfile -t -O "${#packages[@]}" packages <<<"$list"
done
# One apt-get run for all, each package once.
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)
"$here/lib/install-packages.sh" "${packages[@]}"
