#!/usr/bin/env bash
# Rates a generated table of readings with veldra-rate and reports rows per
# second and peak memory with one job and with the default (a job per core),
# written to a file and to /dev/null, beside `wc -l` on the same file as the
# ceiling (reading the file and finding its lines, nothing more). Checks that
# both write the same table.
#
#   bash bench/rate-throughput.sh [ROWS]        (default 10000000)
#
# RUNS=3         each measurement is taken this many times; the fastest counts
# READINGS=fine  (default) temperature to 0.1 degC, as weather stations log it
# READINGS=coarse          whole degrees, as read by eye; rows repeat far more
#
# Builds veldra-rate (Release) in build/bench unless VELDRA_RATE names a
# binary. Needs awk and GNU time (/usr/bin/time, package "time").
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

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
table="$tmp/readings.csv"

# Hourly readings of 40 stations: a daily temperature cycle with humidity
# falling as it warms, gusty wind, and the days since the last rain counted
# up until the next rain, whose amount the rainfall column then repeats.
echo "rate-throughput: generating $rows rows ($readings readings) ..." >&2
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
}' >"$table"

bytes="$(stat -c %s "$table")"
cat "$table" >/dev/null # both runs read from the page cache

measure() { # command... ; prints "seconds peak_kib"
    /usr/bin/time -f "%e %M" -o "$tmp/time" "$@" >/dev/null
    cat "$tmp/time"
}

read -r wc_seconds wc_kib < <(measure wc -l "$table")

# Runs veldra-rate on the table with the given options, writing to $1
# (a file, or /dev/null); prints "wall_seconds cpu_seconds peak_kib".
rate() {
    local output="$1" status
    shift
    set +e
    /usr/bin/time -f "%e %U %S %M" -o "$tmp/rate-time" "$program" "$table" "$@" \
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

# One job (the single-threaded pass) and the default (a job per core the
# process may run on), each written to a file and to /dev/null, since a
# slow disk can be the bound.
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
# Each of the four runs RUNS times, in turn, so that a passing disturbance
# of this shared machine falls on one run of each rather than all of one;
# the fastest run of each counts (the least disturbed), the median beside it.
runs="${RUNS:-3}"
for ((run = 1; run <= runs; run++)); do
    rate "$tmp/rated-1.csv" --jobs 1 >>"$tmp/one-file"
    rate "$tmp/rated-all.csv" >>"$tmp/all-file"
    rate /dev/null --jobs 1 >>"$tmp/one-null"
    rate /dev/null >>"$tmp/all-null"
done
fastest() { sort -n "$1" | head -1; }
median() { sort -n "$1" | awk '{ s[NR] = $1 } END { print s[int((NR + 1) / 2)] }'; }
read -r one_file_s one_file_cpu one_file_kib < <(fastest "$tmp/one-file")
read -r all_file_s all_file_cpu all_file_kib < <(fastest "$tmp/all-file")
read -r one_null_s one_null_cpu one_null_kib < <(fastest "$tmp/one-null")
read -r all_null_s all_null_cpu all_null_kib < <(fastest "$tmp/all-null")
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
        printf "%-34s %6.2f s wall, %6.2f s CPU, %5.2f million rows/s, peak %5.1f MB\n",
               label, s, c, rows / s / 1e6, k / 1024 }'
}
awk -v rows="$rows" -v bytes="$bytes" -v readings="$readings" -v idle="$idle" \
    -v load="$(cut -d' ' -f1-3 /proc/loadavg)" \
    'BEGIN { printf "table %d rows, %.0f MB, %s readings\n", rows, bytes / 1e6, readings
             printf "cores idle just before the runs: %s; load average after: %s\n", idle, load }'
report "veldra-rate --jobs 1 > file" "$one_file_s" "$one_file_cpu" "$one_file_kib"
report "veldra-rate (--jobs $default_jobs) > file" "$all_file_s" "$all_file_cpu" "$all_file_kib"
report "veldra-rate --jobs 1 > /dev/null" "$one_null_s" "$one_null_cpu" "$one_null_kib"
report "veldra-rate (--jobs $default_jobs) > /dev/null" "$all_null_s" "$all_null_cpu" "$all_null_kib"
awk -v f1="$one_file_s" -v fa="$all_file_s" -v n1="$one_null_s" -v na="$all_null_s" \
    -v jobs="$default_jobs" 'BEGIN {
    printf "speed-up with %d jobs: %.2fx to a file, %.2fx to /dev/null (fastest of each)\n", jobs, f1 / fa, n1 / na }'
awk -v f1="$(median "$tmp/one-file")" -v fa="$(median "$tmp/all-file")" \
    -v n1="$(median "$tmp/one-null")" -v na="$(median "$tmp/all-null")" -v runs="$runs" 'BEGIN {
    printf "medians of %d runs: %.2fx to a file, %.2fx to /dev/null\n", runs, f1 / fa, n1 / na }'
awk -v rows="$rows" -v ws="$wc_seconds" -v wk="$wc_kib" 'BEGIN {
    printf "%-34s %6.2f s wall, %5.2f million rows/s, peak %5.1f MB (ceiling)\n",
           "wc -l", ws, (ws > 0 ? rows / ws / 1e6 : 0), wk / 1024 }'
