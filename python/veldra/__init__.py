"""Fire danger ratings for numpy arrays, pandas frames and xarray datasets.

Every reading is rated with the calculator's own steps (the C++ rating
library behind the window and veldra-rate), as the text it would be typed
as: a float as the shortest decimal that reads back as it (what Python
prints), a float32 as the shortest decimal of the float32, an integer as its
digits, a string as it stands. NaN and the infinities are typed as "nan",
"inf" and "-inf", and get those texts' message.

    >>> import veldra
    >>> r = veldra.rate(30, 20, 20, 0, 0)
    >>> r.fdi, r.rating, r.danger_class, r.discomfort, r.comfort_class
    (69.98484848484848, 70, 'Orange', 32, 'Very Uncomfortable')

A reading that cannot be rated has no numbers: NaN in `fdi` and in the
values used, a masked `rating` and `discomfort` (numpy.ma), "" as its
classes, and the window's message in `error`. See docs/python.md.
"""

from collections import namedtuple
from collections.abc import Mapping

import numpy as np

from . import _rating

__all__ = [
    "rate",
    "rate_frame",
    "Ratings",
    "READINGS",
    "RESULTS",
    "DANGER_CLASSES",
    "COMFORT_CLASSES",
]

# veldra-rate's reading columns, in the window's field order.
READINGS = tuple(_rating.READING_NAMES)

# The rating library's result columns, as every front end names, orders and
# describes them. kind: "number" (float64), "whole_number" (int32), "class"
# (one of `classes`, lowest first; int8 place, -1 for none) or "text".
_ResultColumn = namedtuple("_ResultColumn", "name kind title units classes")
_RESULT_COLUMNS = tuple(_ResultColumn(*column) for column in _rating.RESULT_COLUMNS)
_COLUMNS = {column.name: column for column in _RESULT_COLUMNS}

# veldra-rate's result columns.
RESULTS = tuple(column.name for column in _RESULT_COLUMNS)
DANGER_CLASSES = _COLUMNS["danger_class"].classes  # lowest danger first
COMFORT_CLASSES = _COLUMNS["comfort_class"].classes

# The values used for the last two readings, beside the results.
_USED = READINGS[3:]
_FIELDS = RESULTS + _USED


def _default_value(text):
    """The number a default the window shows ("10") stands for."""
    return int(text) if text.isdigit() else float(text)


def _reading_named(name):
    """The reading a column or variable name names, as veldra-rate matches
    a header (any ASCII case, spaces around ignored), or None."""
    reading = _rating.reading_named(name)
    return None if reading is None else READINGS[reading]


def _object_text(value, name):
    """The text an element of an object array is typed as."""
    if isinstance(value, str):
        return value
    if value is None or value is getattr(_pandas(), "NA", None):
        return ""  # an empty field, as an empty CSV cell
    if isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name}: a truth value is not a reading: {value!r}")
    if isinstance(value, np.float32):
        return _rating.shortest_float32_text(value)
    if isinstance(value, (float, np.floating)):
        return repr(float(value))
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    if isinstance(value, bytes):
        return value.decode("utf-8", "surrogateescape")
    raise TypeError(f"{name}: {type(value).__name__} is not a reading: {value!r}")


def _pandas():
    import sys

    return sys.modules.get("pandas")


def _reading_array(value, name):
    """`value` as a numpy array of an element kind the rating loop reads."""
    array = np.asarray(value)
    kind = array.dtype.kind
    size = array.dtype.itemsize
    if kind == "f" and size in (4, 8):
        return array.astype(array.dtype.newbyteorder("="), copy=False)
    if kind == "i":
        return array.astype(np.int64, copy=False)
    if kind == "u":
        return array.astype(np.uint64, copy=False)
    if kind == "S":
        return array
    if kind == "U":
        return array.astype(array.dtype.newbyteorder("="), copy=False)
    if kind == "O":
        texts = [_object_text(element, name) for element in array.ravel()]
        return np.array(texts, dtype=str).reshape(array.shape) if texts else np.empty(array.shape, "U1")
    if kind == "b":
        raise TypeError(f"{name}: truth values are not readings")
    raise TypeError(
        f"{name}: readings of type {array.dtype} are not read; "
        "give float64, float32, integers or strings"
    )


