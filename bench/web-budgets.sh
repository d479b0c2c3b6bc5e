#!/usr/bin/env bash
# The web page's budgets (bench/web-budgets.mjs) on a fresh build of the
# site, in Debian's Chromium; VELDRA_WEB_SITE names a site already built
# to measure instead.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install.sh web
(cd web && npm ci --no-audit --no-fund >/dev/null)
if [[ -z ${VELDRA_WEB_SITE:-} ]]; then
    tools/build-web.sh >/dev/null
fi
node --no-experimental-fetch bench/web-budgets.mjs
