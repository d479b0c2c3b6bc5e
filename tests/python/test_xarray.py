"""veldra.xarray.rate: Datasets by name or CF standard name, units checked,
CF attributes, coordinates kept; chunked data stay lazy and rate the same
on a distributed cluster of worker processes."""

import os
import subprocess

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
    np.testing.assert_array_equal(rated["error"].values, r.error)
    np.testing.assert_array_equal(rated["days_since_rain"].values, r.days_since_rain)
    np.testing.assert_array_equal(rated["rainfall"].values, r.rainfall)


def test_rates_by_names_and_standard_names_with_cf_attributes():
    ds = forecast()
    rated = veldra.xarray.rate(ds)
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
        assert veldra.xarray.rate(ds)["error"].values[0] == ""
    else:
        with pytest.raises(KeyError, match="'wind'"):
            veldra.rate_frame(frame)
        with pytest.raises(KeyError, match="'wind'"):
            veldra.xarray.rate(ds)


def test_chunked_input_stays_lazy_and_rates_the_same():
    ds = forecast((4, 6, 5), chunks={"time": 1, "lat": 3})
    rated = veldra.xarray.rate(ds)
    assert rated["fdi"].chunks is not None  # a Dask graph, nothing computed yet
    with xarray.set_options(keep_attrs=True):
        computed = rated.compute(scheduler="synchronous")
    assert_equals_direct(computed, ds.compute())


def test_netcdf_round_trip_keeps_missing_classes(tmp_path):
    rated = veldra.xarray.rate(forecast())
    path = tmp_path / "rated.nc"
    rated.to_netcdf(path)
    with xarray.open_dataset(path) as back:
        refused = rated["error"].values != ""
        assert np.isnan(back["danger_class"].values[refused]).all()
        np.testing.assert_array_equal(back["fdi"].values, rated["fdi"].values)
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
        rated = veldra.xarray.rate(opened)
        assert len(rated["fdi"].data.chunks[0]) == 3
        computed = client.compute(rated).result()
        # Both worker processes took part.
        assert len(client.scheduler_info()["workers"]) == 2
    assert_equals_direct(computed, ds)


def test_functions_pickle_by_reference():
    # What a worker receives: the functions by name, so it imports veldra.
    import pickle

    for function in (veldra.xarray.rate, veldra.xarray._rate_block, veldra.rate):
        assert pickle.loads(pickle.dumps(function)) is function


def test_fill_values_are_missing_readings_not_nan(tmp_path):
    ds = forecast()
    ds["hurs"].values[0, 0, :2] = -9999.0
    ds["hurs"].encoding["_FillValue"] = np.float32(-9999.0)
    path = tmp_path / "forecast.nc"
    ds.to_netcdf(path)
    # Decoded: the fill is NaN, and the variable's encoding names it.
    with xarray.open_dataset(path, decode_timedelta=False) as decoded:
        rated = veldra.xarray.rate(decoded)
        assert list(rated["error"].values[0, 0, :2]) == ["the humidity reading is missing"] * 2
        np.testing.assert_array_equal(rated["fdi"].values[1:], veldra.xarray.rate(ds)["fdi"].values[1:])
    # Not decoded: the attribute names the fill, and those elements are missing.
    with xarray.open_dataset(path, mask_and_scale=False, decode_timedelta=False) as raw:
        rated = veldra.xarray.rate(raw)
        assert list(rated["error"].values[0, 0, :2]) == ["the humidity reading is missing"] * 2
    # Without a fill, a NaN is the text "nan" as before.
    plain = forecast()
    plain["hurs"].values[0, 0, 0] = np.nan
    assert "nan" in veldra.xarray.rate(plain)["error"].values[0, 0, 0]
