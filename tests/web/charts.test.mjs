// The days view's charts in Debian's Chromium: dated days charted in date
// order whatever the table's order, with a date the rules cannot read left
// out and noted; the five classes told apart by colour, also under
// simulated colour-vision deficiencies, and by name, with nothing axe-core
// objects to; axis labels that never overlap and say where they stand,
// month labels at every width, whole day numbers for a table without
// dates; an edit moving a day to another class in the monthly chart.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { loadModule } from '../../web/build/load-module.mjs';
import { openFreshPage, siteSuite, webRequire } from './browser.mjs';
import { MODULE_FOLDER } from './paths.mjs';

const veldra = await loadModule(MODULE_FOLDER);
const CLASSES = veldra.dangerClasses().map((c) => c.name);
const READINGS = ['temperature', 'humidity', 'wind', 'days_since_rain', 'rainfall'];
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const MONTH_NAMES = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];

// A reading row of each class, found by the module in a grid of readings.
const READING_OF_CLASS = (() => {
  const grid = [];
  for (const t of [10, 20, 30, 40]) for (const h of [80, 50, 30, 15, 5]) for (const w of [0, 20, 40, 60]) grid.push([t, h, w, 10, 0].map(String));
  const rated = veldra.rateRows(`${READINGS.join(',')}\n${grid.map((r) => r.join(',')).join('\n')}\n`).rows;
  const found = new Map();
  rated.forEach((row, i) => found.has(row.results.danger_class) || found.set(row.results.danger_class, grid[i]));
  return CLASSES.map((name) => found.get(name));
})();

// The built site served here, one browser for the file's tests, a scratch folder.
const site = siteSuite('veldra-charts-');
const scratch = site.scratch;

// The days view at `width` pixels with `csv` opened; page errors gathered.
async function openTable(csv, width = 360) {
  // A first visit: no table kept by the test before shows in the meantime.
  const { page, problems } = await openFreshPage(site.browser.context, site.address);
  await page.setViewportSize({ width, height: 800 });
  await page.click('#tab-days');
  await page.waitForSelector('#view-days[data-ready="true"]');
  const file = join(scratch, 'days.csv');
  writeFileSync(file, csv);
  await page.setInputFiles('#days-open', file);
  // Opened once its charts are drawn.
  await page.waitForSelector('#view-days[data-opened="1"]');
  return { page, problems };
}

// A CSV of `columns`, each row's cells by column name; the readings of the
// rows cycle through the classes unless a row names its own.
function csvOf(columns, rows) {
  const lines = rows.map((row, i) => {
    const readings = READING_OF_CLASS[i % READING_OF_CLASS.length];
    return columns.map((name) => row[name] ?? readings[READINGS.indexOf(name)] ?? '').join(',');
  });
  return `${columns.join(',')}\n${lines.join('\n')}\n`;
}

const isoOfDayNumber = (n) => new Date(n * 86400000).toISOString().slice(0, 10);
const dayNumberOf = (year, month, day) => Date.UTC(year, month - 1, day) / 86400000;
const isoDays = (first, count) => Array.from({ length: count }, (_, i) => isoOfDayNumber(dayNumberOf(...first) + i));

// What a chart drew: its data, its width, and each x label with its centre
// and its width as measured here in the font uPlot draws the axis in.
function drawn(page, selector) {
  return page.evaluate((selector) => {
    const container = document.querySelector(selector);
    const u = container.chart;
    if (container.hidden || !u) return null;
    const ratio = window.devicePixelRatio;
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = u.axes[0].font[0];
    const width = (label) => Math.max(...label.split('\n').map((line) => measure.measureText(line).width)) / ratio;
    return {
      data: u.data.map((series) => [...series]),
      width: u.width,
      ticks: JSON.parse(container.dataset.xTicks ?? '[]').map(([label, at]) => ({ label, at, width: width(label) })),
      bandNames: container.dataset.bandNames,
    };
  }, selector);
}

// Where uPlot puts each x value, from the canvas's left edge.
function positions(page, selector, values) {
  return page.evaluate(
    ([selector, values]) => {
      const u = document.querySelector(selector).chart;
      return values.map((v) => u.bbox.left / window.devicePixelRatio + u.valToPos(v, 'x'));
    },
    [selector, values],
  );
}

