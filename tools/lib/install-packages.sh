#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing, after one
# `apt-get update`; does nothing when all are there. Other installs may hold
# the package lock for a while: apt waits for it.
#
#   tools/lib/install-packages.sh PACKAGE...
#
# tools/install.sh names the packages of each kind of work.
set -euo pipefail

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    # Packages of another architecture (wine32:i386) need it enabled.
    for package in "${missing[@]}"; do
        if [[ $package == *:* ]] &&
            ! dpkg --print-foreign-architectures | grep -qx "${package##*:}"; then
            dpkg --add-architecture "${package##*:}"
        fi
    done
    apt-get -o DPkg::Lock::Timeout=1200 update
    apt-get -o DPkg::Lock::Timeout=1200 install -y --no-install-recommends "${missing[@]}"
fi
