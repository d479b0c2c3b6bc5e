"""Ratings of an xarray Dataset, lazily on Dask where the data are chunked.

    >>> import xarray, veldra.xarray
    >>> ds = xarray.open_dataset("forecast.nc", chunks={"time": 1},
    ...                          decode_timedelta=False)
    >>> rated = veldra.xarray.rate(ds)          # lazy: a Dask graph
    >>> rated.to_netcdf("rated.nc")             # each chunk rated once

With a `distributed.Client` connected (to a LocalCluster or a scheduler on
other machines), the chunks are rated on its workers; each worker needs the
package veldra installed.
"""

import numpy as np
import xarray

from . import (
    READINGS,
    REFUSAL_CODES,
    _REFUSED_READING,
    _RESULT_COLUMNS,
    _USED,
    _rate_raw,
    _rating,
    _reading_named,
    _texts,
)

__all__ = ["rate", "UnitError", "REFUSAL", "REFUSED_READING"]

# The CF standard names each reading may be found by; the days since rain
# have none.
STANDARD_NAMES = {
    "temperature": ("air_temperature",),
    "humidity": ("relative_humidity",),
    "wind": ("wind_speed",),
    "days_since_rain": (),
    "rainfall": ("precipitation_amount", "lwe_thickness_of_precipitation_amount"),
}


def _unit_key(units):
    """A units text as compared: any case, spaces around and repeated ones
    ignored, "**" and "^" alike ("kg m**-2" is "kg m^-2")."""
    return " ".join(str(units).lower().split()).replace("**", "^")


# The unit each reading is rated in, as its usual spellings (compared by
# _unit_key), and the name messages give it.
UNITS = {
    "temperature": {
        "degc", "°c", "℃", "c", "deg c", "deg_c", "degree c", "degrees c", "degree_c",
        "degrees_c", "degreec", "degreesc", "degree_celsius", "degrees_celsius",
        "degree celsius", "degrees celsius", "celsius",
    },
    "humidity": {"%", "percent", "pct"},
    "wind": {
        "km/h", "km/hr", "km h-1", "km h^-1", "km.h-1", "km hr-1", "km hr^-1", "km hour-1",
        "km/hour", "kmh", "kph", "kilometer/hour", "kilometre/hour", "kilometers/hour",
        "kilometres/hour", "kilometer per hour", "kilometre per hour", "kilometers per hour",
        "kilometres per hour",
    },
    "days_since_rain": {"day", "days", "d"},
    "rainfall": {
        "mm", "millimeter", "millimetre", "millimeters", "millimetres", "kg m-2", "kg m^-2",
        "kg.m-2", "kg/m2", "kg/m^2", "l m-2", "l/m2",
    },
}
UNIT_NAMES = {"temperature": "degC", "humidity": "%", "wind": "km/h",
              "days_since_rain": "days", "rainfall": "mm"}

def _kelvin_to_celsius(kelvin):
    return kelvin - 273.15


def _fraction_to_percent(fraction):
    return fraction * 100.0


def _metres_per_second_to_km_per_hour(speed):
    return speed * 3.6


# The units converted on request (rate's `convert`), by reading: their
# spellings, the name messages give them, and the conversion (a module-level
# function, which a worker unpickles by name).
CONVERSIONS = {
    "temperature": (
        {"k", "kelvin", "kelvins", "degk", "deg k", "deg_k", "degree_k", "degrees_k",
         "degree k", "degrees k", "degree_kelvin", "degrees_kelvin"},
        "K", _kelvin_to_celsius,
    ),
    "humidity": ({"1", "fraction"}, "1", _fraction_to_percent),
    "wind": (
        {"m/s", "m s-1", "m s^-1", "m.s-1", "ms-1", "m/sec", "mps", "meter/second",
         "metre/second", "meters/second", "metres/second", "meter per second",
         "metre per second", "meters per second", "metres per second"},
        "m/s", _metres_per_second_to_km_per_hour,
    ),
}

