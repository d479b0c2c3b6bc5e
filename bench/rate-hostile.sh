#!/usr/bin/env bash
# Times veldra-rate on tables made to be slow: one record holding a 60 MB
# field (unquoted, quoted, and quoted of doubled quotes only), read from a
# file and from a pipe, and a header of the five readings and 100,000 other
# columns, written as CSV and as JSON Lines. Reading is linear in the input,
# so a pipe should cost about what a file does.
#
#   bash bench/rate-hostile.sh [FIELD_MB]        (default 60)
#
# Builds veldra-rate (Release) in build/bench unless VELDRA_RATE names a
# binary. Needs python3 and GNU time (/usr/bin/time, package "time").
set -euo pipefail
cd "$(dirname "$0")/.."

megabytes="${1:-60}"
if [[ ! -x /usr/bin/time ]]; then
    echo "rate-hostile: /usr/bin/time not found (apt-get install time)" >&2
    exit 2
fi

program="$(bench/rate-program.sh)"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
echo "rate-hostile: generating tables with a ${megabytes} MB field ..." >&2
python3 - "$tmp" "$megabytes" <<'EOF'
import sys
folder, size = sys.argv[1], int(sys.argv[2]) * 1000 * 1000
head = "temperature,humidity,wind,days_since_rain,rainfall,note\n30,20,20,3,5,"
for name, field in [("unquoted", "x" * size), ("quoted", '"' + "x" * size + '"'),
                    ("doubled-quotes", '"' + '"' * size + '"')]:
    with open(f"{folder}/{name}.csv", "w") as table:
        table.write(head + field + "\n")
others = 100000
with open(f"{folder}/wide.csv", "w") as table:
    table.write("temperature,humidity,wind,days_since_rain,rainfall,"
                + ",".join(f"c{i}" for i in range(others)) + "\n")
    table.write("30,20,20,3,5," + ",".join(["v"] * others) + "\n")
EOF

# Runs veldra-rate with the given arguments, standard input from $input
# (a file, or through cat when $pipe is set); prints "seconds peak_MB".
run() {
    local status
    set +e
    if [[ -n "${pipe:-}" ]]; then
        cat "$input" | /usr/bin/time -f "%e %M" -o "$tmp/time" "$program" "$@" >/dev/null 2>&1
    else
        /usr/bin/time -f "%e %M" -o "$tmp/time" "$program" "$@" <"$input" >/dev/null 2>&1
    fi
    status=$?
    set -e
    if ((status != 0)); then
        echo "rate-hostile: veldra-rate failed ($status) on $input" >&2
        exit 1
    fi
    awk '{ printf "%6.2f s, peak %5.1f MB", $1, $2 / 1024 }' "$tmp/time"
}

for table in unquoted quoted doubled-quotes; do
    input="$tmp/$table.csv"
    printf '%-15s file %s   pipe %s\n' "$table" "$(pipe= run)" "$(pipe=1 run)"
done
input="$tmp/wide.csv"
printf '%-15s csv  %s   jsonl %s\n' "wide header" "$(pipe= run)" \
    "$(pipe= run --format jsonl)"
