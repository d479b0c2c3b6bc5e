"""Speed of the Python package veldra, beside the float64 numpy formula.

1. veldra.rate on float64 arrays of station-like readings, on one core:
   ratings per second (wall clock, and the calling thread's CPU time).
2. The fire danger index as the usual float64 numpy formula, on the same
   readings: its speed and how many of its ratings differ from veldra's.
3. veldra.rate_frame on a frame of pandas nullable Float64 columns against
   the same frame of float64 columns.
4. A chunked grid rated by veldra.xarray.rate on a distributed LocalCluster
   of two single-threaded workers with distributed's default settings:
   the grid rated and kept on the workers (persist) against rating it in
   memory on one core; three sums of the rated grid against the same job
   on one core, with each worker's memory and where the workers' time
   went; the same for one variable's sum alone, whose
   tasks let each chunk's results go at once; the rated grid written by
   to_netcdf on that cluster against its .compute() into the client; and,
   for scale, two plain processes rating half the cells each at the same
   time against one process. On request (--worker-malloc), the cluster with
   glibc's own malloc settings instead, or as well.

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


# The machine's cores. On a shared virtual machine one may be much slower
# than the other for minutes, and a run on one core is then a measure of
# which core it met.
CORES = sorted(os.sched_getaffinity(0))


def best_of(repeats, work, before=lambda: None, each_core=True):
    """Best wall and CPU (this thread) seconds of `repeats` runs, each after
    an untimed call of `before`; with `each_core`, this thread runs on each
    core in turn, so that the best is the quickest core's."""
    wall, cpu, result = float("inf"), float("inf"), None
    try:
        for run in range(repeats):
            if each_core:
                os.sched_setaffinity(0, {CORES[run % len(CORES)]})
            before()
            w0, c0 = time.perf_counter(), time.thread_time()
            result = work()
            wall = min(wall, time.perf_counter() - w0)
            cpu = min(cpu, time.thread_time() - c0)
    finally:
        os.sched_setaffinity(0, CORES)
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


def frames(rows, repeats):
    """rate_frame on pandas nullable Float64 columns against float64 ones,
    of the same readings."""
    import pandas as pd

    plain = pd.DataFrame(dict(zip(veldra.READINGS, station_readings(rows))))
    nullable = plain.astype("Float64")
    print(f"\n== veldra.rate_frame, {rows:,} rows ({load()})")
    wall_plain, _, rated_plain = best_of(repeats, lambda: veldra.rate_frame(plain))
    wall_nullable, _, rated_nullable = best_of(repeats, lambda: veldra.rate_frame(nullable))
    assert rated_nullable["fdi"].equals(rated_plain["fdi"]), "Float64 columns rate otherwise"
    print(f"float64 columns: {rows / wall_plain / 1e6:6.2f} M rows/s ({wall_plain:.2f} s)")
    print(f"Float64 columns: {rows / wall_nullable / 1e6:6.2f} M rows/s ({wall_nullable:.2f} s), "
          f"{wall_plain / wall_nullable:.2f} x the float64 speed (goal: at least 0.5)")


def _rate_half(cells, stream, start, core):
    """Rates `cells` station readings from `start` (a time.time() value) on,
    in a process of its own on `core`; returns the seconds taken."""
    os.sched_setaffinity(0, {core})
    readings = station_readings(cells, stream=stream)
    # Once untimed: a process's first rating also pays for its first pages.
    veldra.rate(*readings)
    time.sleep(max(0.0, start - time.time()))
    began = time.perf_counter()
    veldra.rate(*readings)
    return time.perf_counter() - began


