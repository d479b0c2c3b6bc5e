"""veldra.rate_frame rates every table of tests/tables as veldra-rate does.

Each table is read as veldra-rate reads it (UTF-16 after its byte order
mark, else UTF-8 without a leading mark; CR, LF or CR LF line ends; empty
lines skipped; ';' or tab between cells where the name starts with
"semicolon-" or "tab-", which veldra-rate is given as --delimiter) into a
frame of texts, and rate_frame's results, the days and rainfall it shows and
the cells it passes through must equal veldra-rate's output row for row.
The package reads "." as the decimal separator, as veldra-rate does without
--decimal-separator: a cell "20,5" is refused by both with one message. A
header veldra-rate refuses, rate_frame refuses naming the same column.
Tables veldra-rate cannot read at all (malformed or empty) have no rows to
compare and are skipped, saying so.

ctest passes the built program as VELDRA_RATE and the folder as
VELDRA_TEST_TABLES (by default the folder beside this one).
"""

import codecs
import csv
import io
import math
import os
import re
import subprocess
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


def read_text(data):
    """A table's bytes as text, the way veldra-rate decodes them; bytes that
    are not UTF-8 are kept as surrogates."""
    if data.startswith(codecs.BOM_UTF16_LE):
        return data[2:].decode("utf-16-le")
    if data.startswith(codecs.BOM_UTF16_BE):
        return data[2:].decode("utf-16-be")
    text = data.decode("utf-8", "surrogateescape")
    return text[1:] if text.startswith("\ufeff") else text


def records(text, delimiter=","):
    """The table's records, empty lines left out."""
    reader = csv.reader(io.StringIO(text, newline=""), delimiter=delimiter, strict=True)
    return [record for record in reader if record]


def run_veldra_rate(path, delimiter):
    program = os.environ.get("VELDRA_RATE")
    if not program:
        pytest.fail("VELDRA_RATE names no veldra-rate program (ctest sets it)")
    options = []
    if delimiter != ",":
        options = ["--delimiter", "\\t" if delimiter == "\t" else delimiter]
    return subprocess.run([program, *options, str(path)], capture_output=True, check=False)


def test_the_folder_holds_the_tables():
    expected = {"readings-grid.csv", "utf16le-bom.csv", "semicolon-decimal-comma.csv"}
    assert expected <= set(TABLES), FOLDER


def same_number(ours, written):
    """A result number of rate_frame (NaN or <NA> where refused) against
    veldra-rate's cell ("" where refused)."""
    if written == "":
        return pd.isna(ours)
    return not pd.isna(ours) and ours == type(ours)(written)


@pytest.mark.parametrize("name", TABLES)
def test_rate_frame_gives_what_veldra_rate_writes(name):
    delimiter = delimiter_of(name)
    run = run_veldra_rate(FOLDER / name, delimiter)
    message = run.stderr.decode("utf-8", "surrogateescape")
    header_refused = re.match(
        r"veldra-rate: the header (has no column|names column) '(\w+)'", message
    )
    if run.returncode == 2 and not header_refused:
        pytest.skip(f"veldra-rate rates no row of {name}: {message.strip()}")
    table = records(read_text((FOLDER / name).read_bytes()), delimiter)

    if header_refused:
        assert run.returncode == 2, message
        kind = KeyError if header_refused[1] == "has no column" else ValueError
        with pytest.raises(kind, match=f"'{header_refused[2]}'"):
            veldra.rate_frame(pd.DataFrame(columns=table[0], dtype=object))
        return
    assert run.returncode in (0, 1), message

    header, rows = table[0], table[1:]
    output = records(run.stdout.decode("utf-8", "surrogateescape"))
    assert output[0] == header + list(veldra.RESULTS)
    assert len(output) - 1 == len(rows), "veldra-rate wrote another number of rows"

    # Rows of another width than the header's are veldra-rate's to refuse.
    fits = [i for i, row in enumerate(rows) if len(row) == len(header)]
    for i, row in enumerate(rows):
        if len(row) != len(header):
            assert output[i + 1][-1] == f"{len(row)} fields where the header has {len(header)}"
    frame = pd.DataFrame([rows[i] for i in fits], columns=header, dtype=object)
    rated = veldra.rate_frame(frame)

    # A column named like a result is replaced by it in the frame; veldra-rate
    # keeps it and adds its own.
    kept = [c for c, column in enumerate(header) if column not in veldra.RESULTS]
    for at, i in enumerate(fits):
        written = output[i + 1]
        results = dict(zip(veldra.RESULTS, written[len(header):]))
        where = f"{name}, row {i + 1}: {written}"
        assert [rated.iat[at, c] for c in kept] == [written[c] for c in kept], where
        assert rated["error"].iat[at] == results["error"], where
        fdi = rated["fdi"].iat[at]
        assert (math.isnan(fdi) if results["fdi"] == "" else fdi == float(results["fdi"])), where
        for number in ("rating", "discomfort"):
            assert same_number(rated[number].iat[at], results[number]), (number, where)
        for kind in ("danger_class", "comfort_class"):
            ours = rated[kind].iat[at]
            assert ("" if pd.isna(ours) else ours) == results[kind], (kind, where)
