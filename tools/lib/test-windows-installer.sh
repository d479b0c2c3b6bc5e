#!/usr/bin/env bash
# Runs a Windows build's installer (tools/package-windows.sh) under Wine as
# an administrator would, silently, in the build's Wine prefix: once for
# the current user and once for every user (/AllUsers). Each time the
# files, the Start-menu shortcut and the installed-programs entry must be
# there, the installed program must start and show its window, and the
# silent uninstaller must take away everything the installer put down.
#
#   tools/lib/test-windows-installer.sh build/windows-x86_64
set -euo pipefail
cd "$(dirname "$0")/../.."

if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

build="$(realpath "$1")"
installer="$(ls "$build"/packages/VeldraCalculator-*-setup.exe)"
version="$(basename "$installer" | sed 's/^VeldraCalculator-\(.*\)-win[0-9]*-setup\.exe$/\1/')"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
# No .NET or HTML engine prompts; no menu entries for the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if file "$installer" | grep -q "PE32+"; then
    wine=(/usr/lib/wine/wine64)
    export WINEARCH=win64
else
    wine=(tools/lib/wine32)
    export WINEARCH=win32
fi
wineserver="${WINESERVER:-/usr/lib/wine/wineserver64}"

fail() {
    echo "test-windows-installer: $*" >&2
    exit 1
}

drive_c="$WINEPREFIX/drive_c"
user_profile="$drive_c/users/$(id -un)"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\VeldraCalculator'
files=(VeldraCalculator.exe README.md LICENSE.txt Uninstall.exe)
if [[ -f $build/packaging/stage/veldra-rate.exe ]]; then
    files+=(veldra-rate.exe)
fi

# The entry's value: `entry HIVE NAME`.
entry() {
    "${wine[@]}" reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

check_mode() {
    local mode="$1" hive folder shortcut
    if [[ $mode == current-user ]]; then
        hive=HKCU
        folder="$user_profile/AppData/Local/Programs/Veldra Calculator"
        shortcut="$user_profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Veldra Calculator.lnk"
        "${wine[@]}" "$installer" /S || fail "$mode: the installer failed ($?)"
    else
        hive=HKLM
        # Each installer is of its programs' own width, so Program Files
        # is the prefix's native one in either case.
        folder="$drive_c/Program Files/Veldra Calculator"
        shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Veldra Calculator.lnk"
        "${wine[@]}" "$installer" /S /AllUsers || fail "$mode: the installer failed ($?)"
    fi
    timeout 300 "$wineserver" -w

    for file in "${files[@]}"; do
        [[ -f $folder/$file ]] || fail "$mode: $folder/$file is missing"
    done
    [[ -f $shortcut ]] || fail "$mode: no Start-menu shortcut $shortcut"
    # The shortcut's link flags (at byte 20) have HasIconLocation (0x40) set,
    # and its strings name the installed program.
    local flags
    flags=$(od -An -tu4 -j20 -N4 "$shortcut" | tr -d ' ')
    ((flags & 0x40)) || fail "$mode: the shortcut has no icon"
    strings -el "$shortcut" | grep -q 'VeldraCalculator\.exe' ||
        fail "$mode: the shortcut does not name VeldraCalculator.exe"
    [[ $(entry "$hive" DisplayName) == "Veldra Calculator" ]] || fail "$mode: DisplayName"
    [[ $(entry "$hive" DisplayVersion) == "$version" ]] || fail "$mode: DisplayVersion"
    [[ $(entry "$hive" Publisher) == "Veldra Software" ]] || fail "$mode: Publisher"
    [[ $(entry "$hive" DisplayIcon) == *'\VeldraCalculator.exe,0' ]] || fail "$mode: DisplayIcon"
    local size
    size=$(entry "$hive" EstimatedSize)
    ((size > 0)) || fail "$mode: EstimatedSize '$size'"
    echo "$mode: installed into $folder ($((size)) KB), shortcut and $hive entry present"

    # The installed program starts and shows its window.
    "${wine[@]}" "$folder/VeldraCalculator.exe" &
    local pid=$! shown=""
    for _ in $(seq 1 120); do
        shown=$(xdotool search --onlyvisible --name "^Veldra Calculator V2\.0 " 2>/dev/null | head -1 || true)
        [[ -n $shown ]] && break
        sleep 0.5
    done
    kill "$pid" 2>/dev/null || true
    "$wineserver" -k || true
    wait "$pid" 2>/dev/null || true
    [[ -n $shown ]] || fail "$mode: the installed program showed no window"
    echo "$mode: the installed program started and showed its window"

    # The uninstaller runs from a copy of itself; wait for every process.
    "${wine[@]}" "$folder/Uninstall.exe" /S || fail "$mode: the uninstaller failed ($?)"
    timeout 300 "$wineserver" -w
    [[ ! -e $folder ]] || fail "$mode: left behind: $(ls -A "$folder")"
    [[ ! -e $shortcut ]] || fail "$mode: the shortcut is left behind"
    if "${wine[@]}" reg query "$hive\\$key" >/dev/null 2>&1; then
        fail "$mode: the installed-programs entry is left behind"
    fi
    echo "$mode: uninstalled, nothing left"
}

# Make or update the prefix first and let its start-up settle.
timeout -k 10 300 "${wine[@]}" wineboot --init </dev/null >/dev/null 2>&1 || true
timeout 300 "$wineserver" -w

check_mode current-user
check_mode all-users
echo "test-windows-installer: $(basename "$installer") passed"
