// The web page's budgets, measured on the built site in Debian's Chromium:
//   transfer   every file of the site gzipped (the first visit fetches them
//              all: the page, then the service worker's precache) <= 150 KB
//   ready      the module ready to rate after the page's load event <= 100 ms
//   10k rows   a 10,000-row CSV opened, rated, shown and charted <= 1 s
//   100k open  the longest task on the page's thread while a 100,000-row
//              CSV is opened, rated, shown, charted and kept <= 100 ms
//   100k typing  the longest such task while readings are typed into that
//              table, its saves and chart redraws included <= 100 ms
//   50 MB      a 50 MB CSV (a long note a row) opened, rated, shown and
//              charted <= 5 s, with the progress shown while it takes;
//              where the time goes is printed beside it
// Prints the figures; exits 1 when one is over its budget. The site is
// VELDRA_WEB_SITE (tests/web/paths.mjs), build/web by default.
import { readFileSync, readdirSync, statSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../web/build/serve.mjs';
import { launchBrowser } from '../tests/web/browser.mjs';
import { SITE } from '../tests/web/paths.mjs';

// VELDRA_BUDGET_RUNS=1 for a quick look.
const RUNS = Number(process.env.VELDRA_BUDGET_RUNS ?? 5);
const LARGE_RUNS = Math.min(RUNS, 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function siteFiles(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? siteFiles(path) : [path];
  });
}

const transfer = siteFiles(SITE).reduce((sum, file) => sum + gzipSync(readFileSync(file), { level: 9 }).length, 0);

// A table of `count` days from 2000-01-01 with every reading, and a note
// of `noteLength` characters a day when asked for.
const scratch = mkdtempSync(join(tmpdir(), 'veldra-budgets-'));
function writeDays(name, count, noteLength = 0) {
  const words = ['north', 'ridge', 'gusty', 'dry', 'grass', 'cured', 'smoke', 'seen', 'east', 'of', 'the', 'creek'];
  const parts = [];
  let chunk = [noteLength > 0 ? 'date,temperature,humidity,wind,days_since_rain,rainfall,note' : 'date,temperature,humidity,wind,days_since_rain,rainfall'];
  const start = Date.UTC(2000, 0, 1);
  for (let i = 0; i < count; ++i) {
    const date = new Date(start + i * 86400000).toISOString().slice(0, 10);
    let line = `${date},${(i * 7) % 71},${(i * 13) % 101},${(i * 3) % 120},${1 + (i % 20)},${(i % 9) * 2.5}`;
    if (noteLength > 0) {
      let note = `Day ${i}:`;
      for (let w = i; note.length < noteLength; w += 7) note += ` ${words[w % words.length]}`;
      line += `,${note.slice(0, noteLength)}`;
    }
    chunk.push(line);
    if (chunk.length === 10000) {
      parts.push(chunk.join('\n') + '\n');
      chunk = [];
    }
  }
  parts.push(chunk.length > 0 ? chunk.join('\n') + '\n' : '');
  const file = join(scratch, name);
  writeFileSync(file, parts.join(''));
  return file;
}

// Marks, in the page, when the next file is chosen and when the view has
// shown it (the frame after its 'days-shown'), and whether the progress
// showed in between.
async function watchOpening(page) {
  await page.evaluate(() => {
    window.openStartedAt = 0;
    window.addEventListener('change', () => (window.openStartedAt = performance.now()), { capture: true });
    const progress = document.querySelector('#days-progress');
    new MutationObserver(() => {
      if (!progress.hidden) window.progressShownAt ??= performance.now();
    }).observe(progress, { attributes: true });
    document.addEventListener('days-shown', () =>
      requestAnimationFrame(() =>
        setTimeout(() => {
          window.openShownAt = performance.now();
          document.body.dataset.shown = 'true';
        }, 0),
      ),
    );
  });
}

// The longest task on the page's thread from now on (the browser reports
// those of 50 ms or more), read by longestTask().
async function watchTasks(page) {
  await page.evaluate(() => {
    window.longestTask = 0;
    window.longTasks = [];
    window.taskObserver?.disconnect();
    window.taskObserver = new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.longestTask = Math.max(window.longestTask, entry.duration);
        window.longTasks.push(Math.round(entry.duration));
      }
    });
    window.taskObserver.observe({ type: 'longtask' });
  });
}
const longestTask = (page) => page.evaluate(() => window.longestTask);
const longTasks = (page) => page.evaluate(() => window.longTasks);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = await serve(SITE, 0);
const address = `http://127.0.0.1:${server.address().port}/`;

async function daysPage(browser, width = 360) {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width, height: 800 });
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="true"]');
  await page.click('#tab-days');
  await page.waitForSelector('#view-days[data-ready="true"]');
  return page;
}

async function openAndWait(page, file, rows, timeout = 60000) {
  await page.setInputFiles('#days-open', file);
  await page.waitForSelector('body[data-shown="true"]', { state: 'attached', timeout });
  const shown = await page.evaluate(() => ({
    took: window.openShownAt - window.openStartedAt,
    progressAfter: window.progressShownAt === undefined ? null : window.progressShownAt - window.openStartedAt,
    rows: document.querySelector('#days-page').textContent,
    bars: !document.querySelector('#days-chart-months').hidden,
    // Where the time went, as the view marks it (performance.mark).
    marks: performance
      .getEntriesByType('mark')
      .filter((m) => m.name.startsWith('days-'))
      .map((m) => [m.name, m.startTime - window.openStartedAt]),
  }));
  if (!shown.rows.endsWith(`/ ${rows}`) || !shown.bars) throw new Error(`not shown: ${JSON.stringify(shown)}`);
  return shown;
}

