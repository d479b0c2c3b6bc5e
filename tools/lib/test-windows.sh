#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests for 32-bit and 64-bit
# Windows (tools/build-windows.sh) and runs them under Wine on a virtual
# display: the engine, conversion, action and resource suites and the
# window driven in-process, once per build. Then each build's dump of
# operations and ratings must equal the Linux build's line by line,
# veldra-rate.exe must write what the Linux veldra-rate writes, each
# program must stay under 2 MB, and the real 32-bit program is run once end
# to end, the real 64-bit program once at 192 dpi. Where 32-bit Wine cannot
# be started at all, the 32-bit suites and the 32-bit end-to-end run are
# skipped, loudly; the 64-bit suites still drive the real window.
#
#   tools/lib/test-windows.sh LINUX_EXTENDED_DUMP LINUX_VELDRA_RATE
#
# (tools/test.sh passes build/dev/tests/differential/extended_dump_native
# and build/dev/cli/veldra-rate.)
set -euo pipefail
cd "$(dirname "$0")/../.."

if (($# != 2)) || [[ ! -x $1 || ! -x $2 ]]; then
    echo "usage: $0 LINUX_EXTENDED_DUMP LINUX_VELDRA_RATE (both built programs)" >&2
    exit 2
fi
linux_dump="$1"
linux_rate="$2"

tools/build-windows.sh

# The real 32-bit program is run end to end, unless this machine cannot
# run 32-bit Wine at all.
run_e2e=true

for arch in i686 x86_64; do
    build="build/windows-$arch"
    for program in "$build"/app/win32/*.exe "$build"/cli/*.exe; do
        size=$(stat -c %s "$program")
        echo "$program: $size bytes"
        if ((size >= 2 * 1024 * 1024)); then
            echo "$program is 2 MB or more" >&2
            exit 1
        fi
    done

    # A private Wine prefix inside each build tree, quiet (the test presets
    # name the same prefix and settings).
    # No debugger on a crash: a crashing process ends at once.
    export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
    if [[ $arch == i686 ]]; then
        export WINEARCH=win32
        wine=(tools/lib/wine32)
    else
        export WINEARCH=win64
        wine=(/usr/lib/wine/wine64)
    fi
    # Make the prefix once, before the tests, and let its start-up settle.
    echo "== Wine prefix for $arch"
    SECONDS=0
    status=0
    limit=300
    if [[ $arch == i686 ]]; then
        limit=${VELDRA_WINE32_PREFIX_TIMEOUT:-300}
    fi
    timeout -k 10 "$limit" "${wine[@]}" wineboot --init \
        </dev/null >/dev/null 2>&1 || status=$?
    if ((status == 124 || status == 137)); then
        /usr/lib/wine/wineserver64 -k || true
        if [[ $arch == i686 ]]; then
            # Where 32-bit Wine runs emulated (tools/lib/wine32), some
            # machines never get it started: Wine itself, before any
            # program of ours.
            echo "SKIPPED: 32-bit Wine did not start here in ${SECONDS}s;" \
                "the 32-bit suites and the end-to-end run are not run" \
                "(the 32-bit build above is)" >&2
            run_e2e=false
            continue
        fi
        echo "64-bit Wine did not start in ${SECONDS}s" >&2
        exit 1
    fi
    if ! timeout 120 /usr/lib/wine/wineserver64 -w; then
        echo "Wine did not settle in 120 s; stopping it"
        /usr/lib/wine/wineserver64 -k || true
    fi
    echo "prefix ready after ${SECONDS}s (wineboot status $status)"
    # Each suite has a time limit (the test preset's). No suite is run
    # again after a failure: only the 32-bit suites' runner
    # (tools/lib/wine32-gtest) tries once more, and only when the emulator
    # itself failed before the suite's report was complete.
    timeout -k 10 1500 xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --preset "windows-$arch" </dev/null

    tests/differential/compare-dumps.sh "$linux_dump" "$build/tests/differential/extended_dump_native.exe"
    tests/cli/compare-windows-output.sh "$linux_rate" "$build/cli/veldra-rate.exe"
done

# The real 64-bit program end to end on a screen of 192 dpi, drawn at 200 %.
VELDRA_E2E_DPI=192 tools/lib/e2e-windows.sh build/windows-x86_64/app/win32/VeldraCalculator.exe

if $run_e2e; then
    tools/lib/e2e-windows.sh build/windows-i686/app/win32/VeldraCalculator.exe
fi
