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
classes, and the window's message in `error`.

A table is read as veldra-rate reads it, each cell as its text, and rated
as veldra-rate rates it with veldra.rate_frame(veldra.read_csv(path)).
See docs/python.md.
"""

import os
import warnings
from collections import namedtuple

import numpy as np

from . import _rating
from ._version import __version__

__all__ = [
    "rate",
    "rate_frame",
    "read_csv",
    "Ratings",
    "READINGS",
    "RESULTS",
    "DANGER_CLASSES",
    "COMFORT_CLASSES",
    "REFUSAL_CODES",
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
# Fields of Ratings beside those: whether rated, the classes' places, what
# the window replaced, why the readings were refused and which one was.
_MORE_FIELDS = ("rated", "danger_class_code", "comfort_class_code", "replaced", "refusal",
                "refused_reading")
# The field, frame column and xarray variable of the reading refused.
_REFUSED_READING = "refused_reading"

# The rating library's refusal codes by name ("rated", "not_a_number", ...
# "missing"), as netCDF flags and the refusal fields hold them.
REFUSAL_CODES = {name: code for code, name, _ in _rating.REFUSAL_KINDS}
# The refused readings' names by their codes; code -1 (none) is the last.
_READING_NAMES = np.array(READINGS + ("",), dtype=object)
# Results of at most this many elements show their values in their repr.
_SHOWN_SIZE = 20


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


# The element types of object arrays numpy converts as _object_text would
# type them: a float64 is rated as its shortest text and an integer as its
# digits either way. (A numpy float32 is not among them: its text is the
# float32's.)
_FLOAT_TYPES = frozenset({float, np.float64})
_INTEGER_TYPES = frozenset({int, np.int64, np.int32, np.int16, np.int8, np.uint32, np.uint16,
                            np.uint8})


def _uniform_objects(array):
    """An object array of floats only, integers only or str only, converted
    by numpy (no Python function per element); None for any other."""
    types = set(map(type, array.ravel()))
    if not types:
        return None
    try:
        if types <= _FLOAT_TYPES:
            return array.astype(np.float64)
        if types <= _INTEGER_TYPES:
            return array.astype(np.int64)
    except OverflowError:  # an int past int64: typed by its digits, one by one
        return None
    if types == {str}:
        return array.astype(str)
    return None


def _nullable_as_masked(value):
    """A pandas nullable array or Series (Float64, Int64, ...) as a numpy
    masked array of its values and its mask, taken whole: <NA> is a missing
    reading. Anything else as given."""
    pd = _pandas()
    if pd is None:
        return value
    if isinstance(value, (pd.Series, pd.Index)):
        value = value.array
    if isinstance(value, (pd.arrays.FloatingArray, pd.arrays.IntegerArray)):
        dtype = value.dtype.numpy_dtype
        return np.ma.masked_array(value.to_numpy(dtype=dtype, na_value=dtype.type(0)),
                                  mask=value.isna())
    return value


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
        uniform = _uniform_objects(array)
        if uniform is not None:
            return _reading_array(uniform, name)
        texts = [_object_text(element, name) for element in array.ravel()]
        return np.array(texts, dtype=str).reshape(array.shape) if texts else np.empty(array.shape, "U1")
    if kind == "b":
        raise TypeError(f"{name}: truth values are not readings")
    raise TypeError(
        f"{name}: readings of type {array.dtype} are not read; "
        "give float64, float32, integers or strings"
    )


class Ratings:
    """The results of veldra.rate, by veldra-rate's column names.

    Fields, as attributes and by name (r.rating, r["rating"], "rating" in r):
      fdi              float64, the unrounded fire danger index; NaN if refused
      rating           int32 masked array (numpy.ma); masked if refused
      danger_class     str ("Blue" ... "Red"); "" if refused or rating < 0
      discomfort       int32 masked array; masked if refused
      comfort_class    str ("Comfortable" ...); "" if refused
      error            str, the window's message; "" where rated
      days_since_rain  float64, the days used (10 in place of 0 or less)
      rainfall         float64, the rainfall used (1 in place of 0 or less)
    and `rated` (bool), `danger_class_code` and `comfort_class_code` (int8,
    the index into DANGER_CLASSES / COMFORT_CLASSES, -1 for none),
    `replaced` (1: days replaced, 2: days and rainfall), `refusal` (int8,
    why refused: a code of REFUSAL_CODES, 0 where rated) and
    `refused_reading` (str, the name in READINGS of the reading refused:
    one not a number, above its limit or missing; "" where rated or where
    no one reading is to blame).
    Each has the readings' broadcast shape; for scalar readings the fields
    are scalars.

    r.keys() names the fields and dict(r) holds them all; r.to_pandas()
    makes a DataFrame of the columns rate_frame adds (the first six and
    refused_reading) and the days and rainfall used. A Ratings is not a
    collection of its field names: iterating one raises TypeError, so
    pandas.DataFrame(r) fails instead of making a frame of the names.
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

    @property
    def refusal(self):
        """Why each element was refused, as a code of REFUSAL_CODES (0 where rated)."""
        return self._scalar(self._raw["refusal"])

    @property
    def refused_reading(self):
        """The reading each element was refused for, by its name in READINGS;
        "" where rated or refused for no one reading."""
        if _REFUSED_READING not in self._cache:
            self._cache[_REFUSED_READING] = _READING_NAMES[self._raw[_REFUSED_READING]]
        return self._scalar(self._cache[_REFUSED_READING])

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
        if name in _MORE_FIELDS:
            return getattr(self, name)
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

    def __contains__(self, name):
        return isinstance(name, str) and (name in _FIELDS or name in _MORE_FIELDS)

    def keys(self):
        """The names of the fields."""
        return _FIELDS + _MORE_FIELDS

    def __iter__(self):
        raise TypeError(
            "a Ratings is not iterable: r.keys() names its fields, "
            "r.to_pandas() makes a DataFrame of them"
        )

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(self.keys()))

    def to_pandas(self):
        """veldra-rate's result columns, refused_reading and the days and
        rainfall used, as a pandas DataFrame typed as rate_frame types them:
        a row per element in C order, indexed by its place on each dimension
        (dim_0, dim_1, ...) where the readings have more than one."""
        import pandas as pd

        size = int(np.prod(self._shape, dtype=np.int64))
        if len(self._shape) > 1:
            index = pd.MultiIndex.from_product(
                [range(extent) for extent in self._shape],
                names=[f"dim_{d}" for d in range(len(self._shape))],
            )
        else:
            index = pd.RangeIndex(size)
        columns = _frame_results(self._raw, size)
        for name in _USED:
            columns[name] = self._raw[name].reshape(-1)
        return pd.DataFrame(columns, index=index)

    def __repr__(self):
        rated = int(np.count_nonzero(self._raw["rated"]))
        total = int(np.prod(self._shape, dtype=np.int64))
        head = f"<veldra.Ratings shape={self._shape} rated={rated} of {total}"
        if total > _SHOWN_SIZE:
            return head + ">"
        width = max(len(name) for name in _FIELDS)
        lines = [head]
        for name in _FIELDS:
            shown = _shown_value(self[name]).replace("\n", "\n" + " " * (width + 3))
            lines.append(f"  {name:<{width}} {shown}")
        return "\n".join(lines) + ">"


