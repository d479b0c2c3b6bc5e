#!/usr/bin/env bash
# Rates two generated tables with veldra-rate, with one job and with the
# default (a job per core), and the same readings with the Python package's
# veldra.rate from float64 arrays on one core: rows (ratings) per second,
# their ratios and peak memory; and, as the bound of the default's gain,
# that many `--jobs 1` runs at once, one to a core. The station table
# repeats its texts as weather stations' logs do; the random one holds
# readings of full precision, where little repeats. Checks that one job and the default
# write the same bytes, and, with valgrind, counts the instructions of one
# job on the first 200,000 rows of each table (a measure that does not
# swing with the machine's load, as times do).
#
#   bash bench/rate-throughput.sh [ROWS]        (default 10000000)
#
# RUNS=3         each measurement is taken this many times, interleaved; the
#                fastest counts (the least disturbed), the median beside it
# READINGS=fine  (default) station temperatures to 0.1 degC, as logged
# READINGS=coarse          whole degrees, as read by eye; rows repeat more
# CALLGRIND=0    leaves out the instruction counts
#
# Builds veldra-rate (Release) in build/bench unless VELDRA_RATE names a
# binary, and the Python package in build/python-bench unless
# VELDRA_PYTHON_PATH names a folder holding it (VELDRA_PYTHON_PATH=none
# leaves it out). Needs awk and GNU time (/usr/bin/time, package "time");
# taskset (util-linux) for the runs at once.
set -euo pipefail
cd "$(dirname "$0")/.."

rows="${1:-10000000}"
readings="${READINGS:-fine}"
case "$readings" in
fine | coarse) ;;
*)
    echo "rate-throughput: READINGS must be fine or coarse" >&2
    exit 2
    ;;
esac
if [[ ! -x /usr/bin/time ]]; then
    echo "rate-throughput: /usr/bin/time not found (apt-get install time)" >&2
    exit 2
fi

program="$(bench/rate-program.sh)"
python_path="${VELDRA_PYTHON_PATH:-}"
if [[ $python_path != none ]]; then
    python_path="$(bench/python-package.sh)"
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
station="$tmp/station.csv"
random="$tmp/random.csv"

echo "rate-throughput: generating two tables of $rows rows ..." >&2
# Hourly readings of 40 stations: a daily temperature cycle with humidity
# falling as it warms, gusty wind, and the days since the last rain counted
# up until the next rain, whose amount the rainfall column then repeats.
awk -v rows="$rows" -v readings="$readings" 'BEGIN {
    srand(20240611)
    stations = 40
    split("31 28 31 30 31 30 31 31 30 31 30 31", length_of)
    year = 2001; month = 1; day = 1; hour = 0
    for (s = 0; s < stations; s++) {
        name[s] = sprintf("Station %02d", s + 1)
        base[s] = 14 + 10 * rand(); dry[s] = int(20 * rand()); rain[s] = 4.2
    }
    print "date,station,temperature,humidity,wind,days_since_rain,rainfall"
    for (n = 0; n < rows; n++) {
        s = n % stations
        if (s == 0 && n > 0 && ++hour == 24) {
            hour = 0
            for (k = 0; k < stations; k++) {
                if (rand() < 0.08) { dry[k] = 0; rain[k] = int(1 + 400 * rand() ^ 2) / 10 }
                else dry[k]++
                base[k] += (rand() - 0.5) * 3
                if (base[k] < 4) base[k] = 4
                if (base[k] > 30) base[k] = 30
            }
            leap = (year % 4 == 0) && month == 2
            if (++day > length_of[month] + leap) { day = 1; if (++month > 12) { month = 1; year++ } }
        }
        cycle = sin((hour - 9) * 3.14159265 / 12)
        t = base[s] + 8 * cycle + 2 * (rand() - 0.5)
        h = int(95 - 2.2 * t + 10 * rand()); if (h < 5) h = 5; if (h > 100) h = 100
        w = int(45 * rand() ^ 2 + 5 * cycle + 5); if (w < 0) w = 0
        temperature = (readings == "fine") ? sprintf("%.1f", t) : sprintf("%d", t)
        printf "%04d-%02d-%02dT%02d:00,%s,%s,%d,%d,%d,%.1f\n", year, month, day, hour, name[s],
               temperature, h, w, dry[s], rain[s]
    }
}' >"$station"

