"""What the Python suites share: veldra-rate, run on a table the test writes.

ctest passes the built program's path as VELDRA_RATE and puts the build
tree's package folder on PYTHONPATH.
"""

import csv
import io
import os
import subprocess

import pytest

READINGS = ("temperature", "humidity", "wind", "days_since_rain", "rainfall")


def run_veldra_rate(rows, header=READINGS, options=()):
    """Rates `rows` (sequences of cell texts under `header`) with veldra-rate
    (given `options`) and returns its output rows as dicts of texts."""
    program = os.environ.get("VELDRA_RATE")
    if not program:
        pytest.fail("VELDRA_RATE names no veldra-rate program (ctest sets it)")
    table = io.StringIO()
    writer = csv.writer(table, lineterminator="\n")
    writer.writerow(header)
    writer.writerows(rows)
    done = subprocess.run(
        [program, *options],
        input=table.getvalue().encode("utf-8", "surrogateescape"),
        capture_output=True,
        check=False,
    )
    assert done.returncode in (0, 1), done.stderr.decode()
    text = done.stdout.decode("utf-8", "surrogateescape")
    return list(csv.DictReader(io.StringIO(text, newline="")))


@pytest.fixture(scope="session")
def veldra_rate():
    return run_veldra_rate


def run_veldra_rate_on(path, *options):
    """veldra-rate's output for the table at `path`, as a frame of texts
    read by pandas (not by the package): its results checked against
    ours must not come through our own reader."""
    import pandas as pd

    program = os.environ.get("VELDRA_RATE")
    if not program:
        pytest.fail("VELDRA_RATE names no veldra-rate program (ctest sets it)")
    done = subprocess.run([program, *options, str(path)], capture_output=True, check=False)
    assert done.returncode in (0, 1), done.stderr.decode()
    return pd.read_csv(io.BytesIO(done.stdout), dtype=str, keep_default_na=False)


@pytest.fixture(scope="session")
def veldra_rate_on():
    return run_veldra_rate_on
