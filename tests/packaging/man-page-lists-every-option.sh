#!/usr/bin/env bash
# Keeps a manual page in step with its program: every option the program's
# --help lists must appear in the page, and the page's header must carry
# the version the program's --version prints.
#
#   man-page-lists-every-option.sh PROGRAM PAGE.1
set -euo pipefail

program="$1"
page="$2"
name="$(basename "$program")"

# roff writes a hyphen-minus as \-; read the page as plain text.
text="$(sed 's/\\-/-/g' "$page")"

# Options sit at the start of --help's lines ("  -o,--output FILE  ..."),
# before the column of descriptions.
mapfile -t options < <("$program" --help | sed -n 's/^ \{1,4\}\(-[^ ]*\).*/\1/p' | tr ',' '\n' |
    grep -E '^--?[A-Za-z]')
if ((${#options[@]} == 0)); then
    echo "no options found in $name --help" >&2
    exit 1
fi

status=0
for option in "${options[@]}"; do
    if ! grep -qE -- "(^|[^-A-Za-z])${option}([^-A-Za-z]|$)" <<<"$text"; then
        echo "$page lacks the option $option of $name --help" >&2
        status=1
    fi
done

version="$("$program" --version | sed -n "s/^$name //p")"
if ! grep -qF ".TH " <<<"$text" || ! grep -F ".TH " <<<"$text" | grep -qF "$name $version\""; then
    echo "$page header does not name $name $version" >&2
    status=1
fi
echo "${#options[@]} options of $name --help checked against $page: ${options[*]}"
exit $status
