"""veldra.rate gives veldra-rate's results, row for row: for typed texts,
for floats as Python prints them, and for float32 as numpy prints them."""

import itertools
import math
from decimal import Decimal

import numpy as np
import pytest
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

import veldra
from veldra import _rating

# Texts around every step of the rating: the limits (70, 100, 200), the
# substitutions for 0 or less, negative and huge readings, spaces, exponents,
# texts that are not numbers and a text CSV has to quote.
TYPED = {
    "temperature": ["-40", "0", "20.1", "35.5", "70", "70.0000001", " 25 ", "2.5e1", "abc", "",
                    "-1e300"],
    "humidity": ["0", "5", "37.25", "100", "100.5", "-20", "1,5"],
    "wind": ["0", "10", "19.99", "45", "200", "201", "+7"],
    "days_since_rain": ["-1", "0", "0.5", "1", "3.2", "14", "x"],
    "rainfall": ["-2", "0", "0.3", "2.7", "38.5", "120"],
}


# The rating library's result columns, (name, kind, ...) each: the columns
# both front ends must give, whatever either of them lists itself.
COLUMNS = [(column[0], column[1]) for column in _rating.RESULT_COLUMNS]
READINGS = tuple(_rating.READING_NAMES)


def same_cell(kind, ours, text):
    """Whether our value of a `kind` column is what veldra-rate wrote as `text`
    ("" where it has none)."""
    if kind == "number":
        return math.isnan(ours) if text == "" else ours == float(text)
    if kind == "whole_number":
        return ours is np.ma.masked if text == "" else str(ours) == text
    return ours == text  # class, text: "" where none


def assert_same_as_program(ratings, program_rows, typed_rows):
    """Every result column of `ratings` (flat), and the days and rainfall
    used, against veldra-rate's output rows."""
    assert len(program_rows) == len(typed_rows)
    names = [name for name, _ in COLUMNS]
    assert list(veldra.RESULTS) == names
    assert list(program_rows[0]) == list(READINGS) + names
    for i, (row, typed) in enumerate(zip(program_rows, typed_rows)):
        where = f"row {i} {typed}"
        for name, kind in COLUMNS:
            assert same_cell(kind, ratings[name][i], row[name]), (where, name)
        if row["error"]:
            assert math.isnan(ratings.days_since_rain[i]), where
            assert math.isnan(ratings.rainfall[i]), where
            continue
        assert ratings.days_since_rain[i] == float(row["days_since_rain"]), where
        assert ratings.rainfall[i] == float(row["rainfall"]), where


def test_typed_grid_equals_veldra_rate(veldra_rate):
    rows = list(itertools.product(*TYPED.values()))
    columns = [np.array(column) for column in zip(*rows)]
    ratings = veldra.rate(*columns)
    program_rows = veldra_rate(rows)
    assert_same_as_program(ratings, program_rows, rows)
    # The grid reaches every kind of outcome.
    assert ratings.rated.any() and not ratings.rated.all()
    assert set(ratings.danger_class) >= {"Blue", "Green", "Yellow", "Orange", "Red", ""}
    assert (ratings.replaced == 2).any() and (ratings.replaced == 1).any()


def test_typed_bytes_equal_typed_str(veldra_rate):
    rows = list(itertools.product(*TYPED.values()))[::7]
    as_bytes = [np.array([cell.encode() for cell in column]) for column in zip(*rows)]
    assert_same_as_program(veldra.rate(*as_bytes), veldra_rate(rows), rows)


readings = st.floats(allow_nan=True, allow_infinity=True)
plausible = {
    "temperature": st.floats(-60, 80),
    "humidity": st.floats(-10, 110),
    "wind": st.floats(-5, 220),
    "days_since_rain": st.floats(-5, 40),
    "rainfall": st.floats(-5, 300),
}
# Mostly plausible readings, with any float mixed in.
row_strategy = st.tuples(*(st.one_of(strategy, readings) for strategy in plausible.values()))


@settings(max_examples=60, deadline=None, suppress_health_check=[HealthCheck.too_slow])
@given(st.lists(row_strategy, min_size=1, max_size=40))
def test_floats_equal_veldra_rate_on_what_python_prints(veldra_rate, rows):
    columns = [np.array(column, dtype=np.float64) for column in zip(*rows)]
    typed = [[repr(value) for value in row] for row in rows]
    assert_same_as_program(veldra.rate(*columns), veldra_rate(typed), typed)


@settings(max_examples=40, deadline=None, suppress_health_check=[HealthCheck.too_slow])
@given(st.lists(st.tuples(*(st.floats(width=32) for _ in range(5))), min_size=1, max_size=40))
def test_float32_equals_veldra_rate_on_its_shortest_text(veldra_rate, rows):
    columns = [np.array(column, dtype=np.float32) for column in zip(*rows)]
    # numpy prints a float32 as the shortest decimal that reads back as it.
    typed = [[str(np.float32(value)) for value in row] for row in rows]
    assert_same_as_program(veldra.rate(*columns), veldra_rate(typed), typed)


def test_float32_is_read_as_its_own_shortest_text():
    # 20.1 as float32 is 20.100000381...; typed as "20.1", not as the double.
    as_float32 = veldra.rate(np.float32(20.1), np.float32(33.3), 10, 2, 3)
    as_text = veldra.rate("20.1", "33.3", "10", "2", "3")
    as_double = veldra.rate(float(np.float32(20.1)), float(np.float32(33.3)), 10, 2, 3)
    assert as_float32.fdi == as_text.fdi
    assert as_float32.fdi != as_double.fdi


@settings(max_examples=2000)
@given(st.floats(allow_nan=False, allow_infinity=False))
def test_float64_text_is_the_decimal_python_prints(value):
    assert Decimal(_rating.shortest_text(value)) == Decimal(repr(value))


@pytest.mark.parametrize(
    "value, text",
    [(20.1, "20.1"), (-0.0, "-0"), (1e-05, "1e-05"), (2.0**60, "1.152921504606847e+18"), (2.702159776422323e16, "2.702159776422323e+16"),
     (5e-324, "5e-324"), (1e22, "1e+22"), (123456.789, "123456.789"), (0.1 + 0.2, None)],
)
def test_float64_text_cases(value, text):
    made = _rating.shortest_text(value)
    assert Decimal(made) == Decimal(repr(value))
    if text is not None:
        assert made == text


@settings(max_examples=1000)
@given(st.floats(width=32, allow_nan=False, allow_infinity=False))
def test_float32_text_is_the_decimal_numpy_prints(value):
    assert Decimal(_rating.shortest_float32_text(value)) == Decimal(str(np.float32(value)))
