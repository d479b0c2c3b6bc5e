"""Ratings as the prompt, pandas and Python's operators meet them: values
in the repr, every field by name and with `in`, a DataFrame by to_pandas()
typed as rate_frame's columns, and no frame made of the field names."""

import numpy as np
import pandas as pd
import pytest

import veldra

FIELDS = [*veldra.RESULTS, "days_since_rain", "rainfall"]
MORE = ["rated", "danger_class_code", "comfort_class_code", "replaced", "refusal",
        "refused_reading"]
# The columns of to_pandas(): those rate_frame adds, then the days and rainfall used.
FRAME_RESULTS = [*veldra.RESULTS, "refused_reading"]


def spread(shape):
    """Readings of `shape` across the classes, the last refused (above the
    temperature limit), some with days and rainfall replaced."""
    size = int(np.prod(shape, dtype=int))
    temperature = np.linspace(-5, 70, size)
    temperature[-1:] = 80.0
    humidity = np.linspace(80, 5, size)
    days = np.arange(size) % 3  # 0: replaced by 10
    rainfall = np.where(np.arange(size) % 4 == 0, 0.0, 2.5)  # 0: replaced by 1
    wind = np.full(size, 30.0)
    return [np.reshape(values, shape) for values in (temperature, humidity, wind, days, rainfall)]


def test_the_repr_of_a_small_result_shows_its_values():
    r = veldra.rate([30, 80], 20, 20, 0, 0)
    text = repr(r)
    assert text.startswith("<veldra.Ratings shape=(2,) rated=1 of 2\n") and text.endswith(">")
    lines = {line.split()[0]: line for line in text.splitlines()[1:]}
    assert list(lines) == FIELDS
    assert "69.98484848484848" in lines["fdi"]  # every digit, as Python prints it
    assert "[70 --]" in lines["rating"]
    assert "'Orange'" in lines["danger_class"]
    assert "Please enter a valid temperature value." in lines["error"]
    scalar = repr(veldra.rate(30, 20, 20, 0, 0))
    assert "\n  danger_class    'Orange'\n" in scalar and "\n  rating          70\n" in scalar


def test_the_repr_of_a_large_result_is_a_summary():
    r = veldra.rate(np.full((10, 100), 30.0), 20, 20, 0, 0)
    assert repr(r) == "<veldra.Ratings shape=(10, 100) rated=1000 of 1000>"


@pytest.mark.parametrize("name", FIELDS + MORE)
def test_every_field_is_in_the_ratings_by_name(name):
    r = veldra.rate(*spread((4,)))
    assert name in r and name in r.keys()
    by_name, by_attribute = r[name], getattr(r, name)
    np.testing.assert_array_equal(by_name, by_attribute)
    np.testing.assert_array_equal(dict(r)[name], by_attribute)


@pytest.mark.parametrize("name", ["colour", "shape", "to_pandas", "_raw", "", 0, None])
def test_other_names_are_not_fields(name):
    assert name not in veldra.rate(30, 20, 20, 0, 0)


def test_pandas_makes_no_frame_of_the_field_names():
    r = veldra.rate([30, 80], 20, 20, 0, 0)
    with pytest.raises(TypeError, match=r"r.to_pandas\(\)"):
        pd.DataFrame(r)
    with pytest.raises(TypeError):
        list(r)


@pytest.mark.parametrize("shape", [(), (0,), (12,), (3, 4), (2, 1, 3)])
def test_to_pandas_gives_rate_frames_columns(shape):
    readings = spread(shape)
    r = veldra.rate(*readings)
    table = r.to_pandas()
    assert list(table.columns) == [*FRAME_RESULTS, "days_since_rain", "rainfall"]
    size = int(np.prod(shape, dtype=int))
    assert len(table) == size

    # The very columns rate_frame adds for the same readings, row by row.
    frame = pd.DataFrame({name: np.ravel(values) for name, values in
                          zip(veldra.READINGS, readings)})
    expected = veldra.rate_frame(frame)[FRAME_RESULTS]
    pd.testing.assert_frame_equal(table[FRAME_RESULTS].reset_index(drop=True),
                                  expected.reset_index(drop=True))
    np.testing.assert_array_equal(table["days_since_rain"], np.ravel(r.days_since_rain))
    np.testing.assert_array_equal(table["rainfall"], np.ravel(r.rainfall))
    if len(shape) > 1:
        assert list(table.index.names) == [f"dim_{d}" for d in range(len(shape))]
        place = tuple(extent - 1 for extent in shape)
        assert table.loc[place, "fdi"] == r.fdi[place] or np.isnan(r.fdi[place])
        assert table.loc[(0,) * len(shape), "fdi"] == r.fdi[(0,) * len(shape)]
    if size > 1:
        rated = [c for c in np.ravel(r.danger_class) if c]
        assert table["danger_class"].max() == max(rated, key=veldra.DANGER_CLASSES.index)
