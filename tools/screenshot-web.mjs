// Screenshots of the page's two views for the README and docs/web.md,
// taken from the built site (build/web) in Debian's Chromium: the
// calculator and ten weeks of days at 360 x 740, and 400 days on a phone
// (360 px) and a desktop (1920 px):
//   node tools/screenshot-web.mjs      writes docs/web-calculator.png, docs/web-days.png,
//                                      docs/web-days-phone.png and docs/web-days-desktop.png
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../web/build/serve.mjs';
import { launchBrowser, openFreshPage } from '../tests/web/browser.mjs';
import { ROOT, SITE } from '../tests/web/paths.mjs';

const server = await serve(SITE, 0);
const browser = await launchBrowser();
const scratch = mkdtempSync(join(tmpdir(), 'veldra-shots-'));
try {
  const { page } = await openFreshPage(browser.context, `http://127.0.0.1:${server.address().port}/`);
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
  // Opened once its charts are drawn.
  await page.waitForSelector('#view-days[data-opened="1"]');
  await page.screenshot({ path: join(ROOT, 'docs/web-days.png') });

  // 400 days through the seasons, with a little noise: every class.
  const year = ['date,temperature,humidity,wind,days_since_rain,rainfall'];
  let state = 7;
  const noise = () => {
    state = (state * 48271) % 2147483647;
    return state / 2147483647;
  };
  for (let i = 0; i < 400; ++i) {
    const date = new Date(Date.UTC(2024, 0, 1) + i * 86400000).toISOString().slice(0, 10);
    const season = Math.sin((i / 365) * 2 * Math.PI);
    const t = Math.round(22 + 10 * season + 6 * noise());
    const h = Math.round(45 - 20 * season + 20 * noise());
    year.push(`${date},${t},${h},${Math.round(5 + 40 * noise())},${Math.floor(20 * noise())},${Math.floor(15 * noise())}`);
  }
  writeFileSync(table, year.join('\n') + '\n');
  await page.setInputFiles('#days-open', table);
  await page.waitForSelector('#view-days[data-opened="2"]');
  await page.click('#days-notice-close');
  await page.setViewportSize({ width: 360, height: 1400 });
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(ROOT, 'docs/web-days-phone.png') });
  await page.setViewportSize({ width: 1920, height: 1300 });
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(ROOT, 'docs/web-days-desktop.png') });
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
