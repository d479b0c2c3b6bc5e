#!/usr/bin/env bash
# Builds the web page into build/web: the engine compiled to WebAssembly
# with Debian's Emscripten (build/web-module), then the page's script and
# style bundled, the page and its manifest filled in with the window's
# texts from the module, the icons, and the service worker that precaches
# every file by its content hash.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/lib/install-packages.sh emscripten node-acorn
# Node and npm may come from Debian or from Node's own packages, whose
# nodejs holds npm too (and conflicts with Debian's): either serves.
if ! command -v npm >/dev/null; then
    tools/lib/install-packages.sh nodejs npm
fi

# Debian's Emscripten finds its JavaScript modules (acorn) through NODE_PATH.
# -O2 keeps the page's first load within its 150 KB gzipped: -O3 adds 3 KB
# (and rates a 50 MB table in 3.9 s rather than 4.6 s), -Os rates a table at
# about half the speed for 3 KB less.
export NODE_PATH=/usr/share/nodejs
module=build/web-module
emcmake cmake -S . -B "$module" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DVELDRA_WARNINGS_AS_ERRORS=ON -DVELDRA_BUILD_WEB_MODULE=ON -DVELDRA_BUILD_WINDOW=OFF \
    -DVELDRA_BUILD_TESTS=OFF -DVELDRA_BUILD_BENCHMARKS=OFF -DVELDRA_BUILD_ALL_BACKENDS=OFF \
    -DCMAKE_CXX_FLAGS=-fexceptions >/dev/null
cmake --build "$module" --target veldra_web -- -j2

if [[ ! -d web/node_modules ]] || [[ web/package-lock.json -nt web/node_modules ]]; then
    (cd web && npm ci --no-audit --no-fund)
fi
node --no-experimental-fetch web/build/build-site.mjs "$module/web/module" build/web
