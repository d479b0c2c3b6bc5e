"""Readings that cannot be rated get the window's message, the name of the
reading to blame and no number; calls that cannot be made raise a clear
error; none crashes."""

import numpy as np
import pytest

import veldra
from veldra import _rating


def test_nan_and_infinities_get_their_texts_messages(veldra_rate):
    values = [np.nan, np.inf, -np.inf, -np.nan]
    r = veldra.rate(20, 30, 10, 2, np.array(values))
    program = veldra_rate([["20", "30", "10", "2", text] for text in ("nan", "inf", "-inf")])
    assert list(r.error[:3]) == [row["error"] for row in program]
    assert list(r.error) == ["'nan' is not a valid floating point value",
                             "'inf' is not a valid floating point value",
                             "'-inf' is not a valid floating point value",
                             "'nan' is not a valid floating point value"]
    assert np.isnan(r.fdi).all() and r.rating.mask.all() and r.discomfort.mask.all()
    assert list(r.danger_class) == [""] * 4 and not r.rated.any()


def test_nan_in_float32_and_in_an_earlier_reading():
    r = veldra.rate(np.float32("nan"), np.float32("inf"), 10, 2, 3)
    assert r.error == "'nan' is not a valid floating point value"


@pytest.mark.parametrize(
    "text, message",
    [("abc", "'abc' is not a valid floating point value"),
     ("", "'' is not a valid floating point value"),
     ("1,5", "'1,5' is not a valid floating point value"),
     ("0x10", "'0x10' is not a valid floating point value"),
     ("1e99999", "'1e99999' is not a valid floating point value"),
     ("a\0b", "'a\0b' is not a valid floating point value"),
     ("\u00e9t\u00e9", "'\u00e9t\u00e9' is not a valid floating point value")],
)
def test_unparseable_strings(text, message):
    r = veldra.rate(20, 30, 10, 2, text)
    assert r.error == message and r.rating is np.ma.masked


def test_overflow_is_an_arithmetic_error_not_a_number():
    r = veldra.rate(-1e300, 30, 10, 2, 3)
    assert r.error in ("Floating point overflow", "Invalid floating point operation")
    assert np.isnan(r.fdi)


def test_object_arrays_and_missing_elements(veldra_rate):
    r = veldra.rate(np.array([20.1, "20.1", None, 20, b"20.1"], dtype=object), 30, 10, 2, 3)
    assert r.error[2] == "'' is not a valid floating point value"
    assert r.fdi[0] == r.fdi[1] == r.fdi[4] and r.rated[3]
    with pytest.raises(TypeError, match="temperature: dict is not a reading"):
        veldra.rate(np.array([{}], dtype=object), 30, 10, 2, 3)


def test_bytes_that_are_not_utf8_still_give_a_message():
    r = veldra.rate(20, 30, 10, 2, np.array([b"\xff\xfe"]))
    assert r.error[0].startswith("'") and "not a valid floating point value" in r.error[0]


def test_a_long_text_is_quoted_whole():
    text = "9" * 5000 + "x"
    assert veldra.rate(20, 30, 10, 2, text).error == f"'{text}' is not a valid floating point value"


def test_mismatched_shapes_name_the_readings():
    with pytest.raises(ValueError, match=r"do not broadcast together: temperature \(3,\), "
                                         r"humidity \(4,\)"):
        veldra.rate([1, 2, 3], [1, 2, 3, 4], 10, 2, 3)


@pytest.mark.parametrize(
    "value, reading, message",
    [(np.array([True]), "temperature", "truth values"),
     (np.array([1 + 2j]), "humidity", "complex128"),
     (np.array([1.5], dtype=np.float16), "wind", "float16"),
     (np.array(["2020-01-01"], dtype="datetime64[D]"), "days_since_rain", "datetime64"),
     (np.array([1.5], dtype=np.longdouble), "rainfall", "float128")],
)
def test_unsupported_element_types_are_refused(value, reading, message):
    args = [20, 30, 10, 2, 3]
    args[veldra.READINGS.index(reading)] = value
    with pytest.raises(TypeError, match=f"{reading}: .*{message}"):
        veldra.rate(*args)


