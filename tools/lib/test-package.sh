#!/usr/bin/env bash
# Builds the Debian packages (tools/package-linux.sh) and checks them as a
# user's machine would see them: lintian finds no error, the desktop entry
# and the AppStream metadata inside it validate, apt-get installs them, the
# installed veldra-rate and its manual page answer, the installed
# calculator comes up and paints on Qt's offscreen platform, Debian's
# python3 imports the installed package veldra and rates with it, R loads
# the installed R package veldra and rates with it, and
# apt-get removes them again without leaving a file behind. Needs root
# (apt-get).
set -euo pipefail
cd "$(dirname "$0")/../.."

deb="$(tools/package-linux.sh | tail -n 1)"
python_deb="$(dirname "$deb")/python3-veldra_$(dpkg-deb -f "$deb" Version)_amd64.deb"
r_deb="$(dirname "$deb")/r-other-veldra_$(dpkg-deb -f "$deb" Version)_amd64.deb"
echo "Package: $deb"
echo "Package: $python_deb"
echo "Package: $r_deb"

tools/install.sh package
export DEBIAN_FRONTEND=noninteractive

fail() {
    echo "test-package: $*" >&2
    exit 1
}

version="$(dpkg-deb -f "$deb" Version)"
[[ $(basename "$deb") == "veldra-calculator_${version}_amd64.deb" ]] || fail "unexpected name $deb"
dpkg-deb -f "$deb" Depends | grep -q "fonts-wine" || fail "no dependency on fonts-wine"
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || fail "no library dependencies worked out"

[[ -f $python_deb ]] || fail "no package python3-veldra beside it"
dpkg-deb -f "$python_deb" Depends | grep -q "python3-numpy" || fail "python3-veldra needs numpy"
[[ -f $r_deb ]] || fail "no package r-other-veldra beside it"
dpkg-deb -f "$r_deb" Depends | grep -q "r-api-4.0" || fail "r-other-veldra names no R API"
dpkg-deb -f "$r_deb" Depends | grep -q "r-cran-rcpp" || fail "r-other-veldra needs Rcpp"

echo "== lintian"
lintian --fail-on error --display-info "$deb"
lintian --fail-on error --display-info "$python_deb"
lintian --fail-on error --display-info "$r_deb"

contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
echo "== desktop-file-validate"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
grep -q "<release version=\"$version\"" "$contents"/usr/share/metainfo/*.metainfo.xml ||
    fail "the metadata does not name release $version"
for size in 16 32 48 64 128 256; do
    [[ -f $contents/usr/share/icons/hicolor/${size}x${size}/apps/veldra-calculator.png ]] ||
        fail "no ${size}x${size} icon"
done
[[ -f $contents/usr/share/icons/hicolor/scalable/apps/veldra-calculator.svg ]] || fail "no scalable icon"

echo "== apt-get install"
# A package left by an earlier run would make apt-get skip the install.
for package in r-other-veldra python3-veldra veldra-calculator; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        apt-get -o DPkg::Lock::Timeout=1200 purge -y "$package"
    fi
done
apt-get -o DPkg::Lock::Timeout=1200 install -y "$deb" "$python_deb" "$r_deb"

[[ $(/usr/bin/veldra-rate --version) == "veldra-rate $version" ]] || fail "veldra-rate --version"
[[ $(/usr/bin/veldra-calculator --version) == "veldra-calculator $version" ]] ||
    fail "veldra-calculator --version"
[[ $(man -w veldra-rate) == /usr/share/man/man1/veldra-rate.1.gz ]] || fail "man -w veldra-rate"
[[ $(man -w veldra-calculator) == /usr/share/man/man1/veldra-calculator.1.gz ]] ||
    fail "man -w veldra-calculator"
man veldra-rate | grep -q "EXIT STATUS" || fail "man veldra-rate does not render"
printf 'temperature,humidity,wind,days_since_rain,rainfall\n30,20,20,0,0\n' | /usr/bin/veldra-rate |
    grep -q '^30,20,20,10,1,69.98484848484848,70,Orange,32,Very Uncomfortable,$' ||
    fail "the installed veldra-rate rates a row wrongly"

echo "== installed Python package"
# From a neutral folder and with no PYTHONPATH, so that only the installed
# package can be found.
(
    cd /
    env -u PYTHONPATH /usr/bin/python3 -c "import veldra" || fail "python3 -c 'import veldra'"
    where="$(env -u PYTHONPATH /usr/bin/python3 -c "import veldra; print(veldra.__file__)")"
    [[ $where == /usr/lib/python3/dist-packages/veldra/__init__.py ]] ||
        fail "veldra imported from $where"
    [[ $(env -u PYTHONPATH /usr/bin/python3 -c 'import importlib.metadata as m; print(m.version("veldra"))') == "$version" ]] ||
        fail "importlib.metadata does not give the installed veldra version $version"
    rated="$(env -u PYTHONPATH /usr/bin/python3 -c "import veldra
r = veldra.rate(30, 20, 20, 0, 0)
print(r.fdi, r.rating, r.danger_class, r.discomfort, r.comfort_class)")"
    [[ $rated == "69.98484848484848 70 Orange 32 Very Uncomfortable" ]] ||
        fail "the installed veldra rates wrongly: $rated"
)

echo "== installed R package"
(
    cd /
    where="$(env -u R_LIBS -u R_LIBS_USER Rscript --vanilla -e 'cat(find.package("veldra"))')"
    [[ $where == /usr/lib/R/site-library/veldra ]] || fail "veldra loaded from $where"
    rated="$(env -u R_LIBS -u R_LIBS_USER Rscript --vanilla -e 'library(veldra)
r <- rate(30, 20, 20, 0, 0)
cat(format(r$fdi, digits = 16), r$rating, as.character(r$danger_class), r$discomfort,
    as.character(r$comfort_class))')"
    [[ $rated == "69.98484848484848 70 Orange 32 Very Uncomfortable" ]] ||
        fail "the installed R package rates wrongly: $rated"
)

echo "== installed calculator on the offscreen platform"
# Shown and painted within milliseconds of start; still running two seconds
# later means start-up, the first paint and the event loop all went well.
log="$contents/calculator.log"
QT_QPA_PLATFORM=offscreen /usr/bin/veldra-calculator >"$log" 2>&1 &
calculator=$!
sleep 2
kill -0 "$calculator" 2>/dev/null || {
    cat "$log" >&2
    fail "the installed calculator ended early"
}
kill "$calculator"
wait "$calculator" || true
cat "$log"

echo "== apt-get remove"
files="$(dpkg-query -L veldra-calculator python3-veldra r-other-veldra |
    while read -r path; do [[ -f $path ]] && echo "$path"; done)"
apt-get -o DPkg::Lock::Timeout=1200 remove -y veldra-calculator python3-veldra r-other-veldra
for package in veldra-calculator python3-veldra r-other-veldra; do
    state="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || echo not-installed)"
    [[ $state == not-installed ]] || fail "$package is still there: $state"
done
[[ ! -e /usr/lib/python3/dist-packages/veldra ]] || fail "the folder veldra was left behind"
[[ ! -e /usr/lib/R/site-library/veldra ]] || fail "the R package's folder was left behind"
left=0
while read -r path; do
    [[ -e $path ]] && {
        echo "left behind: $path" >&2
        left=1
    }
done <<<"$files"
((left == 0)) || fail "files were left behind"
echo "Packages $(basename "$deb"), $(basename "$python_deb") and $(basename "$r_deb"):" \
    "$(wc -l <<<"$files") files installed and removed cleanly"
