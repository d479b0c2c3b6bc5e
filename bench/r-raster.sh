#!/usr/bin/env bash
# The R package on a raster of 20 M cells (4000 x 5000, station-like
# readings): veldra::rate_raster block by block from a GeoTIFF to a GeoTIFF,
# beside veldra::rate on the same cells held as vectors, each with its time,
# cells per second and peak memory (GNU time). Uses the package that the
# dev build installed into build/dev/r (cmake --build --preset dev).
#
#   bash bench/r-raster.sh [ROWS COLS]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install.sh r bench >/dev/null
rows="${1:-4000}"
cols="${2:-5000}"
export R_LIBS="$PWD/build/dev/r"
[[ -d $R_LIBS/veldra ]] || {
    echo "r-raster: no R package in $R_LIBS: cmake --build --preset dev first" >&2
    exit 1
}
# GDAL's block cache takes 5 % of the machine's memory by default; held
# small, the peak is the package's own.
export GDAL_CACHEMAX=64
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
Rscript bench/r-raster.R make "$work/readings.tif" "$rows" "$cols"
for mode in raster vectors; do
    /usr/bin/time -f "  peak memory: %M KB" Rscript bench/r-raster.R "$mode" \
        "$work/readings.tif" "$work/rated.tif"
done
