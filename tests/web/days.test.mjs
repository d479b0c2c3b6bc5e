// The days view keeps what it is given, in Debian's Chromium: every shared
// test table opened with veldra-rate's options and exported byte for byte
// as veldra-rate writes it; a large table kept across a reload (and rated
// again in the rating worker), and a table the storage cannot hold said
// and still exported; New table, a removed day and an opened table
// undone; two tabs in step; substitutions beside what was typed;
// missing-value markers; a cell's line break shown and kept; the view and
// the calculator's readings remembered; a new version offered.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { serve } from '../../web/build/serve.mjs';
import { launchBrowser, openFreshPage, siteSuite, webRequire } from './browser.mjs';
import { SITE, VELDRA_RATE } from './paths.mjs';
import { TABLE_OPTIONS, TABLES, veldraRateOptions } from './tables.mjs';

// The built site served here, one browser for the file's tests, a scratch folder.
const site = siteSuite('veldra-days-');
const scratch = site.scratch;

// The days view on a desktop's screen, where every cell is in view (the
// phone's cards have a test of their own).
async function openDays(context = site.browser.context, at = site.address) {
  const { page, problems } = await openFreshPage(context, at);
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.click('#tab-days');
  await page.waitForSelector('#view-days[data-ready="true"]');
  return { page, problems };
}

const HEADER = 'temperature,humidity,wind,days_since_rain,rainfall';

function writeTable(name, bytes) {
  const file = join(scratch, name);
  writeFileSync(file, bytes);
  return file;
}

async function exported(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#days-export')]);
  return readFileSync(await download.path());
}

// Waits until `condition` holds in the page (the page's policy allows no
// evaluated strings, which page.waitForFunction sends).
async function until(page, condition, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await page.evaluate(condition))) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const rowCount = (page) => page.evaluate(() => Number(document.querySelector('#days-page').textContent.split('/ ')[1]));
const noticeText = (page) => page.textContent('#days-notice-text');

async function setOptions(page, { delimiter = ',', decimalSeparator = '.', missing = [] }) {
  await page.evaluate(() => {
    document.querySelector('#days-options').open = true;
  });
  await page.selectOption('#days-delimiter', delimiter);
  await page.selectOption('#days-decimal', decimalSeparator);
  await page.fill('#days-missing', missing.join(' '));
  await page.press('#days-missing', 'Tab');
}

