"""veldra.rate_frame: the readings by veldra-rate's column names, the
result columns added with nullable and categorical types."""

import io
from unittest import mock

import numpy as np
import pandas as pd
import pytest

import veldra


def sample_frame():
    return pd.DataFrame(
        {
            "station": ["A", "B", "C", "D", "E", "F"],
            " Temperature ": [30.0, 20.1, 71.0, 25.0, -3.5, 28.0],
            "HUMIDITY": [20, 45, 30, 40, 90, 25],
            "Wind": ["20", "10", "5", "abc", "0", "35.5"],
            "days_since_rain": pd.array([0, 3, 1, 2, 4, pd.NA], dtype="Int64"),
            "rainfall": [0.0, 2.5, 1.0, 3.0, 0.0, 1.5],
            "note": ["x", None, "z", "w", "v", "u"],
        },
        index=pd.Index([10, 20, 30, 40, 50, 60], name="id"),
    )


def test_rate_frame_adds_the_result_columns_and_keeps_the_others():
    frame = sample_frame()
    before = frame.copy()
    out = veldra.rate_frame(frame)
    pd.testing.assert_frame_equal(frame, before)  # the given frame is left alone
    assert list(out.columns) == [*frame.columns, *veldra.RESULTS, "refused_reading"]
    assert out.index.equals(frame.index)
    pd.testing.assert_series_equal(out["station"], frame["station"])
    pd.testing.assert_series_equal(out["note"], frame["note"])
    assert str(out["rating"].dtype) == "Int32" and str(out["discomfort"].dtype) == "Int32"
    assert list(out["danger_class"].cat.categories) == list(veldra.DANGER_CLASSES)
    assert list(out["comfort_class"].cat.categories) == list(veldra.COMFORT_CLASSES)
    assert out.loc[10, "rating"] == 70 and out.loc[10, "danger_class"] == "Orange"
    # Refused rows: missing values and the message.
    assert out.loc[30, "rating"] is pd.NA and np.isnan(out.loc[30, "fdi"])
    assert out.loc[30, "error"] == "Please enter a valid temperature value."
    assert out.loc[40, "error"] == "'abc' is not a valid floating point value"
    assert out.loc[60, "error"] == "the days_since_rain reading is missing"  # <NA> days
    assert out.loc[40, "refused_reading"] == "wind" and pd.isna(out.loc[10, "refused_reading"])
    assert pd.isna(out.loc[40, "danger_class"]) and out.loc[40, "discomfort"] is pd.NA
    # The window's substitutes show where it replaced a reading.
    assert out.loc[10, "days_since_rain"] == 10 and out.loc[10, "rainfall"] == 1.0
    assert out.loc[50, "days_since_rain"] == 10 and out.loc[50, "rainfall"] == 1.0


def test_rate_frame_equals_veldra_rate_on_the_same_table(veldra_rate):
    # The readings as typed texts, so that the substitutes show as veldra-rate
    # shows them ("10", "1").
    frame = sample_frame().reset_index()
    for column in (" Temperature ", "HUMIDITY", "days_since_rain", "rainfall"):
        frame[column] = [("" if pd.isna(v) else repr(v)) for v in frame[column].astype(object)]
    out = veldra.rate_frame(frame)
    rows = [["" if pd.isna(cell) else str(cell) for cell in row]
            for row in frame.itertuples(index=False)]
    program = pd.DataFrame(veldra_rate(rows, header=list(frame.columns)))
    assert [*program.columns, "refused_reading"] == list(out.columns)
    for column in program.columns:
        ours = ["" if pd.isna(v) else v for v in out[column].astype(object)]
        if column == "fdi":
            assert ours == [float(v) if v else "" for v in program[column]]
        else:
            assert [str(v) for v in ours] == list(program[column]), column


def test_missing_and_doubled_columns():
    frame = sample_frame()
    with pytest.raises(KeyError, match="no column 'wind'"):
        veldra.rate_frame(frame.drop(columns="Wind"))
    frame["wind "] = 3
    with pytest.raises(ValueError, match="names column 'wind' twice"):
        veldra.rate_frame(frame)


def test_empty_frame():
    frame = pd.DataFrame({name: pd.Series([], dtype=float) for name in veldra.READINGS})
    out = veldra.rate_frame(frame)
    assert len(out) == 0 and list(out.columns)[-7:] == [*veldra.RESULTS, "refused_reading"]


def spread_frame():
    """Readings whose ratings run through every danger and comfort class,
    in no order, one refused."""
    order = [7, 0, 11, 4, 2, 9, 5, 1, 10, 3, 8, 6]
    return pd.DataFrame({
        "temperature": np.append(np.linspace(-5, 70, 12)[order], 80),
        "humidity": np.append(np.linspace(80, 5, 12)[order], 20),
        "wind": 30, "days_since_rain": 10, "rainfall": 2,
    })