def test_the_extension_refuses_what_it_cannot_read():
    good = [np.array([1.0, 2.0])] * 5
    with pytest.raises(ValueError, match="five readings"):
        _rating.rate_arrays(good[:4])
    with pytest.raises(TypeError, match="numpy arrays"):
        _rating.rate_arrays([[1.0, 2.0]] * 5)
    with pytest.raises(ValueError, match="wind: shape differs"):
        _rating.rate_arrays(good[:2] + [np.array([1.0])] + good[3:])
    with pytest.raises(TypeError, match="humidity: byte order not native"):
        _rating.rate_arrays([good[0], good[1].astype(">f8")] + good[2:])
    with pytest.raises(TypeError, match="temperature: unsupported element type int32"):
        _rating.rate_arrays([good[0].astype(np.int32)] + good[1:])
    with pytest.raises(TypeError):
        veldra.rate(1, 2, 3, 4)


def _out_arrays(size):
    """Arrays for every result of the extension, by name, each of its type."""
    arrays = {"fdi": np.float64, "rating": np.int32, "danger_class": np.int8,
              "discomfort": np.int32, "comfort_class": np.int8, "days_since_rain": np.float64,
              "rainfall": np.float64, "rated": np.uint8, "replaced": np.uint8,
              "refusal": np.uint8, "refused_reading": np.int8}
    return {name: np.full(size, 99, dtype) for name, dtype in arrays.items()}


def test_the_extension_writes_to_the_arrays_given_and_makes_the_others():
    readings = [np.array([30.0, 30.0, 95.0]), np.array([20.0, 20.0, 20.0]), np.array([20.0] * 3),
                np.array([0.0, 5.0, 0.0]), np.array([0.0, 3.0, 0.0])]
    made = _rating.rate_arrays(readings)
    given = _out_arrays(3)
    del given["discomfort"]  # made anew, as without out
    raw = _rating.rate_arrays(readings, out=given)
    for name, array in given.items():
        assert raw[name] is array, name
    for name, array in made.items():
        np.testing.assert_array_equal(raw[name], array, err_msg=name)


@pytest.mark.parametrize("change, error, message", [
    (lambda out: out.update(fdi=out["fdi"].astype(np.float32)), TypeError,
     r"out\[fdi\]: a C-order array of float64"),
    (lambda out: out.update(rating=out["rating"].astype(np.int64)), TypeError,
     r"out\[rating\]: a C-order array of int32"),
    (lambda out: out.update(rainfall=np.zeros((3, 2))[:, 0]), TypeError,
     r"out\[rainfall\]: a C-order array"),
    (lambda out: out.update(refusal=np.zeros(2, np.uint8)), ValueError,
     r"out\[refusal\]: shape differs"),
    (lambda out: out["rated"].setflags(write=False), ValueError, r"out\[rated\]: .*read-only"),
    (lambda out: out.update(error=np.zeros(3)), ValueError, "no result array is named 'error'"),
    (lambda out: out.update(colour=np.zeros(3)), ValueError, "no result array is named 'colour'"),
])
def test_the_extension_refuses_arrays_it_cannot_write_to(change, error, message):
    out = _out_arrays(3)
    change(out)
    with pytest.raises(error, match=message):
        _rating.rate_arrays([np.array([30.0, 30.0, 30.0])] * 5, out=out)


def test_the_extension_takes_a_dict_of_arrays_to_write_to():
    with pytest.raises(TypeError, match="out: a dict"):
        _rating.rate_arrays([np.array([30.0])] * 5, out=[np.zeros(1)])


@pytest.mark.parametrize("readings, cells", [
    ([np.array([30.0, 30.0])] * 5, [6]),  # a count for each row is needed
    ([np.array([[30.0, 30.0]])] * 5, [[6, 6]]),  # table rows are one-dimensional
    ([np.array([30.0, 30.0])] * 5, ["six", "6"]),
])
def test_the_extension_refuses_cells_that_are_not_one_per_row(readings, cells):
    with pytest.raises(ValueError, match="cells: one count per row"):
        _rating.rate_arrays(readings, np.array(cells), 6)


def test_unknown_fields():
    r = veldra.rate(30, 20, 20, 0, 0)
    with pytest.raises(KeyError):
        r["colour"]
    with pytest.raises(AttributeError, match="no field 'colour'"):
        r.colour


