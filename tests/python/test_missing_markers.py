"""Missing-value markers: a table's -999 refused as a missing reading when
the user names it, by the rule veldra-rate --missing follows."""

import numpy as np
import pytest

import veldra

ROWS = {
    "temperature": ["25", "25", "-999", "25", "-999.0", "n/a", " n/a "],
    "humidity": ["-999", "40", "40", "-9.99e2", "40", "40", "40"],
    "wind": ["20", "-999", "20", "20", "20", "20", "20"],
    "days_since_rain": ["5"] * 7,
    "rainfall": ["3"] * 7,
}
MISSING = ("humidity", "wind", "temperature", "humidity", "temperature", "temperature",
           "temperature")
MARKED = [f"the {reading} reading is missing" for reading in MISSING]


def test_markers_refuse_what_veldra_rate_refuses_and_nothing_without_them(veldra_rate):
    rows = list(zip(*ROWS.values()))
    columns = [np.array(column) for column in ROWS.values()]
    without = veldra.rate(*columns)
    assert list(without.rating[:3]) == [466, 42, -982]
    assert list(without.error[:5]) == [""] * 5

    marked = veldra.rate(*columns, missing=(-999, "n/a"))
    assert list(marked.error) == MARKED
    assert list(marked.refused_reading) == list(MISSING)
    assert list(without.refused_reading) == [""] * 5 + ["temperature"] * 2  # "n/a": no number
    program = veldra_rate(rows, options=["--missing", "-999", "--missing", "n/a"])
    assert [row["error"] for row in program] == MARKED
    assert [row["error"] for row in veldra_rate(rows)][:5] == [""] * 5


@pytest.mark.parametrize("missing", [-999, -999.0, "-999", ["-9.99e2"], np.float32(-999)])
def test_a_number_marker_matches_by_value(missing):
    rated = veldra.rate([25.0, -999.0], np.array([-999, 40]), 20, 5, 3, missing=missing)
    assert list(rated.error) == [
        "the humidity reading is missing",
        "the temperature reading is missing",
    ]


def test_frames_and_read_csv_take_the_markers(tmp_path):
    path = tmp_path / "stations.csv"
    path.write_text("station,temperature,humidity,wind,days_since_rain,rainfall\n"
                    "a,25,40,20,5,3\nb,-999,40,20,5,3\nc,NA,40,20,5,3\n")
    assert list(veldra.rate_frame(veldra.read_csv(path))["error"])[1] == ""
    rated = veldra.rate_frame(veldra.read_csv(path, missing=[-999, "NA"]))
    assert list(rated["error"]) == ["", "the temperature reading is missing",
                                    "the temperature reading is missing"]
    frame = veldra.read_csv(path)
    assert list(veldra.rate_frame(frame, missing="NA")["error"])[2] == (
        "the temperature reading is missing")
    with pytest.raises(TypeError, match="not a number or a text"):
        veldra.rate(25, 40, 20, 5, 3, missing=[True])
