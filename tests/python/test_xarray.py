"""veldra.xarray.rate: Datasets by name, argument or CF standard name,
units checked and converted on request, CF attributes, coordinates kept,
refusals as flag codes and the messages on request; chunked data stay lazy,
rate each chunk once and rate the same on a distributed cluster of worker
processes."""

import os
import subprocess
import warnings
from unittest import mock

import dask

import numpy as np
import pandas as pd
import pytest
import xarray

import veldra
import veldra.xarray

rng = np.random.default_rng(11)


def forecast(shape=(3, 4, 5), chunks=None):
    """A small forecast grid (time, lat, lon), as a weather service writes it."""
    time, lat, lon = shape
    coords = {
        "time": np.datetime64("2026-01-01") + np.arange(time).astype("timedelta64[D]"),
        "lat": np.linspace(-30, -20, lat),
        "lon": np.linspace(20, 30, lon),
    }
    dims = ("time", "lat", "lon")

    def var(low, high, units, decimals=1, dtype=np.float32, **attrs):
        values = np.round(rng.uniform(low, high, shape), decimals).astype(dtype)
        return xarray.Variable(dims, values, {"units": units, **attrs})

    ds = xarray.Dataset(
        {
            "tas": var(-5, 72, "degC", standard_name="air_temperature"),
            "hurs": var(0, 104, "%", standard_name="relative_humidity"),
            "wind": var(0, 205, "km h-1", dtype=np.float64),
            "days_since_rain": var(-1, 20, "days", decimals=0),
            "Rainfall": var(-1, 40, "mm"),
        },
        coords=coords,
    )
    return ds.chunk(chunks) if chunks else ds


def direct(ds):
    """veldra.rate on the same variables, as numpy arrays."""
    return veldra.rate(ds["tas"].values, ds["hurs"].values, ds["wind"].values,
                       ds["days_since_rain"].values, ds["Rainfall"].values)


def assert_equals_direct(rated, ds):
    r = direct(ds)
    np.testing.assert_array_equal(rated["fdi"].values, r.fdi)
    np.testing.assert_array_equal(rated["rating"].values, np.ma.filled(r.rating.astype(float), np.nan))
    np.testing.assert_array_equal(rated["discomfort"].values,
                                  np.ma.filled(r.discomfort.astype(float), np.nan))
    np.testing.assert_array_equal(rated["danger_class"].values, r.danger_class_code)
    np.testing.assert_array_equal(rated["comfort_class"].values, r.comfort_class_code)
    np.testing.assert_array_equal(rated["refusal"].values, r.refusal)
    names = np.array(veldra.READINGS + ("",), dtype=object)
    np.testing.assert_array_equal(names[rated["refused_reading"].values], r.refused_reading)
    if "error" in rated:
        np.testing.assert_array_equal(rated["error"].values, r.error)
    np.testing.assert_array_equal(rated["days_since_rain"].values, r.days_since_rain)
    np.testing.assert_array_equal(rated["rainfall"].values, r.rainfall)


def test_rates_by_names_and_standard_names_with_cf_attributes():
    ds = forecast()
    rated = veldra.xarray.rate(ds, messages=True)
    assert_equals_direct(rated, ds)
    assert rated["fdi"].dims == ("time", "lat", "lon")
    for name in ("time", "lat", "lon"):
        assert rated[name].equals(ds[name])
    assert rated["danger_class"].attrs["flag_meanings"] == "Blue Green Yellow Orange Red"
    assert list(rated["danger_class"].attrs["flag_values"]) == [0, 1, 2, 3, 4]
    assert rated["comfort_class"].attrs["flag_meanings"].split()[1] == "Moderate_Uncomfortable"
    assert rated["rainfall"].attrs["units"] == "mm" and "long_name" in rated["fdi"].attrs
    # Every kind of outcome is in the grid.
    assert (rated["error"] != "").any() and (rated["error"] == "").any()
    # The codes say where the messages do.
    np.testing.assert_array_equal(rated["refusal"] != 0, rated["error"] != "")