def test_masked_elements_are_missing_readings_not_their_fill_values():
    # netCDF4 hands over masked arrays; the value under a mask is a fill
    # value (-9999 here), never a reading.
    humidity = np.ma.masked_array([20.0, 35.0, -9999.0, 40.0], mask=[0, 0, 1, 0])
    days = np.ma.masked_array([5, 5, 5, -1], mask=[0, 0, 1, 1])
    r = veldra.rate(30, humidity, 20, days, 3)
    plain = veldra.rate(30, [20.0, 35.0], 20, 5, 3)
    assert list(r.rating[:2]) == list(plain.rating)
    assert list(r.rated) == [True, True, False, False]
    # The first masked reading in the window's order names the refusal.
    assert list(r.error) == ["", "", "the humidity reading is missing",
                             "the days_since_rain reading is missing"]
    assert r.rating.mask.tolist() == [False, False, True, True]
    assert np.isnan(r.fdi[2:]).all() and np.isnan(r.days_since_rain[2:]).all()
    assert list(r.danger_class[2:]) == ["", ""]


# Rows of readings (as a table's texts; the rainfall a nullable number) and
# the reading each is refused for, with the refusal's kind: the first
# reading in the window's order that is not a number or above its limit,
# and a missing one before either; none where rated or out of range.
REFUSED_READINGS = [
    (("abc", "20", "20", "5", 3.0), "temperature", "not_a_number"),
    (("30", "101", "20", "5", 3.0), "humidity", "above_limit"),
    (("30", "20", "250", "5", 3.0), "wind", "above_limit"),
    (("30", "20", "20", "5 days", 3.0), "days_since_rain", "not_a_number"),
    (("30", "20", "20", "5", None), "rainfall", "missing"),
    (("75", "abc", "20", "5", 3.0), "temperature", "above_limit"),
    (("30", "abc", "20", "5", None), "rainfall", "missing"),
    (("-1e20", "20", "20", "5", 3.0), None, "out_of_range"),
    (("30", "20", "20", "0", 0.0), None, "rated"),
    (("30", "20", "20", "5", 3.0), None, "rated"),
]


def refused_reading_columns():
    """The table's readings by name: texts, and the rainfall as Float64
    with <NA> for the missing ones."""
    import pandas as pd

    rows = [readings for readings, _, _ in REFUSED_READINGS]
    columns = {name: pd.Series([row[r] for row in rows], dtype=object)
               for r, name in enumerate(veldra.READINGS[:4])}
    columns["rainfall"] = pd.array([row[4] for row in rows], dtype="Float64")
    return columns


def test_the_refused_reading_is_named_by_rate_and_rate_frame():
    import pandas as pd

    columns = refused_reading_columns()
    expected = [reading for _, reading, _ in REFUSED_READINGS]
    r = veldra.rate(*columns.values())
    assert list(r.refused_reading) == [reading or "" for reading in expected]
    assert list(r.refusal) == [veldra.REFUSAL_CODES[kind] for _, _, kind in REFUSED_READINGS]

    out = veldra.rate_frame(pd.DataFrame(columns))
    named = out["refused_reading"]
    assert list(named.cat.categories) == list(veldra.READINGS)
    assert [None if pd.isna(value) else value for value in named] == expected
    pd.testing.assert_series_equal(r.to_pandas()["refused_reading"], named)


def test_the_refused_reading_is_a_flag_variable_of_xarray_results(tmp_path):
    import xarray

    import veldra.xarray

    columns = refused_reading_columns()
    rainfall = columns.pop("rainfall").to_numpy(dtype=np.float64, na_value=np.nan)
    ds = xarray.Dataset({name: ("row", values.to_numpy()) for name, values in columns.items()})
    ds["rainfall"] = ("row", rainfall)
    ds["rainfall"].encoding["_FillValue"] = -1.0  # NaN: a decoded fill, so missing
    rated = veldra.xarray.rate(ds)
    codes = [veldra.READINGS.index(reading) if reading else -1
             for _, reading, _ in REFUSED_READINGS]
    assert rated["refused_reading"].dtype == np.int8
    assert list(rated["refused_reading"].values) == codes
    attrs = rated["refused_reading"].attrs
    assert list(attrs["flag_values"]) == list(range(len(veldra.READINGS)))
    assert attrs["flag_meanings"].split() == list(veldra.READINGS)

    # In a file, the rated elements are the fill, read back as NaN.
    path = tmp_path / "rated.nc"
    rated.to_netcdf(path)
    with xarray.open_dataset(path) as back:
        values = back["refused_reading"].values
        np.testing.assert_array_equal(np.where(np.isnan(values), -1, values), codes)
        assert back["refused_reading"].attrs["flag_meanings"] == attrs["flag_meanings"]
