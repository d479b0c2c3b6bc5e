"""Readings of any shape and layout broadcast as numpy does, element by
element the same as the flat readings."""

import numpy as np
import pytest

import veldra

FIELDS = ("fdi", "rating", "danger_class", "discomfort", "comfort_class", "error",
          "days_since_rain", "rainfall")


def assert_fields_equal(got, expected):
    for name in FIELDS:
        a, b = np.asarray(got[name]), np.asarray(expected[name])
        assert a.shape == b.shape, name
        if name in ("rating", "discomfort"):
            assert (np.ma.getmaskarray(got[name]) == np.ma.getmaskarray(expected[name])).all()
            a, b = np.ma.filled(got[name], 0), np.ma.filled(expected[name], 0)
        np.testing.assert_array_equal(a, b, err_msg=name)


def flat_reference(*readings):
    """The same readings materialised, contiguous and one-dimensional."""
    arrays = np.broadcast_arrays(*(np.asarray(r) for r in readings))
    shape = arrays[0].shape
    flat = veldra.rate(*(np.ascontiguousarray(a).reshape(-1) for a in arrays))
    return {name: np.asarray(flat[name]).reshape(shape) if name not in ("rating", "discomfort")
            else flat[name].reshape(shape) for name in FIELDS}


rng = np.random.default_rng(7)


def readings(shape):
    return (np.round(rng.uniform(-5, 75, shape), 1), np.round(rng.uniform(0, 105, shape), 1),
            np.round(rng.uniform(0, 210, shape), 1), np.round(rng.uniform(-2, 20, shape)),
            np.round(rng.uniform(-1, 60, shape), 1))


def test_scalars_give_scalars():
    r = veldra.rate(30, 20, 20, 0, 0)
    assert r.shape == ()
    assert (r.fdi, r.rating, r.danger_class, r.discomfort, r.comfort_class, r.error) == (
        69.98484848484848, 70, "Orange", 32, "Very Uncomfortable", "")
    assert (r.days_since_rain, r.rainfall) == (10.0, 1.0)
    assert r["rating"] == r.rating and set(FIELDS) <= set(r.keys())
    refused = veldra.rate(71, 20, 20, 0, 0)
    assert refused.rating is np.ma.masked and np.isnan(refused.fdi)
    assert refused.error == "Please enter a valid temperature value."


def test_zero_dimensional_arrays_and_lists():
    r = veldra.rate(np.array(30.0), [20.0], np.array([[20]]), 0, [0, 1])
    assert r.shape == (1, 2)
    assert r.rating.tolist() == [[70, 70]]
    assert_fields_equal(r, flat_reference(30.0, [20.0], [[20]], 0, [0, 1]))


@pytest.mark.parametrize("shape", [(0,), (5,), (2, 3, 4), (3, 1, 2, 2)])
def test_shapes_of_any_dimension(shape):
    values = readings(shape)
    r = veldra.rate(*values)
    assert r.shape == shape and r.rating.shape == shape and r.error.shape == shape
    assert_fields_equal(r, flat_reference(*values))


def test_broadcast_across_dimensions():
    t, h, w, d, rain = readings((4, 3, 5))
    args = (t, h[0, :, :1], w[0, 0, :], 3.0, rain[:, :1, :1])  # (4,3,5) (3,1) (5,) () (4,1,1)
    r = veldra.rate(*args)
    assert r.shape == (4, 3, 5)
    assert_fields_equal(r, flat_reference(*args))


def test_non_contiguous_layouts():
    t, h, w, d, rain = readings((6, 8))
    args = (t[::2, 1::3], h.T[1::3, ::2].T, np.asfortranarray(w)[::2, 1::3],
            d[::-2, 1::3], rain[::2, 1::3])
    assert not args[0].flags.c_contiguous
    r = veldra.rate(*args)
    assert_fields_equal(r, flat_reference(*args))


@pytest.mark.parametrize("dtype", [">f8", ">f4", ">i4", "<i2", ">u8", ">U8"])
def test_big_endian_and_other_element_types(dtype):
    values = [np.array(v) for v in readings((7,))]
    if dtype[1] == "U":
        native = [v.astype(str) for v in values]
    elif dtype[1] in "iu":
        native = [np.abs(v).astype(np.int64) for v in values]
    else:
        native = [v.astype(dtype[1:]) for v in values]
    converted = [v.astype(dtype) for v in native]
    assert_fields_equal(veldra.rate(*converted), veldra.rate(*native))


def test_integers_are_read_as_their_digits():
    assert_fields_equal(veldra.rate(np.int8(30), np.uint16(20), 20, np.int64(0), 0),
                        veldra.rate("30", "20", "20", "0", "0"))
    # Beyond what a double holds exactly: the digits, not the double.
    big = 2**63 - 1
    assert veldra.rate(20, 30, 10, big, 1).days_since_rain == float("9223372036854775807")


def test_other_threads_run_while_rating():
    # The rating loop releases the interpreter lock: a Python thread keeps
    # counting while another thread's call is under way.
    import threading

    values = [np.repeat(v, 100) for v in readings((20_000,))]
    started, done = threading.Event(), threading.Event()

    def rate():
        started.set()
        veldra.rate(*values)
        done.set()

    worker = threading.Thread(target=rate)
    worker.start()
    started.wait()
    counted = 0
    while not done.is_set():
        counted += 1
    worker.join()
    assert counted > 200_000


@pytest.mark.parametrize("dtype", ["<f8", "<f4", "<i8", "<u8"])
def test_long_arrays_rate_every_element_as_a_short_call_does(dtype):
    # A long array's numbers are remembered as they are met (their texts
    # and values); a short call makes each one afresh. Thousands of distinct
    # numbers share the remembered places, with the refused ones among them.
    if dtype[1] == "f":
        pool = np.concatenate([
            np.round(rng.uniform(-10, 250, 6000), 1), rng.uniform(-10, 250, 2000),
            [np.nan, np.inf, -np.inf, -0.0, 0.0, 70, 70.0000001, 100, 200, 1e300, 5e-324],
        ]).astype(dtype)
    else:
        info = np.iinfo(dtype)
        pool = np.concatenate([
            rng.integers(max(info.min, -10), 250, 300), [info.min, info.max, 0, 70, 71]
        ]).astype(dtype)
    columns = [pool[rng.integers(0, len(pool), 60_000)] for _ in range(5)]
    got = veldra.rate(*columns)
    pieces = [veldra.rate(*(c[start:start + 1000] for c in columns))
              for start in range(0, 60_000, 1000)]
    expected = {name: np.ma.concatenate([p[name] for p in pieces])
                if name in ("rating", "discomfort") else
                np.concatenate([np.asarray(p[name]) for p in pieces]) for name in FIELDS}
    assert_fields_equal(got, expected)
    assert got.rated.any() and not got.rated.all()