# The fill value of the int8 flag variables: no class, no reading refused.
_FILL_FLAG = np.int8(-1)

# What each kind of result column is held as: whole numbers as float64, so
# that a refused element is NaN; classes as their int8 places.
_DTYPE_OF_KIND = {"number": np.float64, "whole_number": np.float64, "class": np.int8,
                  "text": object}

# The variable of the refusal codes (the rating library's, REFUSAL_CODES).
REFUSAL = "refusal"
# The variable of the reading refused: its place in READINGS, -1 for none.
REFUSED_READING = _REFUSED_READING


def _column_attrs(column):
    """CF attributes of a result column, from its title, units and classes."""
    attrs = {"long_name": column.title}
    if column.units:
        attrs["units"] = column.units
    if column.classes:
        attrs["flag_values"] = np.arange(len(column.classes), dtype=np.int8)
        attrs["flag_meanings"] = " ".join(name.replace(" ", "_") for name in column.classes)
    return attrs


_ATTRS = {column.name: _column_attrs(column) for column in _RESULT_COLUMNS}
_ATTRS[_USED[0]] = {
    "long_name": f"days since rain used ({_rating.DEFAULT_DAYS_SINCE_RAIN} in place of 0 or less)",
    "units": "days",
}
_ATTRS[_USED[1]] = {
    "long_name": f"rainfall used ({_rating.DEFAULT_RAINFALL} in place of 0 or less)",
    "units": "mm",
}
_ATTRS[REFUSAL] = {
    "long_name": "why the readings could not be rated; 0 where rated",
    "flag_values": np.array([code for code, _, _ in _rating.REFUSAL_KINDS], dtype=np.int8),
    "flag_meanings": " ".join(name for _, name, _ in _rating.REFUSAL_KINDS),
    "comment": "; ".join(f"{code}: {meaning}" for code, _, meaning in _rating.REFUSAL_KINDS),
}
_ATTRS[REFUSED_READING] = {
    "long_name": "the reading that could not be rated; -1 where rated or where no one "
                 "reading is to blame",
    "flag_values": np.arange(len(READINGS), dtype=np.int8),
    "flag_meanings": " ".join(READINGS),
}

_TEXTS = tuple(column.name for column in _RESULT_COLUMNS if column.kind == "text")


def _outputs(messages):
    """The result variables in order, (name, dtype): veldra-rate's columns
    with the refusal codes and the reading refused in place of the texts
    (beside them with `messages`), then the days and rainfall used."""
    outputs = []
    for column in _RESULT_COLUMNS:
        if column.kind != "text":
            outputs.append((column.name, _DTYPE_OF_KIND[column.kind]))
        elif column.name == _TEXTS[0]:
            outputs += [(REFUSAL, np.int8), (REFUSED_READING, np.int8)]
    if messages:
        outputs += [(name, object) for name in _TEXTS]
    return outputs + [(name, np.float64) for name in _USED]


class UnitError(ValueError):
    """A reading's units attribute names a unit the rating does not read."""


def _find(ds, reading, given=None):
    """The variable holding `reading`: the one named `given`, else by
    veldra-rate's name in any case, or by its CF standard name (as the
    variable's name or its standard_name attribute)."""
    if given is not None:
        if given not in ds.data_vars:
            raise KeyError(f"{reading}={given!r}: the dataset has no such variable")
        return ds[given]
    matches = [name for name in ds.data_vars if _reading_named(name) == reading]
    standard = STANDARD_NAMES[reading]
    if not matches and standard:
        matches = [name for name in ds.data_vars
                   if name in standard or ds[name].attrs.get("standard_name") in standard]
    if not matches:
        names = " or ".join(f"'{name}'" for name in standard)
        also = f" or with standard_name {names}" if standard else ""
        raise KeyError(f"the dataset has no variable '{reading}'{also}; name the "
                       f"variable with rate(ds, {reading}=...)")
    if len(matches) > 1:
        raise ValueError(f"the dataset has more than one variable for '{reading}': {matches}; "
                         f"name the one to rate with rate(ds, {reading}=...)")
    return ds[matches[0]]