test('every shared test table opens with its options and exports as veldra-rate writes it', async () => {
  const { page, problems } = await openDays();
  let previousRows = 0;
  for (const [what, bytes] of Object.entries(TABLES)) {
    const options = TABLE_OPTIONS[what];
    await setOptions(page, options);
    const file = writeTable(`${what.replaceAll(' ', '-')}.csv`, bytes);
    const opened = await page.getAttribute('#view-days', 'data-opened');
    assert.match(opened, /^\d+$/);
    await page.setInputFiles('#days-open', file);
    // In the folder of the file, so that its messages name it as the page does.
    const run = spawnSync(VELDRA_RATE, [...veldraRateOptions(options), '-o', 'out.csv', basename(file)], { cwd: scratch });
    await page.waitForSelector(`#view-days:not([data-opened="${opened}"])`);
    const alert = await page.evaluate(() => {
      const element = document.querySelector('#days-alert');
      return element.hidden ? '' : element.textContent;
    });
    if (run.status === 2) {
      assert.equal(`veldra-rate: ${alert}\n`, run.stderr.toString(), what);
      assert.equal(await rowCount(page), previousRows, `${what}: the table before stays`);
      continue;
    }
    assert.equal(alert, '', what);
    const expected = readFileSync(join(scratch, 'out.csv'));
    const rows = expected.toString().split('\n').length;
    if (await rowCount(page) === 0 || rows <= 2) {
      // A header without rows replaces nothing, and says so.
      assert.match(await noticeText(page), /has a header but no days: the table is unchanged/, what);
      continue;
    }
    assert.ok((await exported(page)).equals(expected), `${what}: the export differs from veldra-rate's`);
    previousRows = await rowCount(page);
  }
  // A cell that is not UTF-8 is shown in the likeliest encoding, and kept.
  await setOptions(page, {});
  await page.setInputFiles('#days-open', writeTable('latin.csv', Buffer.from(`station,${HEADER}\nV\xe4le,25,40,20,5,3\n`, 'latin1')));
  await page.waitForSelector('#days-body tr');
  assert.equal(await page.inputValue('#days-body input[data-column="0"]'), 'Väle');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a table of ";" and decimal commas opens through the suggested options, which are remembered', async () => {
  const { page } = await openDays();
  const file = writeTable('semicolons.csv', TABLES['semicolon decimal comma']);
  await page.setInputFiles('#days-open', file);
  await page.waitForSelector('#days-alert:not([hidden])');
  assert.match(await page.textContent('#days-alert'), /try the separator ';'/);
  assert.doesNotMatch(await page.textContent('#days-alert'), /veldra-rate|--delimiter/);
  assert.match(await noticeText(page), /semicolons between cells and decimal commas/);
  await page.evaluate(readFileSync(webRequire.resolve('axe-core/axe.min.js'), 'utf8'));
  const violations = await page.evaluate(async () =>
    (await window.axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`),
  );
  assert.deepEqual(violations, [], 'the message and the offer');
  await page.click('#days-notice-action');
  await page.waitForSelector('#days-body tr');
  const args = veldraRateOptions(TABLE_OPTIONS['semicolon decimal comma']);
  assert.ok((await exported(page)).equals(spawnSync(VELDRA_RATE, [...args, file]).stdout));
  await page.reload();
  await page.waitForSelector('#view-days[data-ready="true"]');
  assert.equal(await page.inputValue('#days-delimiter'), ';');
  assert.equal(await page.inputValue('#days-decimal'), ',');
  await page.close();
});

test('a substituted reading is shown beside what was typed, which stays', async () => {
  const { page } = await openDays();
  await page.setInputFiles('#days-open', writeTable('dry.csv', `date,${HEADER}\n2024-01-01,25,40,20,0,0\n2024-01-02,25,40,20,5,3\n`));
  await page.waitForSelector('#days-body tr');
  const shown = await page.evaluate(() =>
    [...document.querySelectorAll('#days-body tr')].map((tr) =>
      [...tr.querySelectorAll('td:not(.day-summary)')].slice(0, 6).map((td) => {
        const as = td.querySelector('.shown-as');
        return [td.querySelector('input').value, as && !as.hidden ? as.lastChild.textContent : null];
      }),
    ),
  );
  assert.deepEqual(shown[0].slice(4), [
    ['0', '10'],
    ['0', '1'],
  ]);
  assert.deepEqual(shown[1].slice(4), [
    ['5', null],
    ['3', null],
  ]);
  await page.close();
});

test('missing-value markers: a note without them, the rows refused with them, as veldra-rate', async () => {
  const { page } = await openDays();
  const file = writeTable('markers.csv', `${HEADER}\n25,-999,20,5,3\n25,40,-999,5,3\n-999,40,20,5,3\n`);
  await page.setInputFiles('#days-open', file);
  await page.waitForSelector('#days-body tr');
  assert.match(await noticeText(page), /'humidity' holds -999 in 1 of 3 rows; if it marks a missing reading, add -999 to Missing values/);
  assert.ok((await exported(page)).equals(spawnSync(VELDRA_RATE, [file]).stdout), 'rated as today');
  // The open table is rated again as the markers change.
  await page.fill('#days-missing', '-999.0 NA');
  await page.press('#days-missing', 'Tab');
  const errors = await page.$$eval('#days-body tr', (rows) => rows.map((tr) => tr.querySelectorAll('td.result')[5].textContent));
  assert.deepEqual(errors, [
    'the humidity reading is missing',
    'the wind reading is missing',
    'the temperature reading is missing',
  ]);
  const marked = spawnSync(VELDRA_RATE, ['--missing', '-999.0', '--missing', 'NA', file]).stdout;
  assert.ok((await exported(page)).equals(marked), 'the export with markers differs from veldra-rate --missing');
  await page.close();
});

test('New table, a removed day and an opened table can be undone', async () => {
  const { page, problems } = await openDays();
  const rows = Array.from({ length: 30 }, (_, i) => `2024-03-${String(i + 1).padStart(2, '0')},${20 + (i % 10)},40,20,5,3`);
  await page.setInputFiles('#days-open', writeTable('month.csv', `date,${HEADER}\n${rows.join('\n')}\n`));
  await page.waitForSelector('#days-body tr');
  assert.equal(await rowCount(page), 30);

  await page.click('#days-new');
  assert.equal(await rowCount(page), 0);
  assert.match(await noticeText(page), /the table before \(30 days\) is gone/);
  await page.click('#days-notice-action');
  assert.equal(await rowCount(page), 30);

  await page.click('#days-body tr[data-row="4"] .remove');
  assert.equal(await rowCount(page), 29);
  // The focus stays in the table, on the next day's Remove.
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Remove day 5');
  assert.match(await noticeText(page), /Day 5 removed/);
  await page.click('#days-notice-action');
  assert.equal(await page.inputValue('#days-body tr[data-row="4"] input[data-column="0"]'), '2024-03-05');

  await page.setInputFiles('#days-open', writeTable('one.csv', `${HEADER}\n25,40,20,5,3\n`));
  await until(page, () => document.querySelector('#days-page').textContent.endsWith('/ 1'));
  await page.click('#days-notice-action');
  assert.equal(await rowCount(page), 30);
  // What the undo brought back is what a reload shows.
  await page.waitForTimeout(600);
  await page.reload();
  await page.waitForSelector('#view-days[data-ready="true"]');
  assert.equal(await rowCount(page), 30);

  const axe = readFileSync(webRequire.resolve('axe-core/axe.min.js'), 'utf8');
  await page.click('#days-new');
  await page.evaluate(() => {
    document.querySelector('#days-options').open = true;
  });
  await page.evaluate(axe);
  const violations = await page.evaluate(async () =>
    (await window.axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`),
  );
  assert.deepEqual(violations, [], 'the notice with Undo and the open options');
  assert.deepEqual(problems, []);
  await page.close();
});