def _shown_value(value):
    """A field's values as the repr of Ratings shows them: numbers as Python
    prints them, texts quoted, -- where masked."""
    if isinstance(value, str):
        return repr(value)
    if np.ma.isMaskedArray(value):
        return str(value)
    if isinstance(value, np.ndarray):
        return np.array2string(value, floatmode="unique")
    return str(value)


def _texts(raw, name, shape):
    """A text column: each refused element's text, "" elsewhere, as str objects."""
    # Filling an empty array is three times as quick as np.full for objects.
    texts = np.empty(shape, dtype=object)
    texts.fill("")
    texts.reshape(-1)[raw["refused_at"]] = raw[name]
    return texts


def _marker_texts(missing):
    """Missing-value markers as the texts the rating library matches: a
    number as the text it is rated as (-999 then matches "-999.0" by
    value), a text as it stands ("NA", "n/a")."""
    if missing is None:
        return []
    if isinstance(missing, (str, bytes, int, float, np.number)):
        missing = [missing]
    texts = []
    for marker in missing:
        if isinstance(marker, bytes):
            texts.append(marker.decode("utf-8", "surrogateescape"))
        elif isinstance(marker, str):
            texts.append(marker)
        elif isinstance(marker, (bool, np.bool_)):
            raise TypeError(f"missing: {marker!r} is not a number or a text")
        elif isinstance(marker, (int, np.integer)):
            texts.append(str(int(marker)))
        elif isinstance(marker, (float, np.floating)):
            texts.append(_rating.shortest_text(float(marker)))
        else:
            raise TypeError(f"missing: {marker!r} is not a number or a text")
    return texts