const ready = [];
const tenThousand = [];
const openTasks = [];
const typingTasks = [];
const openTaskLists = [];
const typingTaskLists = [];
const large = [];
try {
  const table = writeDays('days-10000.csv', 10000);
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
      await watchOpening(page);
      tenThousand.push((await openAndWait(page, table, 10000)).took);
    } finally {
      await browser.close();
    }
  }

  // A desktop's screen, where every cell of a page of rows is laid out.
  const hundredThousand = writeDays('days-100000.csv', 100000);
  for (let run = 0; run < LARGE_RUNS; ++run) {
    const browser = await launchBrowser();
    try {
      const page = await daysPage(browser, 1280);
      await watchOpening(page);
      await watchTasks(page);
      await openAndWait(page, hundredThousand, 100000);
      // Until the table is kept and nothing is left to do.
      await pause(3000);
      openTasks.push(await longestTask(page));
      openTaskLists.push(await longTasks(page));

      await watchTasks(page);
      // Readings typed at a brisk pace into three days, with pauses long
      // enough for each save and chart redraw.
      for (const [row, column, text] of [
        [0, 1, '25.5'],
        [1, 2, '40'],
        [2, 3, '33'],
      ]) {
        const cell = `#days-body tr[data-row="${row}"] input[data-column="${column}"]`;
        await page.click(cell);
        await page.keyboard.press('End');
        await page.keyboard.press('Backspace', { delay: 120 });
        await page.keyboard.type(text, { delay: 120 });
        await pause(1000);
      }
      typingTasks.push(await longestTask(page));
      typingTaskLists.push(await longTasks(page));
    } finally {
      await browser.close();
    }
  }

  // 113,000 days with a note of 420 characters: 50.5 MB.
  const fifty = writeDays('days-50mb.csv', 113000, 420);
  const fiftySize = statSync(fifty).size;
  for (let run = 0; run < LARGE_RUNS; ++run) {
    const browser = await launchBrowser();
    try {
      const page = await daysPage(browser);
      await watchOpening(page);
      await watchTasks(page);
      const shown = await openAndWait(page, fifty, 113000, 120000);
      shown.longest = await longestTask(page);
      shown.size = fiftySize;
      large.push(shown);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}

const fiftyMedian = [...large].sort((a, b) => a.took - b.took)[Math.floor(large.length / 2)];
const progressShown = large.every((l) => l.progressAfter !== null);
const figures = [
  ['transfer of the first load, gzipped', transfer / 1024, 150, 'KB'],
  [`module ready after the load event (median of ${RUNS})`, Math.max(0, median(ready)), 100, 'ms'],
  [`10,000-row CSV rated, shown and charted (median of ${RUNS})`, median(tenThousand), 1000, 'ms'],
  [`longest task opening a 100,000-row CSV (median of ${LARGE_RUNS})`, median(openTasks), 100, 'ms'],
  [`longest task typing into it (median of ${LARGE_RUNS})`, median(typingTasks), 100, 'ms'],
  [`${(fiftyMedian.size / 1e6).toFixed(1)} MB CSV rated, shown and charted (median of ${LARGE_RUNS})`, fiftyMedian.took, 5000, 'ms'],
];
let over = !progressShown;
for (const [what, value, budget, unit] of figures) {
  const ok = value <= budget;
  over ||= !ok;
  console.log(`${ok ? 'ok  ' : 'OVER'} ${what}: ${value.toFixed(1)} ${unit} (budget ${budget} ${unit})`);
}
console.log(`${progressShown ? 'ok  ' : 'OVER'} progress shown while the 50 MB CSV is read: after ${large.map((l) => (l.progressAfter === null ? 'never' : `${l.progressAfter.toFixed(0)} ms`)).join(', ')}`);
console.log(`     ready after load, each run (ms): ${ready.map((v) => v.toFixed(1)).join(' ')}`);
console.log(`     10,000 rows, each run (ms): ${tenThousand.map((v) => v.toFixed(0)).join(' ')}`);
console.log('     longest tasks are those the browser reports (50 ms or more; 0 for none)');
console.log(`     tasks of 50 ms or more opening 100,000 rows, each run (ms): ${openTaskLists.map((l) => l.join(' ') || '-').join(', ')}`);
console.log(`     tasks of 50 ms or more typing, each run (ms): ${typingTaskLists.map((l) => l.join(' ') || '-').join(', ')}`);
console.log(`     50 MB, each run (ms): ${large.map((l) => l.took.toFixed(0)).join(' ')}; longest task (ms): ${large.map((l) => l.longest.toFixed(0)).join(' ')}`);
console.log('     50 MB, where the time goes (ms from the file chosen, median run):');
let before = 0;
for (const [name, at] of fiftyMedian.marks) {
  console.log(`       ${name.padEnd(24)} at ${at.toFixed(0).padStart(5)}  (+${(at - before).toFixed(0)})`);
  before = at;
}
console.log(`       shown and charted        at ${fiftyMedian.took.toFixed(0).padStart(5)}  (+${(fiftyMedian.took - before).toFixed(0)})`);
process.exit(over ? 1 : 0);
