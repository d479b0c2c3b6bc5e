"""Speed of the Python package veldra, beside the float64 numpy formula.

1. veldra.rate on float64 arrays of station-like readings, on one core:
   ratings per second (wall clock, and the calling thread's CPU time).
2. The fire danger index as the usual float64 numpy formula, on the same
   readings: its speed and how many of its ratings differ from veldra's.
3. A chunked grid rated by veldra.xarray.rate on a distributed LocalCluster
   of two single-threaded workers, against veldra.rate on one core, with
   each worker's memory afterwards, once with the workers in distributed's
   environment and once with glibc's own malloc settings; and, for scale,
   two plain processes rating half the cells each at the same time against
   one process.

Run it through bench/python-rate.sh, which builds the package.
"""

import argparse
import os
import time

import numpy as np

import veldra


def load():
    return "load average %.2f %.2f %.2f" % os.getloadavg()


def station_readings(rows, stream=20240611):
    """Readings as weather stations log them: 0.1 degC, 0.1 %, 0.1 km/h,
    whole days, 0.1 mm, with most days dry."""
    rng = np.random.default_rng(stream)
    temperature = np.round(rng.uniform(-5, 45, rows), 1)
    humidity = np.round(np.clip(95 - temperature * 1.6 + rng.normal(0, 12, rows), 3, 100), 1)
    wind = np.round(rng.gamma(2.0, 8.0, rows), 1)
    days = rng.integers(0, 25, rows).astype(np.float64)
    rain = np.where(rng.random(rows) < 0.3, np.round(rng.gamma(1.2, 12.0, rows), 1), 0.0)
    return temperature, humidity, wind, days, rain


def best_of(repeats, work, before=lambda: None):
    """Best wall and CPU (this thread) seconds of `repeats` runs, each after
    an untimed call of `before`."""
    wall, cpu, result = float("inf"), float("inf"), None
    for _ in range(repeats):
        before()
        w0, c0 = time.perf_counter(), time.thread_time()
        result = work()
        wall = min(wall, time.perf_counter() - w0)
        cpu = min(cpu, time.thread_time() - c0)
    return wall, cpu, result


