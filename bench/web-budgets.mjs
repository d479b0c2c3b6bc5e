// The web page's budgets, measured on the built site in Debian's Chromium:
//   transfer   every file of the site gzipped (the first visit fetches them
//              all: the page, then the service worker's precache) <= 150 KB
//   ready      the module ready to rate after the page's load event <= 100 ms
//   10k rows   a 10,000-row CSV opened, rated, shown and charted <= 1 s
// Prints the figures; exits 1 when one is over its budget.
import { readFileSync, readdirSync, statSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../web/build/serve.mjs';
import { launchBrowser } from '../tests/web/browser.mjs';
import { SITE } from '../tests/web/paths.mjs';

const RUNS = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function siteFiles(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? siteFiles(path) : [path];
  });
}

const transfer = siteFiles(SITE).reduce((sum, file) => sum + gzipSync(readFileSync(file), { level: 9 }).length, 0);

const scratch = mkdtempSync(join(tmpdir(), 'veldra-budgets-'));
const rows = ['date,temperature,humidity,wind,days_since_rain,rainfall'];
const start = Date.UTC(2000, 0, 1);
for (let i = 0; i < 10000; ++i) {
  const date = new Date(start + i * 86400000).toISOString().slice(0, 10);
  rows.push(`${date},${(i * 7) % 71},${(i * 13) % 101},${(i * 3) % 120},${1 + (i % 20)},${(i % 9) * 2.5}`);
}
const table = join(scratch, 'days-10000.csv');
writeFileSync(table, rows.join('\n') + '\n');

const server = await serve(SITE, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const ready = [];
const tenThousand = [];
try {
  for (let run = 0; run < RUNS; ++run) {
    const browser = await launchBrowser(); // a first visit each time
    try {
      const page = await browser.context.newPage();
      await page.goto(address, { waitUntil: 'load' });
      await page.waitForSelector('body[data-ready="true"]');
      ready.push(
        await page.evaluate(() => window.veldraReadyAt - performance.getEntriesByType('navigation')[0].loadEventEnd),
      );
      await page.click('#tab-days');
      await page.waitForSelector('#view-days[data-ready="true"]');
      await page.evaluate(() => {
        window.addEventListener('change', () => (window.openStartedAt = performance.now()), { capture: true });
        document.addEventListener('days-shown', () =>
          requestAnimationFrame(() =>
            setTimeout(() => {
              window.openShownAt = performance.now();
              document.body.dataset.shown = 'true';
            }, 0),
          ),
        );
      });
      await page.setInputFiles('#days-open', table);
      await page.waitForSelector('body[data-shown="true"]', { state: 'attached', timeout: 10000 });
      const rated = await page.evaluate(() => ({
        took: window.openShownAt - window.openStartedAt,
        rows: document.querySelector('#days-page').textContent,
        bars: !document.querySelector('#days-chart-months').hidden,
      }));
      if (!rated.rows.endsWith('/ 10000') || !rated.bars) throw new Error(`not shown: ${JSON.stringify(rated)}`);
      tenThousand.push(rated.took);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}

const figures = [
  ['transfer of the first load, gzipped', transfer / 1024, 150, 'KB'],
  [`module ready after the load event (median of ${RUNS})`, Math.max(0, median(ready)), 100, 'ms'],
  [`10,000-row CSV rated, shown and charted (median of ${RUNS})`, median(tenThousand), 1000, 'ms'],
];
let over = false;
for (const [what, value, budget, unit] of figures) {
  const ok = value <= budget;
  over ||= !ok;
  console.log(`${ok ? 'ok  ' : 'OVER'} ${what}: ${value.toFixed(1)} ${unit} (budget ${budget} ${unit})`);
}
console.log(`     ready after load, each run (ms): ${ready.map((v) => v.toFixed(1)).join(' ')}`);
console.log(`     10,000 rows, each run (ms): ${tenThousand.map((v) => v.toFixed(0)).join(' ')}`);
process.exit(over ? 1 : 0);