def _conversion(variable, reading, convert):
    """The function converting the variable's values to the unit rated in,
    or None where they are in it; raises UnitError for any other unit, or
    one converted only on request when `convert` does not ask for it."""
    if variable.dtype.kind == "m":
        raise UnitError(
            f"variable '{variable.name}' ({reading}) was decoded as a time span; open the file "
            "with decode_timedelta=False so that the days are read as the numbers written"
        )
    units = variable.attrs.get("units")
    if units is None:
        return None
    key = _unit_key(units)
    if key in UNITS[reading]:
        return None
    spellings, name, function = CONVERSIONS.get(reading, ((), None, None))
    if key in spellings:
        if not convert:
            raise UnitError(
                f"variable '{variable.name}' ({reading}) is in '{units}'; the rating reads "
                f"{UNIT_NAMES[reading]}: give convert=True (or convert=[\"{reading}\"]) to "
                f"convert {name} to {UNIT_NAMES[reading]}"
            )
        if variable.dtype.kind not in "fiu":
            raise UnitError(f"variable '{variable.name}' ({reading}) holds texts, which are "
                            "not converted")
        return function
    convertible = "; K, m/s and fractions (1) are converted with convert=True" if (
        reading in CONVERSIONS) else ""
    raise UnitError(
        f"variable '{variable.name}' ({reading}) is in '{units}'; the rating reads "
        f"{UNIT_NAMES[reading]}{convertible}, and no other unit"
    )


def _asked(convert, reading):
    """Whether `convert` (True, False, or the readings to convert) asks to
    convert `reading`."""
    if isinstance(convert, bool):
        return convert
    if isinstance(convert, str):
        convert = (convert,)
    return reading in convert


def _missing_rule(variable):
    """How a variable marks a missing reading, as netCDF does: ("nan", None)
    where xarray decoded its _FillValue or missing_value into NaN, ("values",
    fills) where its attributes still name them, else (None, None)."""
    names = ("_FillValue", "missing_value")
    if any(name in variable.encoding for name in names):
        return ("nan", None)
    fills = [variable.attrs[name] for name in names if name in variable.attrs]
    if fills:
        return ("values", tuple(np.ravel(fills).tolist()))
    return (None, None)


def _masked(values, rule):
    """A block's readings with the missing ones masked (rate refuses them
    with the missing-reading message, not the NaN one)."""
    kind, fills = rule
    if kind == "nan":
        return np.ma.masked_array(values, mask=np.isnan(values))
    if kind == "values":
        return np.ma.masked_array(values, mask=np.isin(values, fills))
    return values


def _converted(values, function):
    """Readings in the unit rated in: the float64 result of the conversion,
    rated as its shortest text, as every float64 is."""
    if np.ma.isMaskedArray(values):
        # The masked elements stay masked; their fill values are not converted.
        return np.ma.masked_array(function(values.data.astype(np.float64)), mask=values.mask)
    return function(np.asarray(values, dtype=np.float64))


# A chunk's results are one block of memory, made by one task: a stretch
# for each variable but the messages, and for the rating loop's arrays the
# whole numbers are made from, each holding all of the chunk's elements in
# one type; the variables' chunks are views of their stretches. One
# allocation a chunk, rather than a dozen arrays and a copy of them, counts
# most where freed memory goes back to the system at once (distributed's
# workers): every new array is then fresh pages, each faulted in and zeroed.
# To Dask and xarray the block is a uint8 array of the chunk's shape and
# one more dimension, _BLOCK_BYTES long, last; in memory that dimension
# comes first, so that the bytes of a stretch lie together.
_BLOCK_DIM = "veldra_block_bytes"
# The rating loop's arrays that are not variables: its whole numbers (int32),
# whether rated and what was replaced.
_LOOP_ONLY = ([("loop " + column.name, np.int32) for column in _RESULT_COLUMNS
               if column.kind == "whole_number"] + [("rated", np.uint8), ("replaced", np.uint8)])