def test_readings_on_different_dimensions_broadcast():
    ds = forecast()
    ds["wind"] = ds["wind"].isel(time=0, lat=0)  # lon only
    ds["days_since_rain"] = ds["days_since_rain"].isel(lat=0, lon=0)  # time only
    rated = veldra.xarray.rate(ds)
    assert rated["fdi"].shape == (3, 4, 5)
    expected = veldra.rate(ds["tas"].values, ds["hurs"].values, ds["wind"].values,
                           ds["days_since_rain"].values[:, None, None], ds["Rainfall"].values)
    np.testing.assert_array_equal(rated["fdi"].values, expected.fdi)


@pytest.mark.parametrize("units", ["degC", "Celsius", "degrees_Celsius", "°C", None])
def test_temperature_units_read(units):
    ds = forecast()
    if units is None:
        del ds["tas"].attrs["units"]
    else:
        ds["tas"].attrs["units"] = units
    assert_equals_direct(veldra.xarray.rate(ds), ds)


@pytest.mark.parametrize(
    "variable, units",
    [("tas", "K"), ("tas", "degF"), ("hurs", "1"), ("wind", "m s-1"), ("wind", "knots"),
     ("days_since_rain", "hours"), ("Rainfall", "m"), ("Rainfall", "kg m-2 s-1")],
)
def test_other_units_are_refused_naming_variable_and_unit(variable, units):
    ds = forecast()
    ds[variable].attrs["units"] = units
    with pytest.raises(veldra.xarray.UnitError, match=f"'{variable}' .* in '{units}'"):
        veldra.xarray.rate(ds)


def test_days_decoded_as_time_spans_are_refused(tmp_path):
    path = tmp_path / "forecast.nc"
    forecast().to_netcdf(path)
    with xarray.open_dataset(path) as opened:  # "days" decode to timedelta64
        with pytest.raises(veldra.xarray.UnitError, match="decode_timedelta=False"):
            veldra.xarray.rate(opened)


@pytest.mark.parametrize("given", [
    lambda ds: ds["tas"],  # one variable, a DataArray
    lambda ds: ds.to_dataframe(),
])
def test_what_is_not_a_dataset_is_refused_as_a_type(given):
    with pytest.raises(TypeError, match="takes an xarray Dataset"):
        veldra.xarray.rate(given(forecast()))


def test_missing_and_ambiguous_readings():
    ds = forecast()
    with pytest.raises(KeyError, match="no variable 'humidity' or with standard_name"):
        veldra.xarray.rate(ds.drop_vars("hurs"))
    ds["Temperature"] = ds["tas"]
    ds["TEMPERATURE"] = ds["tas"]
    with pytest.raises(ValueError, match="more than one variable for 'temperature'"):
        veldra.xarray.rate(ds)


@pytest.mark.parametrize("name", [" wind ", "WiNd", "wind\t", "\twind", "w\u00cdnd", "wind_",
                                  "\uff57ind"])
def test_names_match_readings_as_veldra_rate_matches_a_header(name):
    # One rule for a table's header, a frame's columns and a dataset's
    # variables: ASCII case and spaces around, nothing else.
    header = ["temperature", "humidity", name, "days_since_rain", "rainfall"]
    table = ",".join(header) + "\n20,30,10,2,3\n"
    done = subprocess.run([os.environ["VELDRA_RATE"]], input=table.encode(), capture_output=True,
                          check=False)
    assert done.returncode in (0, 2), done.stderr
    found = done.returncode == 0
    assert found == (name.strip(" ").lower() == "wind")

    row = [20, 30, 10, 2, 3]
    frame = pd.DataFrame([row], columns=header)
    ds = xarray.Dataset({column: ("x", [value]) for column, value in zip(header, row)})
    if found:
        assert veldra.rate_frame(frame)["rating"].notna().all()
        assert veldra.xarray.rate(ds)["refusal"].values[0] == 0
    else:
        with pytest.raises(KeyError, match="'wind'"):
            veldra.rate_frame(frame)
        with pytest.raises(KeyError, match="'wind'"):
            veldra.xarray.rate(ds)


