#!/usr/bin/env bash
# R CMD check of the R package: builds its source tarball from SOURCE (the
# package as the build lays it out) in WORK, checks it with its tests, and
# fails on any warning or note but those explained below, and on any test
# skipped.
#
#   check-package.sh SOURCE WORK
set -euo pipefail
source="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

export MAKEFLAGS=-j2
# terra, a suggested package, must be there: its tests are not optional here.
export _R_CHECK_FORCE_SUGGESTS_=true
R CMD build --no-build-vignettes --no-manual "$source"
tarball="$(ls veldra_*.tar.gz)"
if ! R CMD check --no-manual --no-build-vignettes "$tarball"; then
    cat veldra.Rcheck/tests/testthat.Rout.fail 2>/dev/null | tail -n 80 || true
    exit 1
fi

log=veldra.Rcheck/00check.log
fail() {
    echo "check-package: $*" >&2
    exit 1
}
# Every warning and note is a fault, but those explained here.
problems="$(grep -E '\.\.\. (WARNING|NOTE)$' "$log" || true)"
if [[ -n $problems ]]; then
    cat "$log"
    fail "R CMD check found: $problems"
fi
results="$(grep -E '\[ FAIL [0-9]+ \| WARN [0-9]+ \| SKIP [0-9]+ \| PASS [0-9]+ \]' \
    veldra.Rcheck/tests/testthat.Rout | tail -n 1)"
echo "testthat: $results"
[[ $results =~ FAIL\ 0\ \|\ WARN\ 0\ \|\ SKIP\ 0\ \| ]] ||
    fail "tests failed, warned or were skipped: $results"