test('two tabs stay in step: each shows the table the other changed', async () => {
  const a = await openDays();
  const b = await site.browser.context.newPage();
  await b.goto(`${site.address}#days`);
  await b.waitForSelector('#view-days[data-ready="true"]');
  const rows = Array.from({ length: 30 }, (_, i) => `2024-04-${String(i + 1).padStart(2, '0')},25,40,20,5,3`);
  await a.page.setInputFiles('#days-open', writeTable('april.csv', `date,${HEADER}\n${rows.join('\n')}\n`));
  await until(b, () => document.querySelector('#days-page').textContent.endsWith('/ 30'));
  await b.click('#days-add');
  await until(a.page, () => document.querySelector('#days-page').textContent.endsWith('/ 31'));
  assert.match(await a.page.textContent('#days-notice-text'), /Another tab changed this table/);
  await a.page.reload();
  await a.page.waitForSelector('#view-days[data-ready="true"]');
  assert.equal(await rowCount(a.page), 31);
  await b.close();
  await a.page.close();
});

test('a large table is kept across a reload; one the storage cannot hold is said, and still exported', async () => {
  // A browser of its own: the storage quota it changes is the whole profile's.
  const own = await launchBrowser();
  try {
    await keptOrSaid(own.context);
  } finally {
    await own.close();
  }
});