// The day number (or, for the monthly chart, the month index) each date
// label stands for: "5 Mar", "Mar" (the 1st) or "2024" (1 January), the
// year on a second line where it changes.
function labelledValues(ticks, months) {
  let year = null;
  return ticks.map(({ label }) => {
    const [first, second] = label.split('\n');
    if (second !== undefined) year = Number(second);
    let match;
    let month = 1;
    let day = 1;
    if ((match = /^(\d{1,2}) ([A-Z][a-z]{2})$/.exec(first))) {
      day = Number(match[1]);
      month = MONTHS.indexOf(match[2]) + 1;
    } else if (MONTHS.includes(first)) {
      month = MONTHS.indexOf(first) + 1;
    } else if (/^\d{4}$/.test(first)) {
      year = Number(first);
    } else {
      assert.fail(`no date in the label ${JSON.stringify(label)}`);
    }
    assert.ok(month > 0 && year !== null, `label ${JSON.stringify(label)}`);
    return months ? year * 12 + month - 1 : dayNumberOf(year, month, day);
  });
}

// Labels inside the chart, apart from each other, each where uPlot puts
// what it says.
async function assertLabelsReadable(page, selector, chart, values, what) {
  const ticks = chart.ticks;
  ticks.forEach((t, i) => {
    assert.ok(t.at - t.width / 2 >= 0 && t.at + t.width / 2 <= chart.width, `${what}: ${JSON.stringify(t.label)} leaves the chart`);
    if (i > 0) {
      const previous = ticks[i - 1];
      assert.ok(previous.at + previous.width / 2 < t.at - t.width / 2, `${what}: ${JSON.stringify(previous.label)} meets ${JSON.stringify(t.label)}`);
    }
  });
  const at = await positions(page, selector, values);
  ticks.forEach((t, i) => assert.ok(Math.abs(t.at - at[i]) <= 1, `${what}: ${JSON.stringify(t.label)} at ${t.at}, its value at ${at[i]}`));
}

// The hidden table of the monthly chart, as screen readers read it.
function monthTable(page) {
  return page.evaluate(() => {
    const table = document.querySelector('#days-chart-months-table');
    return table.hidden ? null : [...table.querySelectorAll('tr')].map((tr) => [...tr.children].map((cell) => cell.textContent));
  });
}

// Each case's dates as written, and as ISO dates (null: impossible).
const ORDER_CASES = [
  {
    what: 'ISO dates under "date"',
    columns: ['date', ...READINGS],
    dates: ['2024-03-05', '2024-01-01', '2024-02-30', '2024-12-31', '2024-02-10'],
    iso: ['2024-03-05', '2024-01-01', null, '2024-12-31', '2024-02-10'],
  },
  {
    what: 'day-first dates under "Date" in the second column',
    columns: ['station', 'Date', ...READINGS],
    dates: ['05/03/2024', '13/01/2024', '30/02/2024', '31/12/2024', '10/02/2024'],
    iso: ['2024-03-05', '2024-01-13', null, '2024-12-31', '2024-02-10'],
  },
  {
    what: 'month-first dates under " DATE" in the last column',
    columns: [...READINGS, ' DATE'],
    dates: ['03/05/2024', '01/13/2024', '02/30/2024', '12/31/2024', '02/10/2024'],
    iso: ['2024-03-05', '2024-01-13', null, '2024-12-31', '2024-02-10'],
  },
];

test('dated days are charted in date order, an impossible date left out and noted; the table keeps its order', async () => {
  for (const { what, columns, dates, iso } of ORDER_CASES) {
    const dateColumn = columns.findIndex((name) => name.trim().toLowerCase() === 'date');
    const csv = csvOf(columns, dates.map((date, i) => ({ [columns[dateColumn]]: date, station: `S${i}` })));
    const rated = veldra.rateRows(csv).rows;
    const { page, problems } = await openTable(csv);
    const daily = await drawn(page, '#days-chart-rating');
    const charted = iso.filter((d) => d !== null).sort();
    assert.deepEqual(daily.data[0].map(isoOfDayNumber), charted, what);
    const rowOf = (date) => rated[iso.indexOf(date)];
    assert.deepEqual(daily.data[1], charted.map((date) => Number(rowOf(date).results.rating)), what);
    assert.equal(await page.textContent('#days-chart-note'), '1 day is not charted: its date is missing or impossible.', what);
    assert.ok(await page.isVisible('#days-chart-note'), what);

    const shownDates = await page.evaluate(
      (c) => [...document.querySelectorAll('#days-body tr')].map((tr) => tr.querySelectorAll('input')[c].value),
      dateColumn,
    );
    assert.deepEqual(shownDates, dates, `${what}: the table's order`);

    // January to December, February with the one possible day it has.
    const counts = MONTH_NAMES.map(() => CLASSES.map(() => 0));
    for (const date of charted) counts[Number(date.slice(5, 7)) - 1][CLASSES.indexOf(rowOf(date).results.danger_class)] += 1;
    assert.deepEqual(
      await monthTable(page),
      [['Month', ...CLASSES], ...MONTH_NAMES.map((name, m) => [`${name} 2024`, ...counts[m].map(String)])],
      what,
    );
    const monthly = await drawn(page, '#days-chart-months');
    assert.deepEqual(monthly.data[0], MONTH_NAMES.map((_, m) => 2024 * 12 + m), what);
    assert.deepEqual(problems, [], what);
    await page.close();
  }
});