def _layout():
    """Where each stretch of a block starts, and its type, by name: the
    widest types first, so that each starts aligned."""
    stretches = [(name, np.dtype(dtype)) for name, dtype in _outputs(False) + _LOOP_ONLY]
    stretches.sort(key=lambda stretch: -stretch[1].itemsize)  # a stable sort
    layout, start = {}, 0
    for name, dtype in stretches:
        layout[name] = (start, dtype)
        start += dtype.itemsize
    return layout, start


_LAYOUT, _BLOCK_BYTES = _layout()


def _stretch(planes, name):
    """The stretch `name` of a block whose last dimension is brought first,
    as an array of the block's other dimensions: a view where the block is
    as made (a copy where Dask has moved it between processes and laid it
    out anew)."""
    start, dtype = _LAYOUT[name]
    stretch = np.ascontiguousarray(planes[start:start + dtype.itemsize])
    return stretch.reshape(-1).view(dtype).reshape(planes.shape[1:])


def _field(blocks, name):
    """Variable `name` of a chunk's block, given in a list as Dask gives the
    chunks along a dimension the result drops (concatenating them would copy
    the block). Runs on the workers."""
    (block,) = blocks
    return _stretch(np.moveaxis(block, -1, 0), name)


def _rate_block(temperature, humidity, wind, days_since_rain, rainfall, rules=None,
                conversions=None, messages=False):
    """Rates one block of readings into one block of the result variables
    (above), so that every variable taken from it costs one rating of the
    block; with `messages`, returns the texts (str objects) beside it. Runs
    on the workers, hence at module level."""
    readings = (temperature, humidity, wind, days_since_rain, rainfall)
    if rules is not None:
        readings = tuple(_masked(values, rule) for values, rule in zip(readings, rules))
    if conversions is not None:
        readings = tuple(values if function is None else _converted(values, function)
                         for values, function in zip(readings, conversions))
    shape = np.broadcast_shapes(*(np.shape(values) for values in readings))
    planes = np.empty((_BLOCK_BYTES,) + shape, dtype=np.uint8)
    loop = {name: _stretch(planes, name) for name in _LAYOUT}
    for column in _RESULT_COLUMNS:
        if column.kind == "whole_number":
            loop[column.name] = loop.pop("loop " + column.name)
    # The loop writes its codes as uint8; the variable holds them as int8.
    loop[REFUSAL] = loop[REFUSAL].view(np.uint8)
    raw, _ = _rate_raw(*readings, out=loop)
    for column in _RESULT_COLUMNS:
        if column.kind == "whole_number":
            values = _stretch(planes, column.name)
            np.copyto(values, raw[column.name])
            # The refused elements by their flat places: few, so cheaper to
            # reach than by a mask over the whole block.
            values.reshape(-1)[raw["refused_at"]] = np.nan
    block = np.moveaxis(planes, 0, -1)
    if messages:
        return (block,) + tuple(_texts(raw, name, shape) for name in _TEXTS)
    return block