async function keptOrSaid(context) {
  const { page, problems } = await openDays(context);
  // 40,000 days with a note of 400 characters that do not repeat (the
  // browser compresses what it stores): 17 MB, far beyond local storage.
  let state = 1;
  const note = () => {
    let text = '';
    while (text.length < 400) {
      state = (state * 48271) % 2147483647;
      text += state.toString(36);
    }
    return text.slice(0, 400);
  };
  const lines = [`date,${HEADER},note`];
  for (let i = 0; i < 40000; ++i) lines.push(`d${i},${10 + (i % 30)},${20 + (i % 50)},${i % 60},${i % 20},${i % 7},${note()}`);
  const large = writeTable('large.csv', `${lines.join('\n')}\n`);
  const expected = spawnSync(VELDRA_RATE, [large], { maxBuffer: 64 * 1024 * 1024 }).stdout;
  const origin = site.address.slice(0, -1);

  // With a storage quota of 2 MB it cannot be kept: that is said, and the
  // table stays on the page and exports.
  const session = await context.newCDPSession(page);
  await session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 2 * 1024 * 1024 });
  await page.setInputFiles('#days-open', large);
  await page.waitForSelector('#days-alert:not([hidden])', { timeout: 60000 });
  assert.match(await page.textContent('#days-alert'), /This table \(40000 days\) could not be kept: the browser's storage for this page is full\. It stays open/);
  assert.equal(await rowCount(page), 40000);
  assert.ok((await exported(page)).equals(expected), 'the table still exports');

  // With the browser's own quota the next change keeps it, edits and all.
  await session.send('Storage.overrideQuotaForOrigin', { origin });
  await page.fill('#days-body tr[data-row="2"] input[data-column="1"]', '33');
  await page.waitForSelector('#days-alert[hidden]', { state: 'attached', timeout: 60000 });
  await page.reload();
  await page.waitForSelector('#view-days[data-ready="true"]', { timeout: 60000 });
  assert.equal(await rowCount(page), 40000);
  assert.equal(await page.inputValue('#days-body tr[data-row="2"] input[data-column="1"]'), '33');
  // Rated again as it comes back, off the page's thread; charted as wide
  // as the view (at most 900 pixels), though the chart shows only once ready.
  assert.equal(await page.getAttribute('#view-days', 'data-rated-by'), 'worker');
  const widths = await page.evaluate(() => [document.querySelector('#days-chart-rating').chart.width, document.querySelector('#view-days').clientWidth]);
  assert.equal(widths[0], Math.min(900, widths[1]), `chart ${widths[0]}, view ${widths[1]}`);
  assert.deepEqual(problems, []);
}

test('the view, its address and the calculator readings are remembered across reloads', async () => {
  const { page } = await openFreshPage(site.browser.context, site.address);
  await page.fill('#temperature', '31');
  await page.fill('#humidity', '22');
  await page.press('#humidity', 'Enter');
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.inputValue('#temperature'), '31');
  assert.equal(await page.inputValue('#humidity'), '22');
  await page.click('#tab-days');
  assert.ok(page.url().endsWith('#days'));
  await page.goto(site.address);
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.isHidden('#view-calculator'), true, 'the last view is shown again');
  await page.goto(`${site.address}#calculator`);
  await page.click('#tab-calculator');
  const other = await site.browser.context.newPage();
  await other.goto(`${site.address}#days`);
  await other.waitForSelector('#view-days[data-ready="true"]');
  assert.equal(await other.isVisible('#view-days'), true, '#days opens the days view');
  await other.close();
  await page.close();
});

test('a new version of the site is offered, and used once the user reloads', async () => {
  const copy = mkdtempSync(join(scratch, 'site-'));
  cpSync(SITE, copy, { recursive: true });
  const ownServer = await serve(copy, 0);
  const at = `http://127.0.0.1:${ownServer.address().port}/`;
  try {
    const { page } = await openFreshPage(site.browser.context, at);
    // Once the first version is active, a reload is surely controlled by it.
    await page.evaluate(async () => {
      await navigator.serviceWorker.register('sw.js');
      await navigator.serviceWorker.ready;
    });
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    assert.equal(await page.isVisible('#update-reload'), false);
    const worker = join(copy, 'sw.js');
    const script = readFileSync(worker, 'utf8');
    const next = script.replace(/const VERSION = "([^"]*)"/, 'const VERSION = "$1-next"');
    assert.notEqual(next, script, 'the version in sw.js');
    writeFileSync(worker, next);
    await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
    await page.waitForSelector('#update-reload:visible');
    assert.match(await page.textContent('#update-text'), /A new version of this page is ready/);
    await Promise.all([page.waitForEvent('load'), page.click('#update-reload')]);
    await page.waitForSelector('body[data-ready="true"]');
    const caches = await page.evaluate(() => window.caches.keys());
    assert.ok(caches.every((name) => name.endsWith('-next')), caches.join(' '));
    await page.close();
  } finally {
    ownServer.close();
  }
});