test('an edited day moves to its new class in the monthly chart and its table, the other months as they were', async () => {
  const days = isoDays([2024, 1, 1], 70);
  const csv = csvOf(['date', ...READINGS], days.map((date) => ({ date })));
  const { page, problems } = await openTable(csv, 1280);
  // A day of January and one of February take the readings of another class.
  const edits = [
    [0, CLASSES.length - 1],
    [40, 2],
  ];
  const rows = csv.trim().split('\n').map((line) => line.split(','));
  for (const [day, k] of edits) {
    for (const [c, reading] of READING_OF_CLASS[k].entries()) {
      await page.fill(`#days-body tr[data-row="${day}"] input[data-column="${c + 1}"]`, reading);
      rows[day + 1][c + 1] = reading;
    }
  }
  const rated = veldra.rateRows(rows.map((row) => row.join(',')).join('\n')).rows;
  const counts = [0, 1, 2].map(() => CLASSES.map(() => 0));
  rated.forEach((row, i) => (counts[Number(days[i].slice(5, 7)) - 1][CLASSES.indexOf(row.results.danger_class)] += 1));
  const expected = [['Month', ...CLASSES], ...counts.map((month, m) => [`${MONTH_NAMES[m]} 2024`, ...month.map(String)])];
  const end = Date.now() + 10000;
  while (JSON.stringify(await monthTable(page)) !== JSON.stringify(expected) && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 100));
  assert.deepEqual(await monthTable(page), expected);
  const monthly = await drawn(page, '#days-chart-months');
  // Stacked: the top of each class's bar is the sum of it and those under it.
  const stacked = (m, k) => counts[m].slice(0, k + 1).reduce((a, b) => a + b, 0);
  CLASSES.forEach((_, k) => assert.deepEqual(monthly.data[CLASSES.length - k], [0, 1, 2].map((m) => stacked(m, k)), CLASSES[k]));
  assert.deepEqual(problems, []);
  await page.close();
});

// sRGB to CIELAB, after the colour-vision deficiency simulations of
// Machado, Oliveira and Fernandes (2009) at full severity, which work on
// linear RGB.
const SIMULATIONS = {
  'normal vision': [[1, 0, 0], [0, 1, 0], [0, 0, 1]],
  protanopia: [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
  deuteranopia: [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.01182, 0.04294, 0.968881]],
  tritanopia: [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.3039]],
};
function labSeen(rgb, matrix) {
  const linear = rgb.map((c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4));
  const [r, g, b] = matrix.map((row) => Math.min(1, Math.max(0, row[0] * linear[0] + row[1] * linear[1] + row[2] * linear[2])));
  const f = (t) => (t > 216 / 24389 ? Math.cbrt(t) : ((24389 / 27) * t + 16) / 116);
  const x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return [116 * y - 16, 500 * (x - y), 200 * (y - z)];
}

