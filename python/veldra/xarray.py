"""Ratings of an xarray Dataset, lazily on Dask where the data are chunked.

    >>> import xarray, veldra.xarray
    >>> ds = xarray.open_dataset("forecast.nc", chunks={"time": 1})
    >>> rated = veldra.xarray.rate(ds)          # lazy: a Dask graph
    >>> rated.to_netcdf("rated.nc")             # computed chunk by chunk

With a `distributed.Client` connected (to a LocalCluster or a scheduler on
other machines), the chunks are rated on its workers; each worker needs the
package veldra installed.
"""

import numpy as np
import xarray

from . import READINGS, _RESULT_COLUMNS, _USED, _rate_raw, _rating, _reading_named, _texts

__all__ = ["rate", "UnitError"]

# The CF standard names the first three readings may be found by.
STANDARD_NAMES = {
    "temperature": "air_temperature",
    "humidity": "relative_humidity",
    "wind": "wind_speed",
}

# The units each reading is read in, in their usual CF/udunits spellings
# (compared without regard to case). No other unit is converted: it is
# refused.
UNITS = {
    "temperature": {
        "degc", "°c", "deg_c", "degree_c", "degrees_c", "degreec", "degreesc",
        "degree_celsius", "degrees_celsius", "celsius",
    },
    "humidity": {"%", "percent"},
    "wind": {
        "km/h", "km h-1", "km.h-1", "km hr-1", "km hour-1", "kph",
        "kilometer/hour", "kilometre/hour", "kilometers/hour", "kilometres/hour",
        "kilometers per hour", "kilometres per hour",
    },
    "days_since_rain": {"day", "days", "d"},
    "rainfall": {"mm", "millimeter", "millimetre", "millimeters", "millimetres",
                 "kg m-2", "kg/m2", "kg/m^2", "kg m**-2"},
}

_FILL_CLASS = np.int8(-1)

# What each kind of result column is held as: whole numbers as float64, so
# that a refused element is NaN; classes as their int8 places.
_DTYPE_OF_KIND = {"number": np.float64, "whole_number": np.float64, "class": np.int8,
                  "text": object}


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

_OUTPUTS = tuple(column.name for column in _RESULT_COLUMNS) + _USED
_DTYPES = tuple(_DTYPE_OF_KIND[column.kind] for column in _RESULT_COLUMNS) + (np.float64,) * 2


class UnitError(ValueError):
    """A reading's units attribute names a unit the rating does not read."""


def _find(ds, reading):
    """The variable holding `reading`: by veldra-rate's name in any case,
    or by its CF standard name (as the variable's name or its
    standard_name attribute)."""
    matches = [name for name in ds.data_vars if _reading_named(name) == reading]
    standard = STANDARD_NAMES.get(reading)
    if not matches and standard:
        matches = [name for name in ds.data_vars
                   if name == standard or ds[name].attrs.get("standard_name") == standard]
    if not matches:
        also = f" or with standard_name '{standard}'" if standard else ""
        raise KeyError(f"the dataset has no variable '{reading}'{also}")
    if len(matches) > 1:
        raise ValueError(f"the dataset has more than one variable for '{reading}': {matches}")
    return ds[matches[0]]


def _check_units(variable, reading):
    if variable.dtype.kind == "m":
        raise UnitError(
            f"variable '{variable.name}' ({reading}) was decoded as a time span; open the file "
            "with decode_timedelta=False so that the days are read as the numbers written"
        )
    units = variable.attrs.get("units")
    if units is None:
        return
    if str(units).strip().lower() not in UNITS[reading]:
        raise UnitError(
            f"variable '{variable.name}' ({reading}) is in '{units}'; the rating reads "
            f"{sorted(UNITS[reading])[0]!r} and converts no unit"
        )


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


def _rate_block(temperature, humidity, wind, days_since_rain, rainfall, rules=None):
    """Rates one block of readings; runs on the workers, hence at module level."""
    readings = (temperature, humidity, wind, days_since_rain, rainfall)
    if rules is not None:
        readings = tuple(_masked(values, rule) for values, rule in zip(readings, rules))
    raw, shape = _rate_raw(*readings)
    # The refused elements by their flat places: few, so cheaper to reach
    # than by a mask over the whole block.
    refused_at = raw["refused_at"]
    results = []
    for column in _RESULT_COLUMNS:
        if column.kind == "text":
            values = _texts(raw, column.name, shape)
        elif column.kind == "whole_number":
            values = raw[column.name].astype(np.float64)
            values.reshape(-1)[refused_at] = np.nan
        else:
            values = raw[column.name]
        results.append(values)
    return tuple(results) + tuple(raw[name] for name in _USED)


def rate(ds):
    """Rates the readings of Dataset `ds`, variable by variable.

    Returns a Dataset with fdi, rating and discomfort (float64, NaN where
    refused), danger_class and comfort_class (int8 flags, -1 for none, the
    netCDF _FillValue), error (str) and the days_since_rain and rainfall
    used, on the readings' broadcast dimensions and coordinates. Chunked
    (Dask) readings give lazy results, rated chunk by chunk. Where a
    variable has a _FillValue or missing_value (in its encoding, decoded to
    NaN, or in its attributes), those elements are refused as missing
    readings ("the humidity reading is missing"), not as NaN.
    """
    if not isinstance(ds, xarray.Dataset):
        raise TypeError(
            f"veldra.xarray.rate takes an xarray Dataset of the five readings, not "
            f"{type(ds).__name__}; veldra.rate takes the readings as arrays"
        )
    variables = []
    for reading in READINGS:
        variable = _find(ds, reading)
        _check_units(variable, reading)
        variables.append(variable)
    rules = tuple(_missing_rule(variable) for variable in variables)
    results = xarray.apply_ufunc(
        _rate_block,
        *variables,
        kwargs={"rules": rules},
        output_core_dims=[[] for _ in _OUTPUTS],
        dask="parallelized",
        output_dtypes=list(_DTYPES),
        keep_attrs=False,
    )
    out = xarray.Dataset({name: result for name, result in zip(_OUTPUTS, results)})
    for name in _OUTPUTS:
        out[name].attrs.update(_ATTRS[name])
    for column in _RESULT_COLUMNS:
        if column.kind == "class":
            out[column.name].encoding["_FillValue"] = _FILL_CLASS
    return out