test('rows shorter or longer than the header show each result under its own heading', async () => {
  const { page } = await openDays();
  const file = writeTable('widths.csv', TABLES['short and long rows']);
  await page.setInputFiles('#days-open', file);
  await page.waitForSelector('#days-body tr');
  const shown = await page.evaluate(() => {
    const headings = [...document.querySelectorAll('#days-head th')].map((th) => th.textContent);
    return [...document.querySelectorAll('#days-body tr')].map((tr) => {
      const cells = [...tr.children];
      const under = (name) => cells[headings.indexOf(name)]?.textContent;
      return { width: cells.length, headings: headings.length, rating: under('rating'), error: under('error') };
    });
  });
  const rated = spawnSync(VELDRA_RATE, ['--format', 'jsonl', file])
    .stdout.toString()
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));
  assert.equal(shown.length, rated.length);
  shown.forEach((row, i) => {
    assert.equal(row.width, row.headings, `row ${i + 1}`);
    assert.equal(row.rating, rated[i].rating === null ? '' : String(rated[i].rating), `row ${i + 1}`);
    assert.equal(row.error, rated[i].error ?? '', `row ${i + 1}`);
  });
  await page.close();
});

test('a cell with a quoted line break shows the break, and keeps it through edits and export', async () => {
  const { page, problems } = await openDays();
  const note = 'said "dry"\nwith a line break';
  const file = writeTable('breaks.csv', `station,${HEADER},note\n"Hill\nNorth",30,20,20,0,0,"${note.replaceAll('"', '""')}"\nRidge,25,30,10,3,1,plain\n`);
  await page.setInputFiles('#days-open', file);
  await page.waitForSelector('#view-days[data-opened="1"]');
  const cell = (row, column) => `#days-body tr[data-row="${row}"] [data-column="${column}"]`;
  const shown = (selector) =>
    page.$eval(selector, (box) => ({
      value: box.value,
      // Lines of text in view, every one of them: none scrolled out of sight.
      lines: box.clientHeight / parseFloat(getComputedStyle(box).lineHeight),
      cut: box.scrollHeight > box.clientHeight,
    }));
  for (const [selector, value] of [
    [cell(0, 0), 'Hill\nNorth'],
    [cell(0, 6), note],
  ]) {
    const box = await shown(selector);
    assert.equal(box.value, value, selector);
    assert.ok(box.lines >= 2 && !box.cut, `${selector}: ${JSON.stringify(box)}`);
  }
  // Typed into, the cell keeps its break; so does the export.
  await page.click(cell(0, 6));
  await page.keyboard.press('Control+End');
  await page.keyboard.type(' today');
  await page.fill(cell(1, 1), '26');
  assert.equal((await shown(cell(0, 6))).value, `${note} today`);
  const csv = (await exported(page)).toString();
  assert.ok(csv.includes('"Hill\nNorth"'), csv);
  assert.ok(csv.includes(`"${note.replaceAll('"', '""')} today"`), csv);
  assert.deepEqual(problems, []);
  await page.close();
});

