"""The Python examples of README.md ("From Python") and docs/python.md run
as written, in a folder holding the small stations.csv and forecast.nc they
read. A block that starts a LocalCluster gets one worker process instead of
two: the same code on the same kind of cluster, started in half the time."""

import os
import re
import subprocess
import sys
from pathlib import Path

import dask
import numpy as np
import pytest
import xarray

import veldra

ROOT = Path(__file__).resolve().parents[2]
FENCE = re.compile(r"^```python\n(.*?)^```$", re.MULTILINE | re.DOTALL)


def python_blocks(document, section=None):
    """(document, line, code) of each Python block, within `section` (a
    "## " heading) if given."""
    text = (ROOT / document).read_text(encoding="utf-8")
    offset = 0
    if section is not None:
        offset = text.index(f"\n## {section}\n")
        end = text.find("\n## ", offset + 1)
        text = text[: end if end >= 0 else len(text)]
    return [(document, text.count("\n", 0, match.start()) + 1, match.group(1))
            for match in FENCE.finditer(text, offset)]


BLOCKS = python_blocks("README.md", "From Python") + python_blocks("docs/python.md")


def write_inputs(folder):
    """stations.csv and forecast.nc as the examples name them: readings by
    veldra-rate's names, with rows and cells rated and refused."""
    (folder / "stations.csv").write_text(
        "station,temperature,humidity,wind,days_since_rain,rainfall\n"
        "A,30,20,20,0,0\n"
        "B,41.599999999999994,72.99999999999996,40.1,12.299999999999999,51.199999999999996\n"
        "C,80,10,5,3,2\n"
        "D,,35,10,2,1\n",
        encoding="utf-8",
    )
    rng = np.random.default_rng(5)
    shape = (3, 2, 2)
    dims = ("time", "lat", "lon")

    def var(low, high, units):
        return (dims, np.round(rng.uniform(low, high, shape), 1), {"units": units})

    forecast = xarray.Dataset(
        {"temperature": var(-5, 75, "degC"), "humidity": var(0, 100, "%"),
         "wind": var(0, 60, "km/h"), "days_since_rain": var(0, 20, "days"),
         "rainfall": var(0, 30, "mm")},
        coords={"time": np.datetime64("2026-01-01") + np.arange(3).astype("timedelta64[D]"),
                "lat": [-30.0, -29.0], "lon": [20.0, 21.0]},
    )
    forecast.to_netcdf(folder / "forecast.nc")


def test_the_examples_are_found():
    readme = [code for document, _, code in BLOCKS if document == "README.md"]
    assert any("veldra.rate(" in code and "LocalCluster" in code for code in readme)
    documented = [code for document, _, code in BLOCKS if document == "docs/python.md"]
    assert any("veldra.xarray.rate(" in code for code in documented)
    assert any("veldra.rate_frame(" in code for code in documented)


# A block that starts a cluster runs in its own interpreter: xarray's file
# locks taken while a client was connected can outlive it (a closed file's
# lock then waits for the cluster forever), which would hang later tests.
# distributed starts its workers by spawning, so the block runs under
# __main__, as in a script. One worker is the same kind of cluster as two.
CLUSTER_DRIVER = """
import sys
import distributed

local_cluster = distributed.LocalCluster


def one_worker(*args, **kwargs):
    kwargs.update(n_workers=1, host="127.0.0.1", dashboard_address=None)
    return local_cluster(*args, **kwargs)


if __name__ == "__main__":
    distributed.LocalCluster = one_worker
    with open(sys.argv[1], encoding="utf-8") as file:
        code = compile(file.read(), sys.argv[2], "exec")
    names = {"__name__": "__main__"}
    exec(code, names)
    names["client"].close()
"""


@pytest.mark.parametrize("document, line, code", BLOCKS,
                         ids=[f"{document}:{line}" for document, line, _ in BLOCKS])
def test_example_runs_as_written(tmp_path, monkeypatch, document, line, code):
    write_inputs(tmp_path)
    monkeypatch.chdir(tmp_path)
    if "LocalCluster" in code:
        pytest.importorskip("distributed")
        (tmp_path / "example.py").write_text(code, encoding="utf-8")
        (tmp_path / "driver.py").write_text(CLUSTER_DRIVER, encoding="utf-8")
        package = str(Path(veldra.__file__).resolve().parents[1])
        env = dict(os.environ, PYTHONPATH=os.pathsep.join(
            filter(None, [package, os.environ.get("PYTHONPATH")])))
        done = subprocess.run([sys.executable, "driver.py", "example.py", f"{document}:{line}"],
                              capture_output=True, text=True, timeout=240, check=False, env=env)
        assert done.returncode == 0, done.stderr
    else:
        # One thread: xarray's netCDF locks, taken in no fixed order and
        # released by collected files only when free, can deadlock two
        # threads reading and writing at once; that is xarray's to mend.
        with dask.config.set(scheduler="synchronous"):
            exec(compile(code, f"{document}:{line}", "exec"), {"__name__": "__example__"})
    if "to_netcdf(\"rated.nc\")" in code:
        # What the example wrote: the codes, no messages.
        with xarray.open_dataset(tmp_path / "rated.nc") as rated:
            assert "refusal" in rated and "error" not in rated
            assert rated["fdi"].shape == (3, 2, 2)