# The same columns, every reading drawn anew with all of a double's digits.
awk -v rows="$rows" 'BEGIN {
    srand(20240612)
    print "date,station,temperature,humidity,wind,days_since_rain,rainfall"
    for (n = 0; n < rows; n++) {
        printf "2001-01-01T00:00,Station %02d,%.17g,%.17g,%.17g,%.17g,%.17g\n", n % 40 + 1,
               -5 + 50 * rand(), 100 * rand(), 60 * rand(), 25 * rand(), 40 * rand() ^ 2
    }
}' >"$random"
cat "$station" "$random" >/dev/null # every run reads from the page cache

read -r wc_seconds wc_kib < <(/usr/bin/time -f "%e %M" wc -l "$station" 2>&1 >/dev/null)

# Runs veldra-rate with the given options, writing to $1 (a file, or
# /dev/null); prints "wall_seconds cpu_seconds peak_kib".
rate() {
    local output="$1" status
    shift
    set +e
    /usr/bin/time -f "%e %U %S %M" -o "$tmp/rate-time" "$program" "$@" \
        >"$output" 2>"$tmp/rate-err"
    status=$?
    set -e
    if ((status > 1)); then
        echo "rate-throughput: veldra-rate $* failed ($status):" >&2
        cat "$tmp/rate-err" >&2
        exit 1
    fi
    awk '{ print $1, $2 + $3, $4 }' "$tmp/rate-time"
}

# The machine's own gain from its other cores, which bounds the default's:
# as many `--jobs 1` runs as the default has jobs, at once, each held to a
# core of its own (cores on a shared host are not always alike, and the
# default's threads meet them all); prints the wall seconds of the last to
# finish.
at_once() {
    local table="$1" core pids=()
    for ((core = 0; core < default_jobs; core++)); do
        /usr/bin/time -f "%e" -o "$tmp/at-once-$core" taskset -c "$core" "$program" "$table" \
            --jobs 1 >/dev/null 2>&1 &
        pids+=("$!")
    done
    wait "${pids[@]}"
    cat "$tmp"/at-once-* | sort -n | tail -1
}

# veldra.rate on the table's readings; prints "wall_seconds cpu_seconds".
rate_python() {
    PYTHONPATH="$python_path" /usr/bin/python3 bench/rate-throughput.py "$1"
}

# Other work on the machine skews the side-by-side figures: note how idle
# its cores were over two seconds just before the runs.
idle_cores() {
    local a b
    read -r -a a < <(head -1 /proc/stat)
    sleep 2
    read -r -a b < <(head -1 /proc/stat)
    awk -v i="$((b[4] + b[5] - a[4] - a[5]))" -v t="$((b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + b[7] + b[8] - a[1] - a[2] - a[3] - a[4] - a[5] - a[6] - a[7] - a[8]))" \
        -v n="$(nproc --all)" 'BEGIN { printf "%.1f of %d", (t > 0 ? n * i / t : 0), n }'
}
idle="$(idle_cores)"
default_jobs="$("$program" --help | sed -n 's/.*here \([0-9]*\)).*/\1/p')"
at_once=0
if ((default_jobs > 1)) && command -v taskset >/dev/null; then
    at_once=1
fi
# Every measurement runs RUNS times, in turn, so that a passing disturbance
# of this shared machine falls on one run of each rather than all of one.
runs="${RUNS:-3}"
for ((run = 1; run <= runs; run++)); do
    for name in station random; do
        table="$tmp/$name.csv"
        rate /dev/null "$table" --jobs 1 >>"$tmp/$name-one"
        rate /dev/null "$table" >>"$tmp/$name-all"
        if [[ $at_once == 1 ]]; then
            at_once "$table" >>"$tmp/$name-at-once"
        fi
        if [[ $python_path != none ]]; then
            rate_python "$table" >>"$tmp/$name-python"
        fi
    done
    rate "$tmp/rated-1.csv" "$station" --jobs 1 >>"$tmp/station-one-file"
    rate "$tmp/rated-all.csv" "$station" >>"$tmp/station-all-file"
done
fastest() { sort -n "$1" | head -1; }
median() { sort -n "$1" | awk '{ s[NR] = $1 } END { print s[int((NR + 1) / 2)] }'; }
if ! cmp -s "$tmp/rated-1.csv" "$tmp/rated-all.csv"; then
    echo "rate-throughput: --jobs 1 and --jobs $default_jobs wrote different tables" >&2
    exit 1
fi
out_rows="$(($(wc -l <"$tmp/rated-1.csv") - 1))"
if ((out_rows != rows)); then
    echo "rate-throughput: $out_rows rows came out of $rows" >&2
    exit 1