class Ratings(Mapping):
    """The results of veldra.rate, by veldra-rate's column names.

    Fields, as attributes and by name (r.rating, r["rating"]):
      fdi              float64, the unrounded fire danger index; NaN if refused
      rating           int32 masked array (numpy.ma); masked if refused
      danger_class     str ("Blue" ... "Red"); "" if refused or rating < 0
      discomfort       int32 masked array; masked if refused
      comfort_class    str ("Comfortable" ...); "" if refused
      error            str, the window's message; "" where rated
      days_since_rain  float64, the days used (10 in place of 0 or less)
      rainfall         float64, the rainfall used (1 in place of 0 or less)
    and `rated` (bool), `danger_class_code` and `comfort_class_code` (int8,
    the index into DANGER_CLASSES / COMFORT_CLASSES, -1 for none).
    Each has the readings' broadcast shape; for scalar readings the fields
    are scalars.
    """

    def __init__(self, raw, shape):
        self._raw = raw
        self._shape = tuple(shape)
        self._cache = {}

    @property
    def shape(self):
        return self._shape

    @property
    def rated(self):
        return self._scalar(self._raw["rated"].astype(bool))

    @property
    def danger_class_code(self):
        return self._scalar(self._raw["danger_class"])

    @property
    def comfort_class_code(self):
        return self._scalar(self._raw["comfort_class"])

    @property
    def replaced(self):
        """1 where the days were replaced, 2 where the rainfall (and days) were."""
        return self._scalar(self._raw["replaced"])

    def _scalar(self, array):
        return array[()] if getattr(array, "ndim", None) == 0 else array

    def _make(self, name):
        raw = self._raw
        column = _COLUMNS.get(name)
        if column is None or column.kind == "number":
            return raw[name]
        if column.kind == "whole_number":
            return np.ma.MaskedArray(raw[name], mask=raw["rated"] == 0)
        if column.kind == "class":
            lookup = np.array(column.classes + ("",), dtype=object)  # code -1: the last
            return lookup[raw[name]]
        return _texts(raw, name, self._shape)

    def __getitem__(self, name):
        if name not in _FIELDS:
            raise KeyError(name)
        if name not in self._cache:
            self._cache[name] = self._make(name)
        return self._scalar(self._cache[name])

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        try:
            return self[name]
        except KeyError:
            raise AttributeError(f"Ratings has no field {name!r}") from None

    def __iter__(self):
        return iter(_FIELDS)

    def __len__(self):
        return len(_FIELDS)

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(_FIELDS))

    def __repr__(self):
        rated = int(np.count_nonzero(self._raw["rated"]))
        total = int(np.prod(self._shape, dtype=np.int64))
        return f"<veldra.Ratings shape={self._shape} rated={rated} of {total}>"


def _texts(raw, name, shape):
    """A text column: each refused element's text, "" elsewhere, as str objects."""
    # Filling an empty array is three times as quick as np.full for objects.
    texts = np.empty(shape, dtype=object)
    texts.fill("")
    texts.reshape(-1)[raw["refused_at"]] = raw[name]
    return texts


def _rate_raw(temperature, humidity, wind, days_since_rain, rainfall):
    """The rating loop's own arrays for five array-likes, and their shape."""
    values = (temperature, humidity, wind, days_since_rain, rainfall)
    arrays = [_reading_array(value, name) for value, name in zip(values, READINGS)]
    try:
        arrays = np.broadcast_arrays(*arrays)
    except ValueError:
        shapes = ", ".join(f"{name} {a.shape}" for name, a in zip(READINGS, arrays))
        raise ValueError(f"the readings' shapes do not broadcast together: {shapes}") from None
    shape = arrays[0].shape
    raw = _rating.rate_arrays(arrays)
    masks = [np.ma.getmaskarray(value) if np.ma.isMaskedArray(value) else None for value in values]
    if any(mask is not None and mask.any() for mask in masks):
        _refuse_masked(raw, masks, shape)
    return raw, shape


