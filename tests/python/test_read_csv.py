"""veldra.read_csv: a table read as veldra-rate reads it, every cell as the
text in the file, so that rate_frame rates what veldra-rate rates; rows of
the wrong width refused by rate_frame with veldra-rate's message.

The shared test tables are read and compared in test_tables.py; these are
the cases a float parser gets wrong and what a frame goes through between
read_csv and rate_frame.
"""

import math
import warnings

import numpy as np
import pandas as pd
import pytest

import veldra

HEADER = ",".join(veldra.READINGS)

# Rows pandas' default float parser reads as other doubles, with what
# veldra-rate makes of the texts: the rainfall read as 51.2 crosses a band's
# bound; the humidity is above 100 by a few ulps.
KNOWN_ROWS = {
    "41.599999999999994,72.99999999999996,40.1,12.299999999999999,51.199999999999996":
        ("76", "Red", ""),
    "22.7,100.00000000000001,137.6,19.8,72.1":
        ("", "", "Please enter a valid humidity value."),
}


def near_tenths(rng, count, low, high):
    """Readings within 3 ulps of a multiple of 0.1 in [low, high] (low > 0)."""
    tenths = rng.integers(round(low * 10), round(high * 10) + 1, count) / 10
    steps = rng.integers(-3, 4, count)
    return (tenths.view(np.int64) + steps).view(np.float64)


def assert_frames_agree(rated, program):
    """rate_frame's frame against veldra-rate's output (texts), naming the
    first rows that differ; rate_frame adds refused_reading last."""
    assert list(rated.columns) == [*program.columns, "refused_reading"]
    assert len(rated) == len(program)
    for column in program.columns:
        if column == "fdi":
            theirs = np.array([float(v) if v else math.nan for v in program[column]])
            ours = rated[column].to_numpy()
            same = (ours == theirs) | (np.isnan(ours) & np.isnan(theirs))
        else:
            ours = np.array(["" if pd.isna(v) else str(v) for v in rated[column].astype(object)],
                            dtype=object)
            same = ours == program[column].to_numpy(dtype=object)
        wrong = np.flatnonzero(~same)[:5]
        assert wrong.size == 0, (column, rated.iloc[wrong].to_dict("records"),
                                 program.iloc[wrong].to_dict("records"))


def test_readings_near_tenths_are_rated_as_veldra_rate_rates_them(tmp_path, veldra_rate_on):
    # Full-precision doubles near 0.1 steps, written as Python prints them:
    # the texts a correctly rounding reader keeps and pandas' default float
    # parser reads, one cell in several, as a neighbouring double.
    rng = np.random.default_rng(32)
    count = 20_000
    columns = [
        near_tenths(rng, count, 0.1, 45),  # temperature
        near_tenths(rng, count, 1, 100),  # humidity: a few ulps above 100 refused
        near_tenths(rng, count, 0.1, 60),  # wind
        near_tenths(rng, count, 0.1, 20),  # days since rain
        near_tenths(rng, count, 0.1, 100),  # rainfall, across the bands' bounds
    ]
    lines = [",".join(map(repr, row)) for row in zip(*(c.tolist() for c in columns))]
    path = tmp_path / "near-tenths.csv"
    path.write_text("\n".join([HEADER, *lines, *KNOWN_ROWS]) + "\n")

    frame = veldra.read_csv(path)
    assert frame.attrs == {}
    assert list(frame.iloc[-len(KNOWN_ROWS):].apply(",".join, axis=1)) == list(KNOWN_ROWS)
    rated = veldra.rate_frame(frame)
    assert_frames_agree(rated, veldra_rate_on(path))
    assert 0 < (rated["error"] != "").sum() < count  # both rated and refused rows
    for at, (rating, danger, error) in enumerate(KNOWN_ROWS.values(), start=count):
        shown = rated.iloc[at]
        assert ("" if pd.isna(shown["rating"]) else str(shown["rating"])) == rating
        assert ("" if pd.isna(shown["danger_class"]) else shown["danger_class"]) == danger
        assert shown["error"] == error


def test_cells_are_kept_as_written(tmp_path):
    path = tmp_path / "texts.csv"
    path.write_bytes(
        b"\xef\xbb\xbfstation,temperature,humidity,wind,days_since_rain,rainfall\r\n"
        b'"Hill, north",020.50, 7 ,1e1,,-0\r\n'
        b"\r\n"
        b'"say ""hi""",30,20,20,3,"5\n"\r'
    )
    frame = veldra.read_csv(path)
    assert list(frame.columns) == ["station", *veldra.READINGS]
    assert list(frame.dtypes) == [object] * 6
    assert frame.values.tolist() == [
        ["Hill, north", "020.50", " 7 ", "1e1", "", "-0"],
        ['say "hi"', "30", "20", "20", "3", "5\n"],
    ]


