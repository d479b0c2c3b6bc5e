"""Times veldra.rate on the readings of a table given as float64 arrays:
the Python package's side of bench/rate-throughput.sh. Loads the five
reading columns (not timed), rates them once and prints the wall and CPU
seconds of the rating alone.

    /usr/bin/python3 bench/rate-throughput.py TABLE.csv
"""

import sys
import time

import pandas as pd

import veldra

READINGS = ["temperature", "humidity", "wind", "days_since_rain", "rainfall"]


def main():
    table = pd.read_csv(sys.argv[1], usecols=READINGS, dtype="float64", engine="c")
    arrays = [table[name].to_numpy() for name in READINGS]
    wall, cpu = time.perf_counter(), time.thread_time()
    veldra.rate(*arrays)
    print(f"{time.perf_counter() - wall:.4f} {time.thread_time() - cpu:.4f}")


if __name__ == "__main__":
    main()