def test_chunked_input_stays_lazy_and_rates_the_same():
    ds = forecast((4, 6, 5), chunks={"time": 1, "lat": 3})
    rated = veldra.xarray.rate(ds, messages=True)
    assert rated["fdi"].chunks is not None  # a Dask graph, nothing computed yet
    with xarray.set_options(keep_attrs=True):
        computed = rated.compute(scheduler="synchronous")
    assert_equals_direct(computed, ds.compute())


@pytest.mark.parametrize("messages", [False, True])
def test_netcdf_round_trip_keeps_missing_classes_and_refusals(tmp_path, messages):
    rated = veldra.xarray.rate(forecast(), messages=messages)
    path = tmp_path / "rated.nc"
    rated.to_netcdf(path)
    with xarray.open_dataset(path) as back:
        refused = rated["refusal"].values != 0
        assert refused.any() and not refused.all()
        assert np.isnan(back["danger_class"].values[refused]).all()
        np.testing.assert_array_equal(back["fdi"].values, rated["fdi"].values)
        assert back["refusal"].dtype == np.int8
        np.testing.assert_array_equal(back["refusal"].values, rated["refusal"].values)
        np.testing.assert_array_equal(back["refusal"].attrs["flag_values"],
                                      rated["refusal"].attrs["flag_values"])
        assert back["refusal"].attrs["flag_meanings"] == rated["refusal"].attrs["flag_meanings"]
        assert ("error" in back) == messages
        if messages:
            np.testing.assert_array_equal(back["error"].values, rated["error"].values)


def test_distributed_cluster_rates_a_chunked_netcdf_file(tmp_path):
    distributed = pytest.importorskip("distributed")
    ds = forecast((6, 10, 12))
    path = tmp_path / "forecast.nc"
    ds.to_netcdf(path)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, host="127.0.0.1",
                                  processes=True, dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client, \
            xarray.open_dataset(path, chunks={"time": 2}, decode_timedelta=False) as opened:
        rated = veldra.xarray.rate(opened, messages=True)
        assert len(rated["fdi"].data.chunks[0]) == 3
        computed = client.compute(rated).result()
        # Both worker processes took part.
        assert len(client.scheduler_info()["workers"]) == 2
    assert_equals_direct(computed, ds)


def test_functions_pickle_by_reference():
    # What a worker receives: the functions by name, so it imports veldra.
    import pickle

    conversions = [function for _, _, function in veldra.xarray.CONVERSIONS.values()]
    for function in (veldra.xarray.rate, veldra.xarray._rate_block, veldra.rate, *conversions):
        assert pickle.loads(pickle.dumps(function)) is function


def test_fill_values_are_missing_readings_not_nan(tmp_path):
    ds = forecast()
    ds["hurs"].values[0, 0, :2] = -9999.0
    ds["hurs"].encoding["_FillValue"] = np.float32(-9999.0)
    path = tmp_path / "forecast.nc"
    ds.to_netcdf(path)
    # Decoded: the fill is NaN, and the variable's encoding names it.
    with xarray.open_dataset(path, decode_timedelta=False) as decoded:
        rated = veldra.xarray.rate(decoded, messages=True)
        assert list(rated["error"].values[0, 0, :2]) == ["the humidity reading is missing"] * 2
        assert list(rated["refusal"].values[0, 0, :2]) == [veldra.REFUSAL_CODES["missing"]] * 2
        np.testing.assert_array_equal(rated["fdi"].values[1:], veldra.xarray.rate(ds)["fdi"].values[1:])
    # Not decoded: the attribute names the fill, and those elements are missing.
    with xarray.open_dataset(path, mask_and_scale=False, decode_timedelta=False) as raw:
        rated = veldra.xarray.rate(raw, messages=True)
        assert list(rated["error"].values[0, 0, :2]) == ["the humidity reading is missing"] * 2
    # Without a fill, a NaN is the text "nan" as before.
    plain = forecast()
    plain["hurs"].values[0, 0, 0] = np.nan
    assert "nan" in veldra.xarray.rate(plain, messages=True)["error"].values[0, 0, 0]


