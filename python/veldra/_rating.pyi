# Types of the extension module veldra._rating (python/src/Module.cpp);
# the package's Python side is its only intended caller.
from collections.abc import Sequence
from typing import Any

import numpy as np
import numpy.typing as npt

# The result columns' arrays (and their refused elements' texts) by name,
# the days and rainfall used, "rated", "replaced", "refusal" (REFUSAL_KINDS'
# codes), "refused_reading" (int8: the place in READING_NAMES, -1 for none)
# and "refused_at" (the flat places of the refused elements). `out` gives
# arrays to write those results to, by the same names.
def rate_arrays(
    readings: Sequence[npt.NDArray[Any]],
    cells: npt.ArrayLike | None = None,
    header_cells: int = 0,
    missing: Sequence[str] = ...,
    out: dict[str, npt.NDArray[Any]] | None = None,
) -> dict[str, Any]: ...
def read_table(
    fd: int, name: str, delimiter: str
) -> tuple[list[str], list[npt.NDArray[np.object_]], npt.NDArray[np.int64]]: ...
def shortest_text(value: float) -> str: ...
def shortest_float32_text(value: float) -> str: ...
def reading_named(name: object) -> int | None: ...

MISSING_READING_MESSAGES: tuple[str, str, str, str, str]
READING_NAMES: tuple[str, str, str, str, str]
# (name, kind, title, units, classes) of each result column.
RESULT_COLUMNS: tuple[tuple[str, str, str, str, tuple[str, ...]], ...]
# (code, name, meaning) of each kind of refusal.
REFUSAL_KINDS: tuple[tuple[int, str, str], ...]
DEFAULT_DAYS_SINCE_RAIN: str
DEFAULT_RAINFALL: str
