#!/usr/bin/env bash
# Lighthouse 12.2.3 (npm, in bench/web-lighthouse with its own lockfile)
# on the built site with its mobile settings, in Debian's Chromium:
# accessibility must be 100 and performance at least 95. Prints the
# scores; the full report goes to build/web-lighthouse.html.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install.sh web
(cd web && npm ci --no-audit --no-fund >/dev/null)
(cd bench/web-lighthouse && npm ci --no-audit --no-fund >/dev/null)
tools/build-web.sh >/dev/null

port=8181
node web/build/serve.mjs build/web "$port" >/dev/null &
server=$!
profile=$(mktemp -d)
trap 'kill "$server"; rm -rf "$profile"' EXIT
sleep 1

export CHROME_PATH=/usr/bin/chromium
bench/web-lighthouse/node_modules/.bin/lighthouse "http://127.0.0.1:$port/" \
    --quiet --form-factor=mobile --only-categories=performance,accessibility \
    --chrome-flags="--headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking --disable-component-update --disable-sync --user-data-dir=$profile" \
    --output=json --output=html --output-path=build/web-lighthouse
node -e '
const report = require(process.argv[1]);
const performance = Math.round(report.categories.performance.score * 100);
const accessibility = Math.round(report.categories.accessibility.score * 100);
console.log(`performance ${performance} (at least 95), accessibility ${accessibility} (100)`);
for (const id of ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift", "speed-index"]) {
  console.log(`  ${report.audits[id].title}: ${report.audits[id].displayValue}`);
}
process.exit(performance >= 95 && accessibility === 100 ? 0 : 1);
' "$PWD/build/web-lighthouse.report.json"