def test_refusals_are_the_rating_librarys_codes_as_cf_flags():
    ds = forecast((2, 3, 4))
    ds["tas"].values[0, 0, :] = [np.nan, 80, -1e30, 20]  # not a number, above limit, out of range
    ds["hurs"].encoding["_FillValue"] = np.float32(-1)
    ds["hurs"].values[1, 0, 0] = np.nan  # decoded fill: missing
    rated = veldra.xarray.rate(ds, messages=True)
    codes = veldra.REFUSAL_CODES
    assert list(rated["refusal"].values[0, 0, :3]) == [
        codes["not_a_number"], codes["above_limit"], codes["out_of_range"]]
    assert rated["refusal"].values[1, 0, 0] == codes["missing"]
    assert rated["refusal"].dtype == np.int8
    attrs = rated["refusal"].attrs
    kinds = veldra._rating.REFUSAL_KINDS
    np.testing.assert_array_equal(attrs["flag_values"], [code for code, _, _ in kinds])
    assert attrs["flag_meanings"].split() == [name for _, name, _ in kinds]
    assert all(meaning in attrs["comment"] for _, _, meaning in kinds)
    # Without messages, no text (object) variable at all.
    plain = veldra.xarray.rate(ds)
    assert "error" not in plain
    assert all(plain[name].dtype != object for name in plain.variables)
    np.testing.assert_array_equal(plain["refusal"].values, rated["refusal"].values)


@pytest.mark.parametrize("messages, write", [
    (False, "compute"), (False, "to_netcdf"), (True, "compute"),
    # One variable alone: Dask fuses the rating into its chunks' tasks.
    (False, "fdi"), (True, "fdi"), (True, "error"),
    (False, "persist"),
])
def test_each_chunk_is_rated_once(tmp_path, messages, write):
    ds = forecast((10, 4, 5), chunks={"time": 1})
    calls = []
    rate_block = veldra.xarray._rate_block

    def counted(*args, **kwargs):
        calls.append(args[0].shape)
        return rate_block(*args, **kwargs)

    with mock.patch.object(veldra.xarray, "_rate_block", counted), \
            dask.config.set(scheduler="threads"), warnings.catch_warnings():
        # xarray warns where it must load a variable whole before writing it.
        warnings.simplefilter("error", xarray.SerializationWarning)
        rated = veldra.xarray.rate(ds, messages=messages)
        assert calls == []
        if write == "compute":
            computed = rated.compute()
        elif write == "persist":
            computed = rated.persist().compute()
        elif write == "to_netcdf":
            rated.to_netcdf(tmp_path / "rated.nc")
            computed = xarray.open_dataset(tmp_path / "rated.nc").load()
        else:
            computed = rated[[write, "fdi"] if write != "fdi" else ["fdi"]].compute()
    assert len(calls) == 10
    np.testing.assert_array_equal(computed["fdi"].values, veldra.xarray.rate(ds.load())["fdi"].values)


def test_a_chunks_variables_are_views_of_one_block():
    # A copy of each chunk's block (Dask concatenating the block's one chunk
    # along the dimension the variables drop) costs as much as the rating.
    ds = forecast((4, 6, 5), chunks={"time": 1})
    shared = []
    field = veldra.xarray._field

    def watched(blocks, name):
        values = field(blocks, name)
        shared.append(np.shares_memory(values, blocks[0]))
        return values

    with mock.patch.object(veldra.xarray, "_field", watched):
        rated = veldra.xarray.rate(ds)
        computed = rated.compute(scheduler="synchronous")
    assert len(shared) == 4 * len(rated.data_vars) and all(shared)
    assert_equals_direct(computed, ds.compute())
    # In memory, the same: the variables are stretches of the one block.
    whole = veldra.xarray.rate(ds.compute())
    owners = {id(owner(whole[name].values)) for name in whole.data_vars}
    assert len(owners) == 1


def owner(array):
    """The array that owns the memory `array` is a view of."""
    while isinstance(array.base, np.ndarray):
        array = array.base
    return array


