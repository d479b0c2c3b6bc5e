"""veldra.read_csv and rate_frame rate every table of tests/tables as
veldra-rate does.

Each table is read with veldra.read_csv (';' or tab between cells where the
name starts with "semicolon-" or "tab-", which veldra-rate is given as
--delimiter) and rated with rate_frame; its results, the days and rainfall
it shows and the cells it passes through must equal veldra-rate's output row
for row, rows of another width than the header's included (refused by both
with one message). The package reads "." as the decimal separator, as
veldra-rate does without --decimal-separator: a cell "20,5" is refused by
both with one message. A table veldra-rate cannot rate at all (empty,
malformed, a header without a reading or naming one twice) read_csv refuses
with veldra-rate's reason.

ctest passes the built program as VELDRA_RATE and the folder as
VELDRA_TEST_TABLES (by default the folder beside this one).
"""

import csv
import io
import math
import os
import subprocess
import warnings
from pathlib import Path

import pandas as pd
import pytest

import veldra

FOLDER = Path(
    os.environ.get("VELDRA_TEST_TABLES", Path(__file__).resolve().parents[1] / "tables")
)
TABLES = sorted(path.name for path in FOLDER.glob("*.csv"))
DELIMITERS = {"semicolon-": ";", "tab-": "\t"}


def delimiter_of(name):
    return next((d for prefix, d in DELIMITERS.items() if name.startswith(prefix)), ",")


def records(text):
    """veldra-rate's output records, read with Python's own CSV reader."""
    reader = csv.reader(io.StringIO(text, newline=""), strict=True)
    return [record for record in reader if record]


def run_veldra_rate(path, delimiter):
    program = os.environ.get("VELDRA_RATE")
    if not program:
        pytest.fail("VELDRA_RATE names no veldra-rate program (ctest sets it)")
    options = []
    if delimiter != ",":
        options = ["--delimiter", "\\t" if delimiter == "\t" else delimiter]
    return subprocess.run([program, *options, str(path)], capture_output=True, check=False)


def read_quietly(path, delimiter):
    """read_csv's frame, without its warning about rows of the wrong width."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", UserWarning)
        return veldra.read_csv(path, delimiter)


def test_the_folder_holds_the_tables():
    expected = {"readings-grid.csv", "utf16le-bom.csv", "semicolon-decimal-comma.csv",
                "short-and-long-rows.csv", "quote-left-open.csv"}
    assert expected <= set(TABLES), FOLDER


def same_number(ours, written):
    """A result number of rate_frame (NaN or <NA> where refused) against
    veldra-rate's cell ("" where refused)."""
    if written == "":
        return pd.isna(ours)
    return not pd.isna(ours) and ours == type(ours)(written)


@pytest.mark.parametrize("name", TABLES)
def test_read_csv_and_rate_frame_give_what_veldra_rate_writes(name):
    path = FOLDER / name
    delimiter = delimiter_of(name)
    run = run_veldra_rate(path, delimiter)
    message = run.stderr.decode("utf-8", "surrogateescape")
    if run.returncode == 2:
        # The reason veldra-rate gives first, as read_csv words the option.
        reason = message.splitlines()[0].removeprefix("veldra-rate: ")
        reason = reason.replace("--delimiter ", "delimiter=")
        with pytest.raises(ValueError) as raised:
            veldra.read_csv(path, delimiter)
        assert reason in str(raised.value)
        return
    assert run.returncode in (0, 1), message

    frame = read_quietly(path, delimiter)
    rated = veldra.rate_frame(frame)
    header = list(frame.columns)
    output = records(run.stdout.decode("utf-8", "surrogateescape"))
    assert output[0] == header + list(veldra.RESULTS)
    assert len(output) - 1 == len(frame), "veldra-rate wrote another number of rows"
    assert all(dtype == object for dtype in frame.dtypes)

    # A column named like a result is replaced by it in the frame; veldra-rate
    # keeps it and adds its own.
    kept = [c for c, column in enumerate(header) if column not in veldra.RESULTS]
    results_at = [rated.columns.get_loc(name) for name in veldra.RESULTS]
    for at in range(len(frame)):
        written = output[at + 1]
        # veldra-rate writes a row's own cells, however many, then the results.
        cells, results = written[: -len(veldra.RESULTS)], written[-len(veldra.RESULTS):]
        results = dict(zip(veldra.RESULTS, results))
        where = f"{name}, row {at + 1}: {written}"
        ours = [rated.iat[at, c] for c in kept]
        theirs = [cells[c] if c < len(cells) else None for c in kept]
        assert ours == theirs, where
        assert rated.iat[at, results_at[-1]] == results["error"], where
        fdi = rated["fdi"].iat[at]
        assert (math.isnan(fdi) if results["fdi"] == "" else fdi == float(results["fdi"])), where
        for number in ("rating", "discomfort"):
            assert same_number(rated[number].iat[at], results[number]), (number, where)
        for kind in ("danger_class", "comfort_class"):
            ours = rated[kind].iat[at]
            assert ("" if pd.isna(ours) else ours) == results[kind], (kind, where)
