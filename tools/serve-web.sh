#!/usr/bin/env bash
# Builds the web page and serves build/web on http://127.0.0.1:8080/ (the
# port can be given as the first argument). Any static host serves the
# folder the same way; this is for trying it on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-web.sh
exec node web/build/serve.mjs build/web "${1:-8080}"