def test_a_block_laid_out_anew_gives_the_same_variables():
    # A worker that receives a block from another gets a copy laid out
    # anew (C order, or as pickle keeps it), not the stretches as made.
    import pickle

    ds = forecast((2, 3, 4))
    block = veldra.xarray._rate_block(*(ds[name].values for name in
                                        ("tas", "hurs", "wind", "days_since_rain", "Rainfall")))
    for moved in (np.ascontiguousarray(block), pickle.loads(pickle.dumps(block)),
                  np.asfortranarray(block)):
        assert not np.shares_memory(moved, block)
        for name in veldra.xarray.rate(ds).data_vars:
            np.testing.assert_array_equal(veldra.xarray._field([moved], name),
                                          veldra.xarray._field([block], name), err_msg=name)


@pytest.mark.parametrize("shape", [(), (0,), (3, 0), (1, 1)])
@pytest.mark.parametrize("chunked", [False, True])
def test_empty_and_scalar_grids(shape, chunked):
    dims = ("lat", "lon")[:len(shape)]
    values = dict(zip(veldra.READINGS, (30.0, 20.0, 20.0, 0.0, 0.0)))
    ds = xarray.Dataset({name: (dims, np.full(shape, value)) for name, value in values.items()})
    if chunked:
        ds = ds.chunk()
    rated = veldra.xarray.rate(ds, messages=True).compute()
    expected = veldra.rate(*(np.full(shape, value) for value in values.values()))
    for name, dtype in [("fdi", np.float64), ("danger_class", np.int8), ("error", object)]:
        assert rated[name].shape == shape and rated[name].dtype == dtype, name
    np.testing.assert_array_equal(rated["fdi"].values, expected.fdi)
    np.testing.assert_array_equal(rated["danger_class"].values, expected.danger_class_code)
    np.testing.assert_array_equal(rated["error"].values, expected.error)


def test_variables_named_by_argument():
    original = forecast()
    # A weather model's names; the wind has no standard_name to be found by.
    ds = original.rename({"tas": "t2m", "hurs": "rh", "wind": "ws10",
                          "days_since_rain": "dsr", "Rainfall": "tp"})
    with pytest.raises(KeyError, match="no variable 'wind'.*wind=..."):
        veldra.xarray.rate(ds)
    rated = veldra.xarray.rate(ds, temperature="t2m", humidity="rh", wind="ws10",
                               days_since_rain="dsr", rainfall="tp")
    assert_equals_direct(rated, original)
    # An argument wins over a variable found by name.
    ds["temperature"] = ds["t2m"] + 100
    both = veldra.xarray.rate(ds, temperature="t2m", humidity="rh", wind="ws10",
                              days_since_rain="dsr", rainfall="tp")
    np.testing.assert_array_equal(both["fdi"].values, rated["fdi"].values)
    with pytest.raises(KeyError, match="wind='gust'"):
        veldra.xarray.rate(ds, wind="gust")


@pytest.mark.parametrize("standard", ["precipitation_amount", "lwe_thickness_of_precipitation_amount"])
@pytest.mark.parametrize("as_name", [True, False])
def test_rainfall_found_by_its_cf_standard_names(standard, as_name):
    original = forecast()
    if as_name:
        ds = original.rename({"Rainfall": standard})
    else:
        ds = original.rename({"Rainfall": "tp"})
        ds["tp"].attrs["standard_name"] = standard
    rated = veldra.xarray.rate(ds)
    np.testing.assert_array_equal(rated["fdi"].values, direct(original).fdi)


@pytest.mark.parametrize("variable, units", [
    *[("tas", units) for units in ("deg C", "C", "degC", "Celsius", "degrees C", "°C", "DEG_C",
                                   " degC ")],
    *[("hurs", units) for units in ("%", "percent", "Percent")],
    *[("wind", units) for units in ("km/hr", "km/h", "km h-1", "km h**-1", "km  h^-1", "kph")],
    *[("days_since_rain", units) for units in ("days", "day", "d")],
    *[("Rainfall", units) for units in ("mm", "kg m-2", "kg m**-2", "kg m^-2", "kg/m2",
                                        "millimetres")],
])
def test_common_spellings_of_the_units_read(variable, units):
    ds = forecast()
    ds[variable].attrs["units"] = units
    assert_equals_direct(veldra.xarray.rate(ds), ds)


