// The built page in Debian's Chromium: the calculator gives veldra-rate's
// results and messages, works from the keyboard alone, fits a 360-pixel
// phone, works offline after the first visit; the days view shows every
// result column veldra-rate writes, opens, edits and exports a CSV as
// veldra-rate writes it; axe-core finds no violation.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { loadModule } from '../../web/build/load-module.mjs';
import { openFreshPage, siteSuite, webRequire } from './browser.mjs';
import { MODULE_FOLDER, ROOT, VELDRA_RATE } from './paths.mjs';
import { TABLES } from './tables.mjs';

const veldra = await loadModule(MODULE_FOLDER);

// The built site served here, one browser for the file's tests, a scratch folder.
const site = siteSuite('veldra-page-');
const scratch = site.scratch;

const openPage = () => openFreshPage(site.browser.context, site.address);

// veldra-rate's rows for the readings, as the page must show them.
function veldraRate(rows) {
  const input = join(scratch, 'readings.csv');
  const header = 'temperature,humidity,wind,days_since_rain,rainfall';
  const cell = (c) => (/[",\r\n]/.test(c) ? `"${c.replaceAll('"', '""')}"` : c);
  writeFileSync(input, [header, ...rows.map((r) => r.map(cell).join(','))].join('\n') + '\n');
  const run = spawnSync(VELDRA_RATE, ['--format', 'jsonl', input]);
  return run.stdout.toString().trim().split('\n').map((line) => JSON.parse(line));
}

// veldra-rate's CSV for `file`, read back into cells with the table
// library's reader: { header, rows }.
function veldraRateCells(file) {
  const output = join(scratch, 'rated-cells.csv');
  spawnSync(VELDRA_RATE, ['-o', output, file]);
  const read = veldra.rateRows(readFileSync(output));
  return { header: read.header, rows: read.rows.map((row) => row.cells) };
}

// The days view's table as shown: its headings (without the remove
// buttons' column), and each row's own cells, result cells and which of
// those show a class colour.
function shownDays(page) {
  return page.evaluate(() => ({
    headings: [...document.querySelectorAll('#days-head th:not(.day-summary)')].slice(0, -1).map((th) => th.textContent),
    rows: [...document.querySelectorAll('#days-body tr')].map((tr) => ({
      cells: [...tr.querySelectorAll('input')].map((input) => input.value),
      results: [...tr.querySelectorAll('td.result')].map((td) => td.textContent),
      swatches: [...tr.querySelectorAll('td.result')].map((td) =>
        td.classList.contains('swatch') ? td.style.getPropertyValue('--swatch') : null,
      ),
    })),
  }));
}

// The shown rows against veldra-rate's: every result column under its own
// heading, and the class colour beside the danger class and nowhere else.
function assertShownAsRated(shown, rated, what) {
  assert.deepEqual(shown.headings, rated.header, what);
  const resultCount = veldra.resultColumns().length;
  const dangerColumn = rated.header.slice(-resultCount).indexOf('danger_class');
  const colours = new Map(veldra.dangerClasses().map((c) => [c.name, c.colour]));
  assert.equal(shown.rows.length, rated.rows.length, what);
  shown.rows.forEach((row, i) => {
    const results = rated.rows[i].slice(-resultCount);
    assert.deepEqual(row.results, results, `${what}, row ${i + 1}`);
    const swatches = results.map((text, k) => (k === dangerColumn && text !== '' ? colours.get(text) : null));
    assert.deepEqual(row.swatches, swatches, `${what}, row ${i + 1}`);
  });
}

// The rows the C++ tests type into the window (tests/rating/ReadingCases.h).
function notableRows() {
  const source = readFileSync(join(ROOT, 'tests/rating/ReadingCases.h'), 'utf8');
  const body = source.slice(source.indexOf('NotableReadingRows'), source.indexOf('GridReadingRows'));
  return [...body.matchAll(/\{("(?:[^"\\]|\\.)*"(?:, "(?:[^"\\]|\\.)*"){4})\}/g)].map((m) => JSON.parse(`[${m[1]}]`));
}

const FIELDS = ['#temperature', '#humidity', '#wind', '#days', '#rainfall'];

test('the calculator gives veldra-rate rating, class, discomfort and messages', async () => {
  const { page, problems } = await openPage();
  const rows = [...notableRows()];
  for (const t of ['0', '25', '45', '70']) {
    for (const h of ['5', '50', '100']) rows.push([t, h, '35', '4', '7']);
  }
  const expected = veldraRate(rows);
  for (const [i, row] of rows.entries()) {
    // Set as a paste would set it: every text goes to the checks.
    await page.evaluate(
      ([selectors, texts]) => selectors.forEach((s, k) => (document.querySelector(s).value = texts[k])),
      [FIELDS, row],
    );
    await page.click('#calculate');
    const shown = await page.evaluate(() => ({
      rating: document.querySelector('#rating').textContent,
      colourCode: document.querySelector('#colour-code').textContent,
      discomfort: document.querySelector('#discomfort').textContent,
      alert: document.querySelector('#calculator-alert').hidden ? '' : document.querySelector('#calculator-alert').textContent,
      fields: [...document.querySelectorAll('input.reading')].map((input) => input.value),
    }));
    const want = expected[i];
    const name = JSON.stringify(row);
    if (want.error !== null) {
      // The error box adds a full stop after a message ending above '.'.
      const text = want.error.codePointAt(want.error.length - 1) > 46 && !want.error.startsWith('Please') ? `${want.error}.` : want.error;
      assert.equal(shown.alert, text, name);
      continue;
    }
    assert.equal(shown.alert, '', name);
    assert.equal(shown.rating, String(want.rating), name);
    assert.equal(shown.colourCode, want.danger_class ?? '', name);
    assert.equal(shown.discomfort, `${want.discomfort} - ${want.comfort_class}`, name);
    assert.deepEqual(shown.fields, [want.temperature, want.humidity, want.wind, want.days_since_rain, want.rainfall], name);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('the keyboard alone: digits only, Tab order, Enter calculates, Clear', async () => {
  const { page } = await openPage();
  await page.focus('#temperature');
  await page.keyboard.type('3a.0');
  assert.equal(await page.inputValue('#temperature'), '30');
  const order = [];
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ['humidity', 'wind', 'days', 'rainfall', 'calculate', 'clear']);
  await page.focus('#humidity');
  await page.keyboard.type('20');
  await page.keyboard.press('Tab');
  await page.keyboard.type('20');
  await page.keyboard.press('Enter');
  assert.equal(await page.textContent('#rating'), '70');
  assert.equal(await page.textContent('#colour-code'), 'Orange');
  await page.focus('#temperature');
  await page.keyboard.type('99');
  await page.keyboard.press('Enter');
  assert.equal(await page.textContent('#calculator-alert'), 'Please enter a valid temperature value.');
  assert.equal(await page.textContent('#rating'), '70'); // kept, as in the window
  await page.focus('#clear');
  await page.keyboard.press('Enter');
  assert.equal(await page.textContent('#rating'), '0');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'temperature');
  await page.close();
});

test('at 360 pixels nothing scrolls sideways and every control is at least 44 pixels', async () => {
  const { page } = await openPage();
  const check = async (view) => {
    const widths = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
    assert.ok(widths[0] <= widths[1], `${view}: ${widths[0]} wide in ${widths[1]}`);
    const small = await page.evaluate(() =>
      [...document.querySelectorAll('button, input, .file-button, [role=tab]')]
        .filter((e) => e.offsetParent !== null && e.type !== 'file')
        .map((e) => [e.id || e.textContent, e.getBoundingClientRect().height])
        .filter(([, h]) => h < 44),
    );
    assert.deepEqual(small, [], view);
  };
  await page.fill('#temperature', '30');
  await page.press('#temperature', 'Enter');
  await check('calculator');
  await page.click('#tab-days');
  await page.waitForSelector('#view-days[data-ready="true"]');
  await page.click('#days-add');
  await check('days');
  await page.close();
});

test('a CSV opened in the days view exports as veldra-rate writes it; a malformed one is refused', async () => {
  const { page, problems } = await openPage();
  await page.click('#tab-days');
  await page.waitForSelector('#view-days[data-ready="true"]');
  const good = join(scratch, 'days.csv');
  writeFileSync(good, TABLES['quoted cells and line breaks']);
  await page.setInputFiles('#days-open', good);
  await page.waitForSelector('#days-body tr');
  assertShownAsRated(await shownDays(page), veldraRateCells(good), 'opened');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#days-export')]);
  const exported = readFileSync(await download.path());
  const run = spawnSync(VELDRA_RATE, [good]);
  assert.ok(exported.equals(run.stdout), 'export differs from veldra-rate');
  const rowsBefore = await page.locator('#days-body tr').count();

  const bad = join(scratch, 'bad.csv');
  writeFileSync(bad, TABLES['quote left open']);
  await page.setInputFiles('#days-open', bad);
  await page.waitForSelector('#days-alert:not([hidden])');
  const message = spawnSync(VELDRA_RATE, ['-o', join(scratch, 'bad-rated.csv'), bad]).stderr.toString().trim();
  // veldra-rate's message, without the name of a program the page's user never ran.
  assert.equal(`veldra-rate: ${await page.textContent('#days-alert')}`, message);
  assert.match(message, /line 3/);
  assert.equal(await page.locator('#days-body tr').count(), rowsBefore);

  // The table is kept across a reload, in the browser's own storage.
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await page.click('#tab-days');
  await page.waitForSelector('#days-body tr');
  assert.equal(await page.locator('#days-body tr').count(), rowsBefore);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the days view writes its table through the module: edits, added days, a byte order mark in a heading', async () => {
  const { page, problems } = await openPage();
  await page.click('#tab-days');
  await page.waitForSelector('#view-days[data-ready="true"]');
  // The first heading keeps a byte order mark of its own (quoted, after the
  // file's); '\twind' is no reading column, as veldra-rate reads names.
  const header = '\ufeff"\ufeffstation",Temperature ,HUMIDITY,wind,days_since_rain,rainfall,\twind\n';
  const file = join(scratch, 'edited.csv');
  writeFileSync(file, `${header}Hill,30,20,20,3,5,x\nRidge,"2,5",20,20,3,5,"a ""b"""\n`);
  await page.setInputFiles('#days-open', file);
  await page.waitForSelector('#days-body tr');

  // On a phone a day's cells are one tap away.
  await page.click('#days-body tr[data-row="1"] .day-toggle');
  await page.fill('#days-body tr[data-row="1"] input[data-column="1"]', '25');
  await page.click('#days-add');
  // The readings of the day before; every other column starts empty.
  const shown = await shownDays(page);
  assert.deepEqual(shown.rows[2].cells, ['', '25', '20', '20', '3', '5', '']);
  const expected = join(scratch, 'expected.csv');
  writeFileSync(expected, `${header}Hill,30,20,20,3,5,x\nRidge,25,20,20,3,5,"a ""b"""\n,25,20,20,3,5,\n`);
  assertShownAsRated(shown, veldraRateCells(expected), 'edited and added');

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#days-export')]);
  const exported = readFileSync(await download.path());
  assert.ok(exported.equals(spawnSync(VELDRA_RATE, [expected]).stdout), 'export differs from veldra-rate');
  assert.deepEqual(problems, []);
  await page.close();
});

test('axe-core finds no violation in either view', async () => {
  const { page } = await openPage();
  const axe = readFileSync(webRequire.resolve('axe-core/axe.min.js'), 'utf8');
  await page.evaluate(axe);
  const run = () =>
    page.evaluate(async () => {
      const result = await window.axe.run(document);
      return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
    });
  await page.fill('#temperature', '20');
  await page.fill('#humidity', '40');
  await page.fill('#wind', '30');
  await page.press('#wind', 'Enter'); // Yellow: the class colour as a badge
  assert.deepEqual(await run(), []);
  await page.click('#tab-days');
  await page.waitForSelector('#view-days[data-ready="true"]');
  await page.click('#days-add');
  assert.deepEqual(await run(), []);
  await page.close();
});

test('after the first visit the page reloads and rates with the network off', async () => {
  const { page } = await openPage();
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
  await site.browser.context.setOffline(true);
  try {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await page.fill('#temperature', '30');
    await page.fill('#humidity', '20');
    await page.fill('#wind', '20');
    await page.press('#wind', 'Enter');
    assert.equal(await page.textContent('#rating'), '70');
  } finally {
    await site.browser.context.setOffline(false);
  }
  await page.close();
});

test('a refused reading is marked on its field until a reading is rated; the guide is announced', async () => {
  const { page, problems } = await openPage();
  const invalid = () => page.$$eval(FIELDS.join(','), (inputs) => inputs.map((input) => input.hasAttribute('aria-invalid')));
  assert.equal(await page.getAttribute('#guide', 'aria-live'), 'polite');
  await page.fill('#humidity', '150');
  await page.press('#humidity', 'Enter');
  assert.deepEqual(await invalid(), [false, true, false, false, false]);
  await page.fill('#temperature', '');
  await page.fill('#humidity', '40');
  await page.press('#humidity', 'Enter');
  assert.deepEqual(await invalid(), [true, false, false, false, false]);
  await page.fill('#temperature', '20');
  await page.press('#temperature', 'Enter');
  assert.deepEqual(await invalid(), [false, false, false, false, false]);
  assert.deepEqual(problems, []);
  await page.close();
});
