#!/usr/bin/env bash
# Times the Python package veldra (bench/python-rate.py): ratings per second
# from float64 arrays on one core beside the float64 numpy formula (and its
# count of wrong ratings), and a chunked grid on a distributed LocalCluster
# of two single-threaded workers against one core.
#
#   bash bench/python-rate.sh [--rows N] [--grid-cells N] [--chunk-steps N]
#                              [--worker-malloc distributed|glibc|both] [--skip-cluster]
#
# Builds the package (Release) in build/python-bench unless VELDRA_PYTHON_PATH
# names a folder holding the package veldra. The machine should be quiet:
# the script prints the load average before and after.
set -euo pipefail
cd "$(dirname "$0")/.."

VELDRA_PYTHON_PATH="$(bench/python-package.sh)"
PYTHONPATH="$VELDRA_PYTHON_PATH" exec /usr/bin/python3 bench/python-rate.py "$@"
