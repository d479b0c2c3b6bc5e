// Phone-sized screenshots of the page's two views for the README, taken
// from the built site (build/web) in Debian's Chromium at 360 x 740:
//   node tools/screenshot-web.mjs      writes docs/web-calculator.png and docs/web-days.png
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../web/build/serve.mjs';
import { launchBrowser } from '../tests/web/browser.mjs';
import { ROOT, SITE } from '../tests/web/paths.mjs';

const server = await serve(SITE, 0);
const browser = await launchBrowser();
const scratch = mkdtempSync(join(tmpdir(), 'veldra-shots-'));
try {
  const page = await browser.context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector('body[data-ready="true"]');
  for (const [field, text] of [['#temperature', '32'], ['#humidity', '18'], ['#wind', '25'], ['#days', '6'], ['#rainfall', '4']]) {
    await page.fill(field, text);
  }
  await page.press('#rainfall', 'Enter');
  await page.screenshot({ path: join(ROOT, 'docs/web-calculator.png') });

  // Ten weeks of readings: the daily chart and the months' bars.
  const rows = ['date,temperature,humidity,wind,days_since_rain,rainfall'];
  for (let i = 0; i < 70; ++i) {
    const date = new Date(Date.UTC(2026, 9, 1) + i * 86400000).toISOString().slice(0, 10);
    rows.push(`${date},${18 + ((i * 5) % 19)},${15 + ((i * 11) % 60)},${(i * 7) % 45},${1 + (i % 12)},${(i % 5) * 3}`);
  }
  const table = join(scratch, 'days.csv');
  writeFileSync(table, rows.join('\n') + '\n');
  await page.click('#tab-days');
  await page.waitForSelector('#view-days[data-ready="true"]');
  await page.setInputFiles('#days-open', table);
  await page.waitForSelector('#days-body tr');
  await page.screenshot({ path: join(ROOT, 'docs/web-days.png') });
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