def _refuse_masked(raw, masks, shape):
    """Refuses the elements where a reading is masked (netCDF's missing
    values), with the message naming the first such reading, as if rated."""
    first = np.full(shape, -1, dtype=np.int8)
    for reading in reversed(range(len(READINGS))):
        if masks[reading] is not None:
            first[np.broadcast_to(masks[reading], shape)] = reading
    first = first.reshape(-1)
    missing = np.flatnonzero(first >= 0)
    flat = {name: raw[name].reshape(-1) for name in raw if isinstance(raw[name], np.ndarray)
            and raw[name].shape == shape}
    for column in _RESULT_COLUMNS:
        if column.kind == "number":
            flat[column.name][missing] = np.nan
        elif column.kind == "whole_number":
            flat[column.name][missing] = 0
        elif column.kind == "class":
            flat[column.name][missing] = -1
    for name in _USED:
        flat[name][missing] = np.nan
    flat["rated"][missing] = 0
    flat["replaced"][missing] = 0
    texts = [column.name for column in _RESULT_COLUMNS if column.kind == "text"]
    messages = {name: dict(zip(raw["refused_at"].tolist(), raw[name])) for name in texts}
    for index in missing.tolist():
        for name in texts:
            messages[name][index] = _rating.MISSING_READING_MESSAGES[first[index]]
    order = sorted(messages[texts[0]]) if texts else sorted(missing.tolist())
    raw["refused_at"] = np.array(order, dtype=np.int64)
    for name in texts:
        raw[name] = [messages[name][index] for index in order]


def rate(temperature, humidity, wind, days_since_rain, rainfall):
    """Rates readings given as array-likes, broadcast together as numpy does.

    Temperature in degrees Celsius, relative humidity in percent, wind
    speed in km/h, days since rain, rainfall in mm. Returns Ratings.
    """
    raw, shape = _rate_raw(temperature, humidity, wind, days_since_rain, rainfall)
    return Ratings(raw, shape)


def _reading_columns(columns):
    """The frame's column of each reading, matched as veldra-rate matches a
    header: any ASCII case, spaces around the name ignored."""
    found = {}
    for column in columns:
        key = _reading_named(column)
        if key is not None:
            if key in found:
                raise ValueError(f"the frame names column '{key}' twice")
            found[key] = column
    for name in READINGS:
        if name not in found:
            raise KeyError(f"the frame has no column '{name}'")
    return [found[name] for name in READINGS]


def _shown(column, replaced_here, default):
    """A reading column as the window shows it: the default (its text, or
    its number in a column of numbers) where the reading was replaced."""
    if not replaced_here.any():
        return column
    if column.dtype.kind in "iuf":
        value = _default_value(default)
    else:
        column = column.astype(object)
        value = default
    return column.mask(replaced_here, value)


def rate_frame(frame):
    """Rates every row of a pandas DataFrame.

    The readings are found by veldra-rate's column names in any case; other
    columns pass through. Returns a copy with the result columns added as
    veldra-rate adds them: fdi (float64, NaN if refused), rating and
    discomfort (Int32, <NA> if refused), danger_class and comfort_class
    (categoricals, NaN where none), error (str, "" where rated). As in
    veldra-rate, the days and rainfall columns show 10 and 1 where the
    window replaces a reading of 0 or less.
    """
    import pandas as pd

    columns = _reading_columns(frame.columns)
    raw, _ = _rate_raw(*(frame[column].to_numpy() for column in columns))
    refused = raw["rated"] == 0
    out = frame.copy()
    index = out.index
    days, rain = columns[3], columns[4]
    # replaced: 1 where the days show their default, 2 where the rainfall does too.
    out[days] = _shown(out[days], raw["replaced"] >= 1, _rating.DEFAULT_DAYS_SINCE_RAIN)
    out[rain] = _shown(out[rain], raw["replaced"] == 2, _rating.DEFAULT_RAINFALL)
    for column in _RESULT_COLUMNS:
        name = column.name
        if column.kind == "number":
            values = raw[name]
        elif column.kind == "whole_number":
            values = pd.arrays.IntegerArray(raw[name], refused.copy())
        elif column.kind == "class":
            values = pd.Categorical.from_codes(raw[name], categories=column.classes)
        else:
            values = _texts(raw, name, (len(frame),))
        out[name] = pd.Series(values, index=index)
    return out