fi

report() { # label seconds cpu kib
    awk -v rows="$rows" -v label="$1" -v s="$2" -v c="$3" -v k="$4" 'BEGIN {
        printf "  %-36s %6.2f s wall, %6.2f s CPU, %5.2f million rows/s, peak %5.1f MB\n",
               label, s, c, rows / s / 1e6, k / 1024 }'
}
awk -v rows="$rows" -v idle="$idle" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" -v runs="$runs" \
    'BEGIN { printf "%d rows a table; fastest of %d runs each\n", rows, runs
             printf "cores idle just before the runs: %s; load average after: %s\n", idle, load }'
for name in station random; do
    table="$tmp/$name.csv"
    if [[ $name == station ]]; then
        echo "station table ($readings readings), $(($(stat -c %s "$table") / 1000000)) MB:"
    else
        echo "random table (full-precision readings), $(($(stat -c %s "$table") / 1000000)) MB:"
    fi
    read -r one_s one_cpu one_kib < <(fastest "$tmp/$name-one")
    read -r all_s all_cpu all_kib < <(fastest "$tmp/$name-all")
    report "veldra-rate --jobs 1 > /dev/null" "$one_s" "$one_cpu" "$one_kib"
    report "veldra-rate (--jobs $default_jobs) > /dev/null" "$all_s" "$all_cpu" "$all_kib"
    if [[ $name == station ]]; then
        read -r f1_s f1_cpu f1_kib < <(fastest "$tmp/station-one-file")
        read -r fa_s fa_cpu fa_kib < <(fastest "$tmp/station-all-file")
        report "veldra-rate --jobs 1 > file" "$f1_s" "$f1_cpu" "$f1_kib"
        report "veldra-rate (--jobs $default_jobs) > file" "$fa_s" "$fa_cpu" "$fa_kib"
    fi
    awk -v one="$one_s" -v all="$all_s" -v m1="$(median "$tmp/$name-one")" \
        -v ma="$(median "$tmp/$name-all")" -v jobs="$default_jobs" 'BEGIN {
        printf "  %d jobs against --jobs 1: %.2fx (medians %.2fx)\n", jobs, one / all, m1 / ma }'
    if [[ $at_once == 1 ]]; then
        awk -v one="$one_s" -v both="$(fastest "$tmp/$name-at-once")" \
            -v m1="$(median "$tmp/$name-one")" -v mb="$(median "$tmp/$name-at-once")" \
            -v jobs="$default_jobs" 'BEGIN {
            printf "  %d runs of --jobs 1 at once, a core each, against one: %.2fx (medians %.2fx), the machine'"'"'s own bound\n",
                   jobs, jobs * one / both, jobs * m1 / mb }'
    fi
    if [[ $python_path != none ]]; then
        read -r py_s py_cpu < <(fastest "$tmp/$name-python")
        awk -v rows="$rows" -v s="$py_s" -v c="$py_cpu" -v one="$one_s" -v m1="$(median "$tmp/$name-one")" \
            -v mp="$(median "$tmp/$name-python")" 'BEGIN {
            printf "  %-36s %6.2f s wall, %6.2f s CPU, %5.2f million ratings/s\n",
                   "veldra.rate, float64 arrays", s, c, rows / s / 1e6
            printf "  --jobs 1 against veldra.rate: %.2fx (medians %.2fx)\n", s / one, mp / m1 }'
    fi
done
awk -v rows="$rows" -v ws="$wc_seconds" -v wk="$wc_kib" 'BEGIN {
    printf "%-38s %6.2f s wall, %5.2f million rows/s, peak %5.1f MB (the ceiling)\n",
           "wc -l on the station table", ws, (ws > 0 ? rows / ws / 1e6 : 0), wk / 1024 }'

if [[ ${CALLGRIND:-1} != 0 ]] && command -v valgrind >/dev/null; then
    for name in station random; do
        head -n 200001 "$tmp/$name.csv" >"$tmp/head.csv"
        valgrind --tool=callgrind --callgrind-out-file="$tmp/callgrind.out" \
            "$program" "$tmp/head.csv" --jobs 1 >/dev/null 2>"$tmp/callgrind.err" || true
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/callgrind.err" |
            awk -v name="$name" '{ printf "%s table, first 200,000 rows, --jobs 1: %d instructions, %.0f a row\n",
                                   name, $1, $1 / 200000 }'
    done
fi