@pytest.mark.parametrize("delimiter, given", [(";", ";"), ("\t", "\t"), ("\t", "\\t"),
                                              ("|", "|")])
def test_a_chosen_delimiter(tmp_path, delimiter, given):
    path = tmp_path / "table.csv"
    path.write_text(delimiter.join(veldra.READINGS) + "\n" + delimiter.join(
        ["30", "20", "20,5", "3", "5"]) + "\n")
    frame = veldra.read_csv(path, delimiter=given)
    assert frame["wind"].tolist() == ["20,5"]
    assert veldra.rate_frame(frame)["error"].tolist() == ["'20,5' is not a valid floating point value"]


def test_a_header_split_at_another_delimiter_names_the_argument(tmp_path):
    path = tmp_path / "table.csv"
    path.write_text(";".join(veldra.READINGS) + "\n30;20;20,5;3;5\n")
    with pytest.raises(ValueError, match="try delimiter=';'"):
        veldra.read_csv(path)


@pytest.mark.parametrize("delimiter", ['"', "\n", "\r", ";;", "", "\u00a7", 44])
def test_delimiters_veldra_rate_refuses(tmp_path, delimiter):
    path = tmp_path / "table.csv"
    path.write_text(HEADER + "\n")
    with pytest.raises(ValueError, match="the delimiter must be one ASCII character"):
        veldra.read_csv(path, delimiter=delimiter)


WIDTHS = (
    "station,temperature,humidity,wind,days_since_rain,rainfall\n"
    "Hill,30,20,20,0\n"
    "North,25,40,20,5,3\n"
    "Low,25,40,20,5,3,extra\n"
    "East,30,20,20,0,0\n"
)
REFUSED = {"Hill": "5 fields where the header has 6", "Low": "7 fields where the header has 6"}


def read_widths(tmp_path):
    path = tmp_path / "widths.csv"
    path.write_text(WIDTHS)
    with pytest.warns(UserWarning, match=r"2 row\(s\) have more or fewer cells .*index 0, 2"):
        return veldra.read_csv(path)


@pytest.mark.parametrize(
    "change",
    [
        lambda frame: frame,
        lambda frame: frame.iloc[::-1],  # rows in another order
        lambda frame: frame[frame["station"] != "North"],  # rows left out
        lambda frame: frame.assign(note="x"),  # a column added
        lambda frame: frame.astype({"humidity": float}),  # a column converted
    ],
    ids=["as read", "reordered", "filtered", "column added", "converted"],
)
def test_rows_of_the_wrong_width_are_refused_after_what_a_frame_goes_through(tmp_path, change):
    frame = change(read_widths(tmp_path))
    rated = veldra.rate_frame(frame)
    for station, error in zip(rated["station"], rated["error"]):
        assert error == REFUSED.get(station, ""), station
    assert rated.loc[rated["station"] == "East", "rating"].tolist() == [
        veldra.rate(30, 20, 20, 0, 0).rating
    ]
    assert "cells" not in rated.attrs  # the widths are the read table's


def test_a_short_row_lacks_its_last_cells_and_a_long_one_its_extra_cells(tmp_path):
    # (test_tables.py compares such rows' results with veldra-rate's.)
    frame = read_widths(tmp_path)
    assert frame.loc[0].tolist() == ["Hill", "30", "20", "20", "0", None]
    assert frame.loc[2].tolist() == ["Low", "25", "40", "20", "5", "3"]
    assert frame.attrs["cells"].tolist() == [5, 6, 7, 6]
    assert frame.attrs["header_cells"] == 6


def test_rows_whose_labels_repeat_can_no_longer_be_matched(tmp_path):
    frame = read_widths(tmp_path)
    twice = pd.concat([frame, frame])
    twice.attrs = frame.attrs
    with pytest.warns(UserWarning, match="no longer match"):
        rated = veldra.rate_frame(twice)
    # Rated from the cells they have: the short row lacks its rainfall.
    assert rated["error"].iloc[0] == "'' is not a valid floating point value"


def test_a_frame_without_wrong_rows_carries_no_widths(tmp_path):
    path = tmp_path / "fine.csv"
    path.write_text(HEADER + "\n30,20,20,0,0\n")
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        frame = veldra.read_csv(str(path))
    assert frame.attrs == {}
