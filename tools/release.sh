#!/usr/bin/env bash
# Makes every package of a release into dist/: the Debian packages
# (veldra-calculator, python3-veldra and r-other-veldra), the
# Windows zips and installers for 32-bit and 64-bit Windows, and a
# SHA256SUMS file over them. On Debian 12 as root; installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

deb="$(tools/package-linux.sh | tail -n 1)"
tools/build-windows.sh
tools/package-windows.sh

rm -rf dist
mkdir dist
cp "$deb" "$(dirname "$deb")"/python3-veldra_*.deb "$(dirname "$deb")"/r-other-veldra_*.deb build/windows-i686/packages/VeldraCalculator-* build/windows-x86_64/packages/VeldraCalculator-* dist/
(cd dist && sha256sum -- * >SHA256SUMS)
echo "Release packages in dist/:"
cat dist/SHA256SUMS
