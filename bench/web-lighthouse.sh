#!/usr/bin/env bash
# Lighthouse 12.2.3 (npm, in bench/web-lighthouse with its own lockfile)
# on the built site with its mobile settings, in Debian's Chromium, on
# both views: the calculator at /, the days view at /#days empty, and the
# days view with a 400-day table kept (bench/web-lighthouse/keep-table.mjs
# keeps it in a profile, with the site itself cleared from it, and
# Lighthouse then loads the page in that profile without clearing its
# storage). Each must score 100 for accessibility and at least 95 for
# performance. Prints the scores; the full reports go to
# build/web-lighthouse-{calculator,days,days-400}.report.html.
#
# VELDRA_WEB_SITE names a site already built to audit instead of building
# build/web.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install.sh web
(cd web && npm ci --no-audit --no-fund >/dev/null)
(cd bench/web-lighthouse && npm ci --no-audit --no-fund >/dev/null)
site=${VELDRA_WEB_SITE:-build/web}
if [[ -z ${VELDRA_WEB_SITE:-} ]]; then
    tools/build-web.sh >/dev/null
fi

port=8181
node web/build/serve.mjs "$site" "$port" >/dev/null &
server=$!
scratch=$(mktemp -d)
trap 'kill "$server"; rm -rf "$scratch"' EXIT
sleep 1
address="http://127.0.0.1:$port/"

export CHROME_PATH=/usr/bin/chromium
audit() { # NAME URL PROFILE [LIGHTHOUSE OPTIONS...]
    local name=$1 url=$2 profile=$3
    shift 3
    bench/web-lighthouse/node_modules/.bin/lighthouse "$url" "$@" \
        --quiet --form-factor=mobile --only-categories=performance,accessibility \
        --chrome-flags="--headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking --disable-component-update --disable-sync --user-data-dir=$profile" \
        --output=json --output=html --output-path="build/web-lighthouse-$name"
}
audit calculator "$address" "$scratch/calculator"
audit days "${address}#days" "$scratch/days"
node bench/web-lighthouse/keep-table.mjs "$address" "$scratch/days-400"
audit days-400 "${address}#days" "$scratch/days-400" --disable-storage-reset

node -e '
let ok = true;
for (const name of ["calculator", "days", "days-400"]) {
  const report = require(`${process.argv[1]}/build/web-lighthouse-${name}.report.json`);
  const performance = Math.round(report.categories.performance.score * 100);
  const accessibility = Math.round(report.categories.accessibility.score * 100);
  const met = performance >= 95 && accessibility === 100;
  ok &&= met;
  console.log(`${met ? "ok  " : "OVER"} ${name} (${report.finalDisplayedUrl}): performance ${performance} (at least 95), accessibility ${accessibility} (100)`);
  for (const id of ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift", "speed-index"]) {
    console.log(`       ${report.audits[id].title}: ${report.audits[id].displayValue}`);
  }
  for (const audit of Object.values(report.audits)) {
    if (audit.score !== null && audit.score < 1 && report.categories.accessibility.auditRefs.some((ref) => ref.id === audit.id && ref.weight > 0)) {
      console.log(`       accessibility: ${audit.id}: ${audit.title}`);
    }
  }
}
process.exit(ok ? 0 : 1);
' "$PWD"