def _rate_raw(temperature, humidity, wind, days_since_rain, rainfall, rows=None, missing=None,
              out=None):
    """The rating loop's own arrays for five array-likes, and their shape.
    `rows`, for the columns of a table read by read_csv: (the cells of each
    row, the header's), where a row of another width is refused. `missing`:
    the markers of a missing reading (see rate). `out`: arrays of the
    broadcast shape the loop writes to instead of new ones, by name."""
    values = tuple(_nullable_as_masked(value)
                   for value in (temperature, humidity, wind, days_since_rain, rainfall))
    arrays = [_reading_array(value, name) for value, name in zip(values, READINGS)]
    try:
        arrays = np.broadcast_arrays(*arrays)
    except ValueError:
        shapes = ", ".join(f"{name} {a.shape}" for name, a in zip(READINGS, arrays))
        raise ValueError(f"the readings' shapes do not broadcast together: {shapes}") from None
    shape = arrays[0].shape
    markers = _marker_texts(missing)
    if rows is None:
        raw = _rating.rate_arrays(arrays, missing=markers, out=out)
    else:
        raw = _rating.rate_arrays(arrays, *rows, missing=markers, out=out)
    # The codes are below 128: int8, as netCDF classic files hold them.
    raw["refusal"] = raw["refusal"].view(np.int8)
    masks = [np.ma.getmaskarray(value) if np.ma.isMaskedArray(value) else None for value in values]
    if rows is not None:
        # veldra-rate refuses a row of the wrong width before its readings.
        fits = rows[0] == rows[1]
        masks = [None if mask is None else mask & fits for mask in masks]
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
    flat["refusal"][missing] = REFUSAL_CODES["missing"]
    flat[_REFUSED_READING][missing] = first[missing]
    texts = [column.name for column in _RESULT_COLUMNS if column.kind == "text"]
    messages = {name: dict(zip(raw["refused_at"].tolist(), raw[name])) for name in texts}
    for index in missing.tolist():
        for name in texts:
            messages[name][index] = _rating.MISSING_READING_MESSAGES[first[index]]
    order = sorted(messages[texts[0]]) if texts else sorted(missing.tolist())
    raw["refused_at"] = np.array(order, dtype=np.int64)
    for name in texts:
        raw[name] = [messages[name][index] for index in order]


def rate(temperature, humidity, wind, days_since_rain, rainfall, missing=None):
    """Rates readings given as array-likes, broadcast together as numpy does.

    Temperature in degrees Celsius, relative humidity in percent, wind
    speed in km/h, days since rain, rainfall in mm. Returns Ratings.

    `missing` names values that stand for a missing reading, as a table's
    -999 (a number or text, or a sequence of them): a number matches a
    reading of the same value (-999 matches -999.0 and "-9.99e2"), a text
    matches a text reading as it stands, spaces around it aside ("n/a").
    Such a reading is refused as missing, as veldra-rate --missing refuses
    it; by default none is, and -999 is rated as a reading.
    """
    raw, shape = _rate_raw(temperature, humidity, wind, days_since_rain, rainfall,
                           missing=missing)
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


def _frame_results(raw, count):
    """The result columns as rate_frame adds them, by name: numbers as
    float64 (NaN), whole numbers as Int32 (<NA>), classes as ordered
    categoricals (NaN for none), texts as str ("" where rated), then the
    refused reading as a categorical of READINGS (NaN for none)."""
    import pandas as pd

    refused = raw["rated"].reshape(-1) == 0
    columns = {}
    for column in _RESULT_COLUMNS:
        name = column.name
        if column.kind == "number":
            values = raw[name].reshape(-1)
        elif column.kind == "whole_number":
            values = pd.arrays.IntegerArray(raw[name].reshape(-1), refused.copy())
        elif column.kind == "class":
            values = pd.Categorical.from_codes(
                raw[name].reshape(-1), categories=column.classes, ordered=True
            )
        else:
            values = _texts(raw, name, (count,))
        columns[name] = values
    columns[_REFUSED_READING] = pd.Categorical.from_codes(
        raw[_REFUSED_READING].reshape(-1), categories=READINGS)
    return columns


def _row_cells(frame):
    """(cells of each row, the header's) of a frame read by read_csv whose
    rows differ in width from its header, matched to the frame's rows by
    index label; None for any other frame."""
    cells = frame.attrs.get("cells")
    header_cells = frame.attrs.get("header_cells")
    if cells is None or header_cells is None:
        return None
    if cells.index.equals(frame.index):
        counts = cells.to_numpy()
    elif frame.index.is_unique and cells.index.is_unique:
        # Rows added since have no count: they are rated on their cells.
        counts = cells.reindex(frame.index).fillna(header_cells).to_numpy()
    else:
        warnings.warn(
            "the frame's rows no longer match the rows read by read_csv (their index "
            "labels repeat): rows of the wrong width are rated from the cells they have",
            stacklevel=3,
        )
        return None
    return counts.astype(np.int64), int(header_cells)