@pytest.mark.parametrize("name, classes", [("danger_class", veldra.DANGER_CLASSES),
                                           ("comfort_class", veldra.COMFORT_CLASSES)])
def test_class_columns_compare_in_class_order(name, classes):
    out = veldra.rate_frame(spread_frame())
    column = out[name]
    assert column.cat.ordered and tuple(column.cat.categories) == classes
    assert set(column.dropna()) == set(classes)  # every class met
    place = {cls: i for i, cls in enumerate(classes)}
    middle = classes[2]
    assert (column >= middle).tolist() == [pd.notna(c) and place[c] >= place[middle]
                                           for c in column]
    # The highest class is the last one, not the last by spelling.
    assert column.max() == classes[-1] and column.min() == classes[0]


@pytest.mark.parametrize("given", [
    pd.Series([30, 20, 20, 0, 0], index=list(veldra.READINGS)),
    {name: [1] for name in veldra.READINGS},
    np.zeros((2, 5)),
])
def test_what_is_not_a_frame_is_refused_as_a_type(given):
    with pytest.raises(TypeError, match="rate_frame takes a pandas DataFrame"):
        veldra.rate_frame(given)


def frame_of(column):
    """A frame of five readings, the temperature given as `column`."""
    return pd.DataFrame({"temperature": column, "humidity": [20.0, 35.5, 60.0, 10.0],
                         "wind": 20, "days_since_rain": 5, "rainfall": 3})


TEMPERATURES = [30.0, 20.1, 41.599999999999994, -3.5]


@pytest.mark.parametrize("column, like", [
    (pd.array(TEMPERATURES, dtype="Float64"), np.array(TEMPERATURES)),
    (pd.array(TEMPERATURES, dtype="Float32"), np.array(TEMPERATURES, dtype=np.float32)),
    (pd.array([30, 20, -4, 71], dtype="Int64"), np.array([30, 20, -4, 71])),
    (pd.array([30, 20, 4, 71], dtype="UInt8"), np.array([30, 20, 4, 71])),
    (np.array(TEMPERATURES, dtype=object), np.array(TEMPERATURES)),
    (np.array([30, 20, -4, 2**40], dtype=object), np.array([30, 20, -4, 2**40])),
    (np.array(["30", "20.10", "abc", ""], dtype=object), np.array(["30", "20.10", "abc", ""])),
])
def test_nullable_and_uniform_object_columns_are_read_whole(column, like):
    # Each element typed by Python (_object_text) is what made these
    # columns slow; read whole, they rate as the numpy column they hold.
    expected = veldra.rate_frame(frame_of(like))
    with mock.patch.object(veldra, "_object_text", side_effect=AssertionError("per element")):
        out = veldra.rate_frame(frame_of(column))
        direct = veldra.rate(pd.Series(column), 20.0, 20, 5, 3)
    pd.testing.assert_frame_equal(out[list(veldra.RESULTS)], expected[list(veldra.RESULTS)])
    np.testing.assert_array_equal(direct.fdi, veldra.rate(like, 20.0, 20, 5, 3).fdi)


@pytest.mark.parametrize("dtype", ["Float64", "Float32", "Int64", "Int8"])
def test_a_masked_nullable_element_is_a_missing_reading(dtype):
    frame = frame_of(pd.array([30, None, 20, None], dtype=dtype))
    with mock.patch.object(veldra, "_object_text", side_effect=AssertionError("per element")):
        out = veldra.rate_frame(frame)
    assert list(out["error"]) == ["", "the temperature reading is missing"] * 2
    assert out["rating"].isna().tolist() == [False, True, False, True]
    assert list(veldra.rate(frame["temperature"], 20, 20, 5, 3).refusal) == [
        0, veldra.REFUSAL_CODES["missing"]] * 2


@pytest.mark.parametrize("column, like", [
    # A float32 is typed as the float32's text, not the float64's.
    (np.array([np.float32(20.1), 30.0], dtype=object), ["20.1", "30.0"]),
    # An int past int64 by its digits.
    (np.array([2**70, 30], dtype=object), [str(2**70), "30"]),
    # None and <NA> among floats are empty fields, as before.
    (np.array([None, 30.0], dtype=object), ["", "30.0"]),
    (np.array([pd.NA, 30.0], dtype=object), ["", "30.0"]),
    (np.array([True, 30.0], dtype=object), None),
])
def test_mixed_object_columns_are_typed_element_by_element(column, like):
    if like is None:
        with pytest.raises(TypeError, match="truth value"):
            veldra.rate(column, 20, 20, 5, 3)
        return
    ours = veldra.rate(column, 20, 20, 5, 3)
    typed = veldra.rate(np.array(like), 20, 20, 5, 3)
    np.testing.assert_array_equal(ours.fdi, typed.fdi)
    np.testing.assert_array_equal(ours.error, typed.error)
