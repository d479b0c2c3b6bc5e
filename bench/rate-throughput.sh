#!/usr/bin/env bash
# Rates a generated table of readings with veldra-rate and reports rows per
# second and peak memory, beside `wc -l` on the same file as the ceiling
# (reading the file and finding its lines, nothing more).
#
#   bash bench/rate-throughput.sh [ROWS]        (default 10000000)
#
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
set +e
/usr/bin/time -v -o "$tmp/rate-time" "$program" "$table" >"$tmp/rated.csv" 2>"$tmp/rate-err"
status=$?
set -e
if ((status > 1)); then
    echo "rate-throughput: veldra-rate failed ($status):" >&2
    cat "$tmp/rate-err" >&2
    exit 1
fi
rate_seconds="$(awk -F': ' '/Elapsed \(wall clock\)/ {
    n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$tmp/rate-time")"
rate_cpu="$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { print u + s }' "$tmp/rate-time")"
rate_kib="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$tmp/rate-time")"
out_rows="$(($(wc -l <"$tmp/rated.csv") - 1))"
if ((out_rows != rows)); then
    echo "rate-throughput: $out_rows rows came out of $rows" >&2
    exit 1
fi

awk -v rows="$rows" -v bytes="$bytes" -v rs="$rate_seconds" -v rc="$rate_cpu" -v rk="$rate_kib" \
    -v ws="$wc_seconds" -v wk="$wc_kib" -v readings="$readings" 'BEGIN {
    printf "table         %d rows, %.0f MB, %s readings\n", rows, bytes / 1e6, readings
    printf "veldra-rate   %.2f s wall, %.2f s CPU, %.2f million rows/s, peak %.1f MB\n",
           rs, rc, rows / rs / 1e6, rk / 1024
    printf "wc -l         %.2f s wall, %.1f million rows/s, peak %.1f MB (ceiling)\n",
           ws, (ws > 0 ? rows / ws / 1e6 : 0), wk / 1024
}'