def rate_frame(frame, missing=None):
    """Rates every row of a pandas DataFrame.

    `missing`: the markers of a missing reading, as for rate; by default
    those read_csv was given (frame.attrs["missing"]), else none.

    The readings are found by veldra-rate's column names in any case; other
    columns pass through. Returns a copy with the result columns added as
    veldra-rate adds them: fdi (float64, NaN if refused), rating and
    discomfort (Int32, <NA> if refused), danger_class and comfort_class
    (ordered categoricals in class order, lowest first; NaN where none),
    error (str, "" where rated); then refused_reading, the reading refused
    (a categorical of READINGS; NaN where rated or where no one reading is
    to blame). As in veldra-rate, the days and rainfall columns show 10 and
    1 where the window replaces a reading of 0 or less.

    A table is best read with veldra.read_csv, which keeps each cell's text:
    rate_frame then rates exactly what veldra-rate rates. A float column is
    rated as the shortest text of each double, and pandas.read_csv's default
    float parser is not correctly rounded: a cell with many digits (such as
    51.199999999999996) may be read as a neighbouring double, whose text is
    another reading and may cross a rating's bound. Even a correctly rounded
    parser (float_precision="round_trip") keeps only the double, not a
    cell's further digits. Rows read by read_csv with more or fewer cells
    than the header (frame.attrs["cells"]) are refused with veldra-rate's
    message.
    """
    import pandas as pd

    if not isinstance(frame, pd.DataFrame):
        raise TypeError(
            f"rate_frame takes a pandas DataFrame, not {type(frame).__name__}; "
            "veldra.rate takes arrays and Series"
        )
    columns = _reading_columns(frame.columns)
    if missing is None:
        missing = frame.attrs.get("missing")
    raw, _ = _rate_raw(*(frame[column].array for column in columns), rows=_row_cells(frame),
                       missing=missing)
    out = frame.copy()
    index = out.index
    days, rain = columns[3], columns[4]
    # replaced: 1 where the days show their default, 2 where the rainfall does too.
    out[days] = _shown(out[days], raw["replaced"] >= 1, _rating.DEFAULT_DAYS_SINCE_RAIN)
    out[rain] = _shown(out[rain], raw["replaced"] == 2, _rating.DEFAULT_RAINFALL)
    for name, values in _frame_results(raw, len(frame)).items():
        out[name] = pd.Series(values, index=index)
    # The table's widths belong to the frame read, not to the rated one.
    out.attrs.pop("cells", None)
    out.attrs.pop("header_cells", None)
    return out


def _delimiter(delimiter):
    if delimiter == "\\t":
        return "\t"
    if (
        not isinstance(delimiter, str)
        or len(delimiter) != 1
        or not delimiter.isascii()
        or delimiter in "\"\r\n"
    ):
        raise ValueError(
            "the delimiter must be one ASCII character other than a quote or a line "
            f"break: {delimiter!r}"
        )
    return delimiter


def read_csv(path, delimiter=",", missing=None):
    """Reads a table of readings as veldra-rate reads it, into a pandas
    DataFrame of the texts in the file.

    Every column holds str (object dtype), each cell's text as written, so
    rate_frame rates what veldra-rate rates; bytes that are not UTF-8 are
    kept as surrogate escapes (the file's bytes are
    text.encode("utf-8", "surrogateescape")). The table may be UTF-8 or
    UTF-16 after its byte order mark; quoted cells, CR, LF and CR LF line
    ends are read as veldra-rate reads them, empty lines are skipped and a
    UTF-8 byte order mark is dropped. `delimiter` is one ASCII character,
    ";" for a spreadsheet saved where "," is the decimal separator, or a tab
    (given as the character or as backslash and t, as veldra-rate takes it).

    Raises ValueError for a table veldra-rate refuses whole: an empty file,
    malformed CSV, a header without a reading column or naming one twice.
    A row with more or fewer cells than the header warns; its cells are
    kept (None where it has none, the extra ones left out) and rate_frame
    refuses it with veldra-rate's message: the frame's attrs hold each
    row's number of cells ("cells", a Series on the frame's index) and the
    header's ("header_cells"). `missing` (markers of a missing reading, as
    for rate) is kept in frame.attrs["missing"] for rate_frame.
    """
    import pandas as pd

    delimiter = _delimiter(delimiter)
    name = os.fsdecode(path)
    with open(path, "rb") as file:
        header, columns, cells = _rating.read_table(file.fileno(), name, delimiter)
    frame = pd.DataFrame(dict(enumerate(columns)), index=pd.RangeIndex(len(cells)))
    frame.columns = pd.Index(header, dtype=object)
    if missing is not None:
        frame.attrs["missing"] = _marker_texts(missing)
    wrong = np.flatnonzero(cells != len(header))
    if wrong.size:
        frame.attrs["cells"] = pd.Series(cells, index=frame.index, name="cells")
        frame.attrs["header_cells"] = len(header)
        shown = ", ".join(str(row) for row in wrong[:5]) + (", ..." if wrong.size > 5 else "")
        warnings.warn(
            f"{name}: {wrong.size} row(s) have more or fewer cells than the header "
            f"(index {shown}); rate_frame refuses them",
            stacklevel=2,
        )
    return frame