def rate(ds, temperature=None, humidity=None, wind=None, days_since_rain=None, rainfall=None,
         convert=False, messages=False):
    """Rates the readings of Dataset `ds`, variable by variable.

    The readings are the variables named by the arguments (temperature="t2m",
    ...), else found by veldra-rate's names (any ASCII case) or by their CF
    standard names: air_temperature, relative_humidity, wind_speed,
    precipitation_amount (or lwe_thickness_of_precipitation_amount).

    A variable's units, where it has a units attribute, must be those the
    rating reads (degC, %, km/h, days, mm, in their usual spellings: "deg C",
    "C", "Celsius"; "percent"; "km/hr", "km h-1"; "kg m-2"), else UnitError.
    `convert` (True, or the readings to convert, convert=["temperature"])
    converts K to degC (- 273.15), m/s to km/h (* 3.6) and a fraction (units
    "1") to percent (* 100) in float64; the converted value is rated as the
    shortest text of that double, as any float64 is: 300.25 K is rated as
    27.100000000000023 degC and a humidity of 0.29 as 28.999999999999996 %.

    Returns a Dataset with fdi, rating and discomfort (float64, NaN where
    refused), danger_class and comfort_class (int8 flags, -1 for none, the
    netCDF _FillValue), refusal (int8, why refused: the codes of
    veldra.REFUSAL_CODES, 0 where rated, as CF flag_values and
    flag_meanings), refused_reading (int8 flags, the reading refused by its
    place in veldra.READINGS; -1, the _FillValue, where rated or where no
    one reading is to blame) and the days_since_rain and rainfall used, on
    the readings' broadcast dimensions and coordinates. `messages=True` adds
    error, the window's message for each element ("" where rated) as str
    objects: xarray loads such a variable whole to write it, so leave it
    out of files.

    Chunked (Dask) readings give lazy results, rated chunk by chunk, each
    chunk once whichever variables are computed or written. Where a
    variable has a _FillValue or missing_value (in its encoding, decoded to
    NaN, or in its attributes), those elements are refused as missing
    readings ("the humidity reading is missing"), not as NaN.
    """
    if not isinstance(ds, xarray.Dataset):
        raise TypeError(
            f"veldra.xarray.rate takes an xarray Dataset of the five readings, not "
            f"{type(ds).__name__}; veldra.rate takes the readings as arrays"
        )
    given = dict(zip(READINGS, (temperature, humidity, wind, days_since_rain, rainfall)))
    if not isinstance(convert, bool):
        unknown = set([convert] if isinstance(convert, str) else convert) - set(READINGS)
        if unknown:
            raise ValueError(f"convert: no reading named {sorted(unknown)}; the readings are "
                             f"{list(READINGS)}")
    variables = []
    conversions = []
    for reading in READINGS:
        variable = _find(ds, reading, given[reading])
        conversions.append(_conversion(variable, reading, _asked(convert, reading)))
        variables.append(variable)
    rules = tuple(_missing_rule(variable) for variable in variables)
    texts = _TEXTS if messages else ()
    results = xarray.apply_ufunc(
        _rate_block,
        *variables,
        kwargs={"rules": rules, "messages": messages,
                "conversions": None if not any(conversions) else tuple(conversions)},
        output_core_dims=[[_BLOCK_DIM]] + [[]] * len(texts),
        dask="parallelized",
        output_dtypes=[np.uint8] + [object] * len(texts),
        dask_gufunc_kwargs={"output_sizes": {_BLOCK_DIM: _BLOCK_BYTES}},
        keep_attrs=False,
    )
    block, *text_results = results if texts else (results,)
    text_results = dict(zip(texts, text_results))
    dims = block.dims[:-1]
    out = xarray.Dataset(coords=block.coords)
    for name, dtype in _outputs(messages):
        if dtype is object:
            values = text_results[name].data
        elif isinstance(block.data, np.ndarray):
            values = _field([block.data], name)
        else:
            import dask.array

            values = dask.array.blockwise(
                _field, tuple(range(len(dims))), block.data, tuple(range(block.ndim)), name,
                None, concatenate=False, dtype=dtype, meta=np.empty((0,) * len(dims), dtype))
        out[name] = (dims, values, dict(_ATTRS[name]))
    for column in _RESULT_COLUMNS:
        if column.kind == "class":
            out[column.name].encoding["_FillValue"] = _FILL_FLAG
    out[REFUSED_READING].encoding["_FillValue"] = _FILL_FLAG
    return out