test('the charts tell the five classes apart by colour and by name; the calculator keeps the window colours', async () => {
  const days = [...isoDays([2024, 1, 1], 100), '2024-02-30'];
  const { page, problems } = await openTable(csvOf(['date', ...READINGS], days.map((date) => ({ date }))));
  // The note, the legend and the monthly table as axe-core sees them.
  await page.evaluate(readFileSync(webRequire.resolve('axe-core/axe.min.js'), 'utf8'));
  const violations = await page.evaluate(async () =>
    (await window.axe.run(document.querySelector('#days-charts'))).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`),
  );
  assert.deepEqual(violations, []);
  const legend = await page.evaluate(() =>
    [...document.querySelectorAll('#days-chart-months .u-legend .u-series')].map((s) => [
      s.querySelector('.u-label').textContent,
      getComputedStyle(s.querySelector('.u-marker')).backgroundColor,
    ]),
  );
  assert.deepEqual(legend.map(([name]) => name).sort(), [...CLASSES].sort());
  const colour = Object.fromEntries(legend.map(([name, css]) => [name, css.match(/\d+/g).slice(0, 3).map(Number)]));
  assert.notDeepEqual(colour.Orange, colour.Red);
  // A difference of 20 in CIELAB is plain at a glance.
  for (const [vision, matrix] of Object.entries(SIMULATIONS)) {
    for (let i = 0; i < CLASSES.length; ++i) {
      for (let k = i + 1; k < CLASSES.length; ++k) {
        const [a, b] = [CLASSES[i], CLASSES[k]].map((name) => labSeen(colour[name], matrix));
        const difference = Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
        assert.ok(difference >= 20, `${CLASSES[i]} and ${CLASSES[k]} under ${vision}: ${difference.toFixed(1)}`);
      }
    }
  }
  // Each band named where the 0-105 scale leaves it room.
  assert.equal((await drawn(page, '#days-chart-rating')).bandNames, CLASSES.join(' '));

  // Orange in the calculator is the window's: the same pure red as Red.
  await page.click('#tab-calculator');
  const orange = READING_OF_CLASS[CLASSES.indexOf('Orange')];
  for (const [k, id] of ['#temperature', '#humidity', '#wind', '#days', '#rainfall'].entries()) await page.fill(id, orange[k]);
  await page.press('#rainfall', 'Enter');
  assert.equal(await page.textContent('#colour-code'), 'Orange');
  const window = veldra.dangerClasses().find((c) => c.name === 'Orange').colour;
  const shown = await page.evaluate(() => getComputedStyle(document.querySelector('#colour-code')).backgroundColor);
  assert.deepEqual(shown.match(/\d+/g).map(Number), [1, 3, 5].map((i) => parseInt(window.slice(i, i + 2), 16)));
  assert.deepEqual(problems, []);
  await page.close();
});

test('axis labels never overlap and stand where their dates are; month labels at every width', async () => {
  // [days from 1 January 2024, viewport width]
  const cases = [[30, 360], [30, 1920], [400, 360], [400, 1920], [3000, 360], [70, 360], [2, 360], [1, 360]];
  for (const [count, width] of cases) {
    const what = `${count} days at ${width} pixels`;
    const csv = csvOf(['date', ...READINGS], isoDays([2024, 1, 1], count).map((date) => ({ date })));
    const { page, problems } = await openTable(csv, width);
    const daily = await drawn(page, '#days-chart-rating');
    assert.ok(daily.ticks.length >= Math.min(count, 2), `${what}: ${daily.ticks.length} labels`);
    await assertLabelsReadable(page, '#days-chart-rating', daily, labelledValues(daily.ticks, false), what);
    const monthly = await drawn(page, '#days-chart-months');
    assert.equal(monthly !== null, count - 1 > 61, `${what}: the monthly chart`);
    if (monthly) {
      assert.ok(monthly.ticks.length >= 2, `${what}: ${monthly.ticks.length} month labels`);
      await assertLabelsReadable(page, '#days-chart-months', monthly, labelledValues(monthly.ticks, true), `${what}, monthly`);
    }
    assert.deepEqual(problems, [], what);
    await page.close();
  }
});

test('without dates the days are numbered 1, 2, 3 in the table order, in whole numbers', async () => {
  const cases = [
    ['no date column, 3 days', READINGS, 3],
    ['no date column, 45 days', READINGS, 45],
    ['a date column without a date that reads', ['date', ...READINGS], 5],
  ];
  for (const [what, columns, count] of cases) {
    const rows = Array.from({ length: count }, (_, i) => ({ date: i % 2 ? '' : 'n/a' }));
    const { page, problems } = await openTable(csvOf(columns, rows));
    const daily = await drawn(page, '#days-chart-rating');
    assert.deepEqual(daily.data[0], rows.map((_, i) => i + 1), what);
    for (const { label } of daily.ticks) assert.match(label, /^\d+$/, what);
    const numbers = daily.ticks.map(({ label }) => Number(label));
    assert.ok(numbers.length >= Math.min(count, 2) && numbers.every((n) => n >= 1 && n <= count), `${what}: ${numbers}`);
    await assertLabelsReadable(page, '#days-chart-rating', daily, numbers, what);
    assert.equal(await page.isVisible('#days-chart-note'), false, what);
    assert.equal(await page.isVisible('#days-chart-months'), false, what);
    assert.deepEqual(problems, [], what);
    await page.close();
  }
});