def two_processes(cells):
    """The machine's own ceiling for two cores: two plain processes, each
    rating half the cells at the same time, against one rating them all."""
    from concurrent.futures import ProcessPoolExecutor

    with ProcessPoolExecutor(2) as pool:
        # One process on the quicker core.
        one = min(pool.submit(_rate_half, cells, 1, 0.0, core).result() for core in CORES[:2])
        start = time.time() + 2 + cells / 1e6  # after both have made and rated their readings
        halves = [pool.submit(_rate_half, cells // 2, stream, start, core)
                  for stream, core in zip((2, 3), CORES)]
        both = max(half.result() for half in halves)
    print(f"two plain processes, half each: {one / both:.2f} x one ({load()})")


def memory_used():
    """This process's resident memory and its most since it started, in
    bytes (VmRSS, VmHWM)."""
    with open("/proc/self/status") as status:
        sizes = dict(line.split(":", 1) for line in status)
    return tuple(int(sizes[name].split()[0]) * 1024 for name in ("VmRSS", "VmHWM"))


def observed_run(client, work):
    """Runs `work` on the cluster: its wall seconds and result, each task's
    (key prefix, action, seconds) from the task stream, and the workers'
    CPU seconds (user, system) over the run."""
    import distributed
    from distributed.utils import key_split

    def cpu_times():
        return tuple(__import__("psutil").Process().cpu_times()[:2])

    before = client.run(cpu_times)
    with distributed.get_task_stream(client) as stream:
        began = time.perf_counter()
        result = work()
        wall = time.perf_counter() - began
    after = client.run(cpu_times)
    cpu = [sum(after[worker][i] - before[worker][i] for worker in after) for i in (0, 1)]
    tasks = [(key_split(task["key"]), part["action"], part["stop"] - part["start"])
             for task in stream.data for part in task["startstops"]]
    return wall, result, tasks, cpu


def write_and_compute(rated, fdi_total, repeats, settle):
    """The rated grid written to a netCDF file by the workers (to_netcdf)
    against the same grid brought into the client (.compute())."""
    import tempfile

    import xarray

    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "rated.nc")

        def before():
            settle()
            if os.path.exists(path):
                os.remove(path)  # its dirty pages go with it

        wall_compute, _, computed = best_of(repeats, rated.compute, before=before,
                                            each_core=False)
        assert np.isclose(float(computed["fdi"].sum()), fdi_total)
        nbytes = computed.nbytes
        del computed
        wall_write, _, _ = best_of(repeats, lambda: rated.to_netcdf(path), before=before,
                                   each_core=False)
        with xarray.open_dataset(path) as written:
            assert np.isclose(float(written["fdi"].sum()), fdi_total)
    print(f"rated grid, .compute():     {wall_compute:6.2f} s ({nbytes / 2**20:,.0f} MiB into the "
          "client)")
    print(f"rated grid, to_netcdf():    {wall_write:6.2f} s, {wall_write / wall_compute:.2f} x the "
          ".compute() (goal: at most 1.3)")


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

    def fdi_alone(rated):
        # One variable's sum: Dask fuses each chunk's rating with its sum into
        # one task, so a chunk's block is let go as soon as it is made.
        return [rated["fdi"].sum()]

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

    def on_one_core(job, grid=in_memory):
        return [float(total) for total in job(veldra.xarray.rate(grid))]

    wall_one, _, _ = best_of(repeats, lambda: on_one_core(summary))
    print(f"one core, veldra.xarray.rate: {wall_one:6.2f} s, {cells / wall_one / 1e6:5.2f} M/s"
          " (the cluster's job, in memory)")
    wall_alone, _, _ = best_of(repeats, lambda: on_one_core(fdi_alone))
    print(f"one core, the fdi sum alone:  {wall_alone:6.2f} s, {cells / wall_alone / 1e6:5.2f} M/s")
    wall_kept, _, _ = best_of(repeats, lambda: len(veldra.xarray.rate(in_memory).data_vars))
    print(f"one core, the grid rated:     {wall_kept:6.2f} s, {cells / wall_kept / 1e6:5.2f} M/s"
          " (every variable, kept in memory)")
    # A worker's task: the job on one chunk.
    first = in_memory.isel(time=slice(0, chunk_steps))
    wall_chunk, _, _ = best_of(repeats, lambda: on_one_core(summary, first))
    del in_memory, local, first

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

            def best_run(job):
                """The best of as many runs of `job` as on one core: each run
                rates every chunk again, since the client keeps none of a
                run's results but its sums."""
                totals = [total.data for total in job(veldra.xarray.rate(ds))]
                runs = []
                for _ in range(repeats):
                    settle()
                    runs.append(observed_run(client, lambda: client.compute(totals, sync=True)))
                return min(runs, key=lambda run: run[0])

            def workers_time(tasks, cpu):
                """Where the workers' time went in a run."""
                # The rating tasks, fused with what Dask put with them: the
                # kind of task that took the most time.
                spent = Counter()
                for prefix, action, took in tasks:
                    spent[prefix] += took if action == "compute" else 0
                rating = [took for prefix, action, took in tasks
                          if action == "compute" and prefix == spent.most_common(1)[0][0]]
                moving = sum(took for _, action, took in tasks if action == "transfer")
                user, system = cpu
                return (f"{np.mean(rating):.2f} s a chunk's rating task (one chunk rated and "
                        f"summed on one core: {wall_chunk:.2f} s); CPU time {user + system:.1f} s, "
                        f"{system / (user + system):.0%} of it the system's (fresh pages); "
                        f"{moving:.2f} s moving data between workers")

            def keep():
                """The grid rated and kept on the workers, as an analyst
                persists it to look at it in turn: each chunk rated once,
                nothing brought into the client and no reduction to order."""
                rated = veldra.xarray.rate(ds).persist()
                distributed.wait(rated)
                return len(rated.data_vars)  # let go as this returns

            kept = []
            for _ in range(repeats):
                settle()
                kept.append(observed_run(client, keep))
            wall, _, tasks, cpu = min(kept, key=lambda run: run[0])
            print(f"LocalCluster, rated and kept (persist): {wall:6.2f} s, "
                  f"{cells / wall / 1e6:5.2f} M/s, {wall_kept / wall:.2f} x one core rating the "
                  "grid in memory (goal: at least 1.6)")
            print(f"  the best run on the workers: {workers_time(tasks, cpu)}")

            wall, got, tasks, cpu = best_run(summary)
            got = [float(got[0]), int(got[1]), int(got[2])]
            assert np.isclose(got[0], expected[0]) and got[1:] == list(expected[1:]), \
                (got, expected)
            memory = client.run(memory_used)
            print(f"LocalCluster 2 workers x 1: {wall:6.2f} s, {cells / wall / 1e6:5.2f} M/s, "
                  f"{wall_one / wall:.2f} x one core on the same job, "
                  f"{wall_rate / wall:.2f} x one veldra.rate call (chunks per worker: "
                  f"{sorted(placed.values())})")
            for worker, (rss, peak) in sorted(memory.items()):
                print(f"  worker {worker}: {rss / 2**20:,.0f} MiB resident, at most "
                      f"{peak / 2**20:,.0f} MiB (its share of the inputs: "
                      f"{cells * 5 * 8 / 2 / 2**20:,.0f} MiB)")
            print(f"  the best run on the workers: {workers_time(tasks, cpu)}")
            # The same cluster where each chunk's block is let go at once.
            wall, got, tasks, cpu = best_run(fdi_alone)
            assert np.isclose(float(got[0]), expected[0]), (got, expected)
            print(f"the fdi sum alone:          {wall:6.2f} s, {cells / wall / 1e6:5.2f} M/s, "
                  f"{wall_alone / wall:.2f} x one core on the same job")
            print(f"  the best run on the workers: {workers_time(tasks, cpu)}")
            write_and_compute(veldra.xarray.rate(ds), expected[0], repeats, settle)
    two_processes(cells // 4)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", type=int, default=10_000_000)
    parser.add_argument("--grid-cells", type=int, default=20_000_000)
    parser.add_argument("--chunk-steps", type=int, default=1,
                        help="time steps of 1,000,000 cells per chunk of the grid")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--skip-cluster", action="store_true")
    parser.add_argument("--frame-rows", type=int, default=2_000_000)
    parser.add_argument("--worker-malloc", choices=("distributed", "glibc", "both"),
                        default="distributed",
                        help="the workers' malloc settings: distributed's (MALLOC_TRIM_THRESHOLD_ "
                             "set), glibc's own, or a cluster of each in turn")
    args = parser.parse_args()
    print(f"veldra from {os.path.dirname(veldra.__file__)}; {os.cpu_count()} cores; {load()}")
    one_core(args.rows, args.repeats)
    frames(args.frame_rows, args.repeats)
    if not args.skip_cluster:
        cluster(args.grid_cells, args.chunk_steps, args.repeats, args.worker_malloc)
    print(f"\n{load()}")


if __name__ == "__main__":
    main()
