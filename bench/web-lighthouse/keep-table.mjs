// Leaves a Chromium profile as a visitor who kept a 400-day table leaves
// it, for Lighthouse to open the days view in:
//   node keep-table.mjs ADDRESS PROFILE_FOLDER
// The table is opened in the days view at ADDRESS and kept in the page's
// storage (IndexedDB); then the service worker, its cache and the
// browser's cache are cleared, so that the site itself loads as on a
// first visit and only the table (and the view last shown) is kept.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { CHROMIUM, CHROMIUM_FLAGS, webRequire } from '../../tests/web/browser.mjs';

const { chromium } = webRequire('playwright-core');
const [address, profile] = process.argv.slice(2);
const DAYS = 400;

// A year and a month of days from 2024-01-01, their readings running
// through every class.
const lines = ['date,temperature,humidity,wind,days_since_rain,rainfall'];
for (let i = 0; i < DAYS; ++i) {
  const date = new Date(Date.UTC(2024, 0, 1 + i)).toISOString().slice(0, 10);
  lines.push(`${date},${10 + ((i * 7) % 32)},${5 + ((i * 13) % 80)},${(i * 11) % 60},${1 + (i % 20)},${(i % 9) * 2.5}`);
}
const scratch = mkdtempSync(join(tmpdir(), 'veldra-lighthouse-'));
const file = join(scratch, 'days-400.csv');
writeFileSync(file, `${lines.join('\n')}\n`);

const context = await chromium.launchPersistentContext(profile, {
  executablePath: CHROMIUM,
  headless: true,
  args: CHROMIUM_FLAGS,
  serviceWorkers: 'allow',
});
try {
  const page = await context.newPage();
  await page.goto(`${address}#days`);
  await page.waitForSelector('#view-days[data-ready="true"]');
  await page.setInputFiles('#days-open', file);
  await page.waitForSelector('#view-days[data-opened="1"]');
  // Kept once the store holds every day (saves follow a pause of 300 ms).
  const kept = () =>
    page.evaluate(
      () =>
        new Promise((resolve) => {
          const request = indexedDB.open('veldra');
          request.onsuccess = () => {
            const database = request.result;
            const get = database.transaction('tables').objectStore('tables').get('days');
            get.onsuccess = () => {
              database.close();
              resolve(get.result?.chunks ?? 0);
            };
          };
        }),
    );
  const end = Date.now() + 30000;
  while ((await kept()) === 0) {
    if (Date.now() > end) throw new Error('the table was not kept');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  if ((await page.textContent('#days-page')) !== `1–50 / ${DAYS}`) throw new Error('the table did not open');
  await page.evaluate(async () => {
    for (const registration of await navigator.serviceWorker.getRegistrations()) await registration.unregister();
    for (const name of await caches.keys()) await caches.delete(name);
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.clearBrowserCache');
} finally {
  await context.close();
  rmSync(scratch, { recursive: true, force: true });
}