def one_point(temperature=20.0, humidity=29.0, wind=20.0, units=()):
    """A dataset of one element, with the units given by variable."""
    values = {"temperature": temperature, "humidity": humidity, "wind": wind,
              "days_since_rain": 5.0, "rainfall": 3.0}
    units = {"temperature": "degC", "humidity": "%", "wind": "km/h", "days_since_rain": "days",
             "rainfall": "mm", **dict(units)}
    return xarray.Dataset({name: ("x", [value], {"units": units[name]})
                           for name, value in values.items()})


@pytest.mark.parametrize("given, rated_as, not_as", [
    # The converted double is rated as its shortest text, not rounded to the
    # decimals given: 300.25 - 273.15 is 27.100000000000023.
    (dict(temperature=300.25, units={"temperature": "K"}),
     ("27.100000000000023", 29.0, 20.0), ("27.1", 29.0, 20.0)),
    (dict(temperature=-5.0, humidity=0.29, units={"humidity": "1"}),
     (-5.0, "28.999999999999996", 20.0), (-5.0, "29", 20.0)),
    (dict(wind=8.5, units={"wind": "m s-1"}), (20.0, 29.0, 8.5 * 3.6), None),
])
def test_conversions_on_request_rate_the_converted_double(given, rated_as, not_as):
    ds = one_point(**given)
    with pytest.raises(veldra.xarray.UnitError, match="convert=True"):
        veldra.xarray.rate(ds)
    rated = veldra.xarray.rate(ds, convert=True)
    expected = veldra.rate(*rated_as, 5, 3)
    assert rated["fdi"].values[0] == expected.fdi
    assert rated["rating"].values[0] == expected.rating
    if not_as is not None:
        assert rated["fdi"].values[0] != veldra.rate(*not_as, 5, 3).fdi
    # Asked for the one reading.
    reading = next(iter(given["units"]))
    by_name = veldra.xarray.rate(ds, convert=[reading])
    assert by_name["fdi"].values[0] == expected.fdi


def test_conversion_asked_for_one_reading_leaves_the_others_refused():
    ds = one_point(temperature=300.25, wind=8.5, units={"temperature": "kelvin", "wind": "m/s"})
    with pytest.raises(veldra.xarray.UnitError, match="'wind' .* in 'm/s'.*convert"):
        veldra.xarray.rate(ds, convert=["temperature"])
    with pytest.raises(ValueError, match="no reading named"):
        veldra.xarray.rate(ds, convert=["temp"])
    # Units no conversion reads stay refused whatever is asked.
    ds["temperature"].attrs["units"] = "degF"
    with pytest.raises(veldra.xarray.UnitError, match="'degF'"):
        veldra.xarray.rate(ds, convert=True)


def test_conversion_keeps_fill_values_missing_and_stays_lazy(tmp_path):
    ds = forecast((4, 3, 2))
    ds["tas"] = (ds["tas"].astype(np.float64) + 273.15).assign_attrs(units="K")
    ds["tas"].values[0, 0, 0] = -9999.0
    ds["tas"].encoding["_FillValue"] = -9999.0
    path = tmp_path / "forecast.nc"
    ds.to_netcdf(path)
    with xarray.open_dataset(path, chunks={"time": 2}, decode_timedelta=False) as opened:
        rated = veldra.xarray.rate(opened, temperature="tas", convert=True, messages=True)
        assert rated["fdi"].chunks is not None
        rated = rated.compute()
    assert rated["error"].values[0, 0, 0] == "the temperature reading is missing"
    expected = veldra.rate(ds["tas"].values - 273.15, ds["hurs"].values, ds["wind"].values,
                           ds["days_since_rain"].values, ds["Rainfall"].values)
    np.testing.assert_array_equal(rated["fdi"].values.ravel()[1:], expected.fdi.ravel()[1:])