# The float64 formula, step by step as the engine takes them, but every
# step in float64 and the readings as float64: the usual shortcut.
WIND_LOWER = np.array([0, 3, 9, 17, 26, 33, 37, 42, 46], dtype=np.float64)
WIND_ALLOWANCE = np.array([0, 5, 10, 15, 20, 25, 30, 35, 40], dtype=np.float64)
RAIN_BOUNDS = np.array([0, 2.7, 5.3, 7.7, 10.3, 12.9, 15.4, 20.6, 25.6, 38.5, 51.2, 63.9, 76.6])
RAIN_LAST_DAY = np.array([2, 3, 4, 5, 6, 6, 8, 8, 10, 12, 15, 20, 20])
RAIN_TENTHS = np.array([
    [7, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    [6, 8, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    [5, 7, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    [4, 6, 8, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    [4, 6, 7, 8, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    [3, 5, 7, 8, 8, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    [2, 5, 6, 7, 8, 8, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    [2, 4, 5, 7, 7, 8, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    [1, 3, 4, 6, 6, 7, 8, 8, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    [0, 2, 4, 5, 5, 6, 7, 7, 8, 8, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10],
    [0, 2, 3, 4, 5, 6, 7, 7, 7, 7, 8, 8, 9, 9, 9, 10, 10, 10, 10, 10],
    [0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9],
    [0, 0, 1, 2, 4, 5, 6, 6, 6, 6, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9],
]) / 10


def numpy_formula(t, h, w, d, r):
    """The rating by the float64 formula, and where the limits refuse."""
    refused = (t > 70) | (h > 100) | (w > 200)
    d = np.where(d > 0, d, 10.0)
    dry = ~(r > 0)
    d = np.where(dry, 10.0, d)
    r = np.where(dry, 1.0, r)
    humidity_term = (90 - h) * 2.6
    burning = (((t - 3) * 6.7 - humidity_term) / 2 + humidity_term) / 3.3
    row = np.searchsorted(WIND_LOWER, w, side="right") - 1
    wind_corrected = burning + np.where(row >= 0, WIND_ALLOWANCE[np.maximum(row, 0)], 0)
    band = np.searchsorted(RAIN_BOUNDS, r, side="left") - 1  # the last bound below r
    upper = np.append(RAIN_BOUNDS[1:], np.inf)
    in_band = (band >= 0) & (r < upper[np.maximum(band, 0)])
    band = np.where(r == 38.5, 8, band)
    in_band |= r == 38.5
    band = np.maximum(band, 0)
    day = np.clip(np.where(d > 1, np.ceil(d), 1), 1, 20).astype(np.int64)
    applies = in_band & (d <= RAIN_LAST_DAY[band])
    factor = np.where(applies, RAIN_TENTHS[band, day - 1], 1.0)
    return np.rint(wind_corrected * factor), refused


def one_core(rows, repeats):
    readings = station_readings(rows)
    print(f"\n== veldra.rate, float64 arrays, one core, {rows:,} rows ({load()})")
    wall, cpu, ratings = best_of(repeats, lambda: veldra.rate(*readings))
    print(f"veldra.rate:    {rows / wall / 1e6:6.2f} M ratings/s wall, "
          f"{rows / cpu / 1e6:6.2f} M/s CPU time ({wall:.2f} s)")
    wall, cpu, (formula, refused) = best_of(repeats, lambda: numpy_formula(*readings))
    print(f"numpy formula:  {rows / wall / 1e6:6.2f} M ratings/s wall, "
          f"{rows / cpu / 1e6:6.2f} M/s CPU time ({wall:.2f} s)")
    rated = ratings.rated
    assert (refused == ~rated).all(), "the formula refuses other rows"
    wrong = int(np.count_nonzero(formula[rated] != ratings.rating.data[rated]))
    print(f"numpy formula wrong ratings: {wrong:,} of {int(rated.sum()):,} rated rows")


def _rate_half(cells, stream, start):
    """Rates `cells` station readings from `start` (a time.time() value) on,
    in a process of its own; returns the seconds taken."""
    readings = station_readings(cells, stream=stream)
    time.sleep(max(0.0, start - time.time()))
    began = time.perf_counter()
    veldra.rate(*readings)
    return time.perf_counter() - began


def two_processes(cells):
    """The machine's own ceiling for two cores: two plain processes, each
    rating half the cells at the same time, against one rating them all."""
    from concurrent.futures import ProcessPoolExecutor

    with ProcessPoolExecutor(2) as pool:
        one = pool.submit(_rate_half, cells, 1, 0.0).result()
        start = time.time() + 2 + cells / 2e6  # after both have made their readings
        halves = [pool.submit(_rate_half, cells // 2, stream, start) for stream in (2, 3)]
        both = max(half.result() for half in halves)
    print(f"two plain processes, half each: {one / both:.2f} x one ({load()})")


def cluster(cells, chunk_steps, repeats, worker_malloc):
    import operator
    from collections import Counter

    import dask
    import dask.array as da
    import distributed
    import xarray

    import veldra.xarray

    per_step = 1_000_000
    steps = max(1, cells // per_step)
    shape = (steps, 1000, 1000)
    cells = steps * per_step
    chunk_steps = max(1, min(chunk_steps, steps))
    starts = range(0, steps, chunk_steps)
    print(f"\n== chunked grid {shape} in {len(starts)} chunks of up to {chunk_steps * per_step:,} "
          f"cells ({load()})")

    def chunk(start):
        """The five readings of the chunk of time steps from `start`, made
        together on one worker, as a worker reads one chunk of each variable
        of a file."""
        made = [station_readings(per_step, stream=1000 + step)
                for step in range(start, min(start + chunk_steps, steps))]
        return tuple(np.concatenate(readings).reshape((-1,) + shape[1:])
                     for readings in zip(*made))

    def summary(rated):
        # The refused readings counted by their missing ratings: a count of
        # the non-empty messages would compare a million strings a chunk.
        return [rated["fdi"].sum(), rated["danger_class"].sum(), rated["rating"].isnull().sum()]

    local = [np.concatenate(readings) for readings in zip(*(chunk(start) for start in starts))]
    wall_rate, _, direct = best_of(repeats, lambda: veldra.rate(*local))
    print(f"one core, veldra.rate:        {wall_rate:6.2f} s, {cells / wall_rate / 1e6:5.2f} M/s")
    expected = (np.nansum(direct.fdi), int(direct.danger_class_code.sum()),
                int((direct.error != "").sum()))
    del direct
    # The same job as the cluster's on one core: the grid in memory through
    # veldra.xarray.rate and the same summary (the NaN ratings and the
    # error strings that a Dataset holds are made here too).
    in_memory = xarray.Dataset({name: (("time", "y", "x"), reading)
                                for name, reading in zip(veldra.READINGS, local)})
    wall_one, _, _ = best_of(
        repeats, lambda: [float(total) for total in summary(veldra.xarray.rate(in_memory))])
    print(f"one core, veldra.xarray.rate: {wall_one:6.2f} s, {cells / wall_one / 1e6:5.2f} M/s"
          " (the cluster's job, in memory)")
    del in_memory, local

    default_environ = dict(dask.config.get("distributed.nanny.pre-spawn-environ"))
    # distributed starts its workers with MALLOC_TRIM_THRESHOLD_ set, which
    # also fixes glibc's mmap threshold: every result array a worker makes
    # is then fresh pages from the kernel, faulted in and zeroed.
    glibc_environ = {key: value for key, value in default_environ.items()
                     if key != "MALLOC_TRIM_THRESHOLD_"}
    environs = {"distributed": [("distributed's environment", default_environ)],
                "glibc": [("glibc's own malloc settings", glibc_environ)]}
    environs["both"] = environs["distributed"] + environs["glibc"]
    for label, environ in environs[worker_malloc]:
        print(f"\n-- workers with {label}: {environ} ({load()})")
        # The nannies set these in this process before starting a worker,
        # and the next cluster's workers would inherit them.
        for key in default_environ.keys() - environ.keys():
            os.environ.pop(key, None)
        with dask.config.set({"distributed.nanny.pre-spawn-environ": environ}), \
                distributed.LocalCluster(n_workers=2, threads_per_worker=1, host="127.0.0.1",
                                         dashboard_address=None) as cluster_, \
                distributed.Client(cluster_) as client:
            dims = ("time", "y", "x")
            # The chunks dealt out in turn, as the workers of a real cluster
            # would each read their share of a file's chunks. Left to itself the
            # scheduler puts freshly made data where it was made, which can
            # leave one worker 6 chunks of 10 and the other 4: a measure of the
            # placement, not of the rating.
            workers = sorted(client.scheduler_info()["workers"])
            parts = []
            for turn, start in enumerate(starts):
                where = [workers[turn % len(workers)]]
                made = client.submit(chunk, start, workers=where, pure=False)
                parts.append([client.submit(operator.getitem, made, i, workers=where)
                              for i in range(len(veldra.READINGS))])
            distributed.wait([part for readings in parts for part in readings])
            variables = [
                da.concatenate([da.from_delayed(dask.delayed(readings[i]),
                                                (min(chunk_steps, steps - start),) + shape[1:],
                                                np.float64)
                                for start, readings in zip(starts, parts)])
                for i in range(len(veldra.READINGS))]
            placed = Counter(worker for holders in client.who_has([p[0] for p in parts]).values()
                             for worker in holders)
            ds = xarray.Dataset({name: (dims, variable)
                                 for name, variable in zip(veldra.READINGS, variables)})
            def scheduler_tasks():
                return client.run_on_scheduler(lambda dask_scheduler: len(dask_scheduler.tasks))

            held = scheduler_tasks()

            def settle():
                """Waits until the scheduler has let go of the last run's tasks.
                A run's results are released after the client has them; a run
                asking for the same keys before that gets them without rating."""
                deadline = time.time() + 60
                while scheduler_tasks() > held:
                    assert time.time() < deadline, "the scheduler kept a run's tasks"
                    time.sleep(0.05)

            # The workers import the package with their first task: a small grid first.
            client.compute(summary(veldra.xarray.rate(ds.isel(time=0)))[0].data, sync=True)
            # The best of as many runs as on one core: each run rates every chunk
            # again, since the client keeps none of a run's results but its sums.
            totals = [total.data for total in summary(veldra.xarray.rate(ds))]
            wall, _, got = best_of(repeats, lambda: client.compute(totals, sync=True),
                                   before=settle)
            got = [float(got[0]), int(got[1]), int(got[2])]
            assert np.isclose(got[0], expected[0]) and got[1:] == list(expected[1:]), \
                (got, expected)
            memory = client.run(lambda: __import__("psutil").Process().memory_info().rss)
            print(f"LocalCluster 2 workers x 1: {wall:6.2f} s, {cells / wall / 1e6:5.2f} M/s, "
                  f"{wall_one / wall:.2f} x one core on the same job, "
                  f"{wall_rate / wall:.2f} x one veldra.rate call (chunks per worker: "
                  f"{sorted(placed.values())})")
            for worker, rss in sorted(memory.items()):
                print(f"  worker {worker}: {rss / 2**20:,.0f} MiB resident "
                      f"(its share of the inputs: {cells * 5 * 8 / 2 / 2**20:,.0f} MiB)")
    two_processes(cells // 4)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", type=int, default=10_000_000)
    parser.add_argument("--grid-cells", type=int, default=20_000_000)
    parser.add_argument("--chunk-steps", type=int, default=1,
                        help="time steps of 1,000,000 cells per chunk of the grid")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--skip-cluster", action="store_true")
    parser.add_argument("--worker-malloc", choices=("distributed", "glibc", "both"),
                        default="both",
                        help="the workers' malloc settings: distributed's (MALLOC_TRIM_THRESHOLD_ "
                             "set), glibc's own, or a cluster of each in turn")
    args = parser.parse_args()
    print(f"veldra from {os.path.dirname(veldra.__file__)}; {os.cpu_count()} cores; {load()}")
    one_core(args.rows, args.repeats)
    if not args.skip_cluster:
        cluster(args.grid_cells, args.chunk_steps, args.repeats, args.worker_malloc)
    print(f"\n{load()}")


if __name__ == "__main__":
    main()