test('on a phone each day shows its date, rating and class without scrolling sideways; its cells one tap away', async () => {
  const { page, problems } = await openDays();
  const rows = Array.from({ length: 30 }, (_, i) => `Ridge ${i},2024-05-${String(i + 1).padStart(2, '0')},${15 + i},40,20,5,3`);
  const file = writeTable('phone.csv', `station,Date,${HEADER}\n${rows.join('\n')}\n`);
  await page.setInputFiles('#days-open', file);
  await page.waitForSelector('#days-body tr');
  const rated = spawnSync(VELDRA_RATE, ['--format', 'jsonl', file])
    .stdout.toString()
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));
  const cards = () =>
    page.evaluate(() => ({
      sideways: document.scrollingElement.scrollWidth > window.innerWidth,
      tableSideways: document.querySelector('.table-scroll').scrollWidth > document.querySelector('.table-scroll').clientWidth,
      days: [...document.querySelectorAll('#days-body tr')].slice(0, 5).map((tr) => {
        const box = tr.querySelector('.day-toggle').getBoundingClientRect();
        return { text: tr.querySelector('.day-toggle').textContent, inView: box.width > 0 && box.left >= 0 && box.right <= window.innerWidth };
      }),
    }));
  await page.setViewportSize({ width: 360, height: 740 });
  const phone = await cards();
  assert.equal(phone.sideways, false);
  assert.equal(phone.tableSideways, false);
  phone.days.forEach((day, i) => {
    assert.ok(day.inView, `day ${i + 1} in view`);
    assert.equal(day.text, `2024-05-${String(i + 1).padStart(2, '0')} ${rated[i].rating} ${rated[i].danger_class}`);
  });
  // One tap shows the day's every cell, each under its heading's name.
  assert.equal(await page.isVisible('#days-body tr[data-row="0"] td.result.text'), false);
  await page.click('#days-body tr[data-row="0"] .day-toggle');
  assert.equal(await page.getAttribute('#days-body tr[data-row="0"] .day-toggle', 'aria-expanded'), 'true');
  assert.equal(await page.isVisible('#days-body tr[data-row="0"] td.result.text'), true);
  assert.equal(await page.isVisible('#days-body tr[data-row="0"] input[data-column="0"]'), true);
  // On a desktop the whole table, every column in view, and no cards.
  await page.setViewportSize({ width: 1920, height: 1000 });
  const desktop = await page.evaluate(() => ({
    cards: [...document.querySelectorAll('.day-toggle')].some((b) => b.getBoundingClientRect().width > 0),
    fits: document.querySelector('.table-scroll').scrollWidth <= document.querySelector('.table-scroll').clientWidth,
  }));
  assert.deepEqual(desktop, { cards: false, fits: true });
  assert.deepEqual(problems, []);
  await page.close();
});

test('a file is read and rated in the rating worker, with progress shown while it takes', async () => {
  const { page, problems } = await openDays();
  // One copy of the module's glue, shared by the page's script and the worker's.
  const glue = readdirSync(SITE).filter((name) => name.endsWith('.js') && readFileSync(join(SITE, name), 'utf8').includes('wasm-instantiate'));
  assert.equal(glue.length, 1, glue.join(' '));
  const lines = [`date,${HEADER}`];
  for (let i = 0; i < 200000; ++i) lines.push(`d${i},${10 + (i % 30)},${20 + (i % 50)},${i % 60},${i % 20},${i % 7}`);
  const file = writeTable('many.csv', `${lines.join('\n')}\n`);
  const sawProgress = page.waitForSelector('#days-progress:visible', { timeout: 60000 }).then(() => true);
  await page.setInputFiles('#days-open', file);
  assert.equal(await sawProgress, true);
  await page.waitForSelector('#days-progress', { state: 'hidden', timeout: 60000 });
  await until(page, () => document.querySelector('#days-page').textContent.endsWith('/ 200000'), 60000);
  assert.equal(await page.getAttribute('#view-days', 'data-rated-by'), 'worker');
  assert.ok((await exported(page)).equals(spawnSync(VELDRA_RATE, [file], { maxBuffer: 64 * 1024 * 1024 }).stdout));
  assert.deepEqual(problems, []);
  await page.close();
});
