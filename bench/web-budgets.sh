#!/usr/bin/env bash
# The web page's budgets (bench/web-budgets.mjs) on a fresh build of the
# site, in Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install.sh web
(cd web && npm ci --no-audit --no-fund >/dev/null)
tools/build-web.sh >/dev/null
node --no-experimental-fetch bench/web-budgets.mjs
