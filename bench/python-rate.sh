#!/usr/bin/env bash
# Times the Python package veldra (bench/python-rate.py): ratings per second
# from float64 arrays on one core beside the float64 numpy formula (and its
# count of wrong ratings), rate_frame on Float64 columns against float64
# ones, and a chunked grid on a distributed LocalCluster of two
# single-threaded workers with distributed's defaults against one core,
# computed and written by to_netcdf.
#
#   bash bench/python-rate.sh [--rows N] [--frame-rows N] [--grid-cells N]
#                              [--chunk-steps N] [--repeats N] [--skip-cluster]
#                              [--worker-malloc distributed|glibc|both]
#
# Builds the package (Release) in build/python-bench unless VELDRA_PYTHON_PATH
# names a folder holding the package veldra. The machine should be quiet:
# the script prints the load average before and after.
set -euo pipefail
cd "$(dirname "$0")/.."

VELDRA_PYTHON_PATH="$(bench/python-package.sh)"
PYTHONPATH="$VELDRA_PYTHON_PATH" exec /usr/bin/python3 bench/python-rate.py "$@"
