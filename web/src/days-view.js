// The days view: a table of readings, one row a day, every row rated by the
// module as veldra-rate rates it; kept in the browser's storage, opened from
// and exported to CSV with veldra-rate's reading options, and charted.
//
// A table is kept as the module reads it: its header, its rows of cell
// texts (bytes that are not UTF-8 kept as lone surrogates, see shownText),
// and the decimal separator and missing-value markers its readings are
// rated with. Nothing is lost without a word: a table the storage cannot
// hold stays on the page with a message, and New table, removing a day and
// opening another table can be undone.
import { dateOrderOf, findDateColumn, localToday, nextDay, parseDate } from './day-dates.js';
import { drawCharts } from './days-chart.js';
import { askToPersist, CHUNK_ROWS, openDaysStore, StaleTableError } from './days-store.js';
import { startRatingWorker } from './rating-client.js';
import { startReadingOptions } from './reading-options.js';
import { shownText } from './veldra-api.js';

const PAGE_ROWS = 50;
const SAVE_DELAY_MS = 300;
const DELIMITER_NAMES = { ',': 'commas', ';': 'semicolons', '\t': 'tabs' };

export async function startDaysView(veldra, root, startTexts) {
  const body = root.querySelector('#days-body');
  const head = root.querySelector('#days-head');
  const alert = root.querySelector('#days-alert');
  const noticeText = root.querySelector('#days-notice-text');
  const noticeAction = root.querySelector('#days-notice-action');
  const noticeClose = root.querySelector('#days-notice-close');
  const pageLabel = root.querySelector('#days-page');
  const previousPage = root.querySelector('#days-previous');
  const nextPage = root.querySelector('#days-next');
  const charts = root.querySelector('#days-charts');
  // Every result column the module rates, under its own name, in its order.
  const resultColumns = veldra.resultColumns();
  const classes = veldra.dangerClasses();
  // A class column of the danger classes shows each class's colour.
  const colourOf = new Map(classes.map((c) => [c.name, c.colour]));
  const dangerNames = classes.map((c) => c.name).join('\n');
  const painted = resultColumns.map((column) => column.kind === 'class' && column.classes.join('\n') === dangerNames);

  const emptyTable = (options) => ({
    name: '',
    header: ['date', ...veldra.readingColumnNames()],
    rows: [],
    options: { decimalSeparator: options.decimalSeparator, missing: options.missing },
  });

  let table;
  let ratings = [];
  let page = 0;
  // The reading (0 to 4) each column holds, where the rater takes it from.
  let readingAt = [];

  const say = (message) => {
    alert.textContent = message;
    alert.hidden = message === '';
  };
  // One notice at a time, with at most one action (Undo, Open with ...).
  let noticeDo = null;
  const notice = (text, actionLabel = '', action = null) => {
    noticeText.textContent = text;
    noticeDo = action;
    noticeAction.textContent = actionLabel;
    noticeAction.hidden = action === null;
    noticeClose.hidden = text === '';
  };
  noticeAction.addEventListener('click', () => {
    const action = noticeDo;
    notice('');
    action?.();
  });
  noticeClose.addEventListener('click', () => notice(''));

  // ---- Rating ----
  const ratingOptions = (of = table) => ({
    decimalSeparator: of.options.decimalSeparator ?? '.',
    missing: of.options.missing ?? [],
  });
  const rateRows = (rows) => veldra.rateRows(veldra.tableCsv(table.header, rows), 'the table', ratingOptions()).rows;
  const findReadings = () => {
    const seen = new Set();
    readingAt = table.header.map((name) => {
      const reading = veldra.readingNamed(name);
      if (reading === null || seen.has(reading)) return null;
      seen.add(reading);
      return reading;
    });
  };
  const rateAll = () => {
    findReadings();
    ratings = table.rows.length === 0 ? [] : rateRows(table.rows);
  };

  // ---- Keeping the table ----
  let store = null;
  let storeFailure = null;
  try {
    store = await openDaysStore();
  } catch (error) {
    storeFailure = error;
  }
  // What the next save writes: every chunk, or the chunks changed.
  let saveAll = false;
  const changedChunks = new Set();
  let saveTimer = null;
  let saving = Promise.resolve();
  let kept = true;

  const cannotKeep = (error) => {
    kept = false;
    saveAll = true;
    const why = error?.name === 'QuotaExceededError' ? "the browser's storage for this page is full" : "the browser's storage cannot be used";
    say(
      `This table (${table.rows.length} days) could not be kept: ${why}. ` +
        'It stays open on this page until you close it; Export CSV saves it as a file.',
    );
  };
  const save = async () => {
    const chunks = saveAll ? null : [...changedChunks];
    saveAll = false;
    changedChunks.clear();
    if (store === null) {
      cannotKeep(storeFailure);
      return;
    }
    try {
      await store.save(table, chunks);
      if (!kept) say('');
      kept = true;
      askToPersist();
    } catch (error) {
      if (error instanceof StaleTableError) {
        await showKept('Another tab changed this table, so the change just made here was not kept: this tab now shows that table.');
      } else {
        cannotKeep(error);
      }
    }
  };
  let dirty = false;
  const flush = () => {
    clearTimeout(saveTimer);
    if (dirty) {
      dirty = false;
      saving = saving.then(save);
    }
    return saving;
  };
  // Saves soon, once typing pauses: `rows` are the rows changed in place,
  // or null when rows were added, removed or the table replaced.
  const keep = (rows = null) => {
    if (rows === null) saveAll = true;
    else for (const r of rows) changedChunks.add(Math.floor(r / CHUNK_ROWS));
    dirty = true;
    clearTimeout(saveTimer);
    saveTimer = setTimeout(flush, SAVE_DELAY_MS);
  };
  // Rows from `r` on moved up or down: their chunks and the ones after.
  const keepFrom = (r) => {
    const rows = [];
    for (let k = Math.floor(r / CHUNK_ROWS); k <= Math.floor(table.rows.length / CHUNK_ROWS); ++k) rows.push(k * CHUNK_ROWS);
    keep(rows);
  };

  // ---- Showing the table ----
  // Rows longer than the header get headings of their own for their extra
  // cells, and shorter ones empty cells, so that every result stands under
  // its heading.
  let width = 0;
  const renderHead = () => {
    width = table.rows.reduce((widest, row) => Math.max(widest, row.length), table.header.length);
    const row = document.createElement('tr');
    const summaryHeading = document.createElement('th');
    summaryHeading.scope = 'col';
    summaryHeading.className = 'day-summary';
    summaryHeading.textContent = 'Day';
    row.append(summaryHeading);
    for (let c = 0; c < width; ++c) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = c < table.header.length ? shownText(table.header[c]) : `(column ${c + 1})`;
      row.append(th);
    }
    for (const column of resultColumns) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = column.name;
      th.title = column.title;
      row.append(th);
    }
    const removeColumn = document.createElement('th');
    removeColumn.scope = 'col';
    removeColumn.innerHTML = '<span class="visually-hidden">Remove</span>';
    row.append(removeColumn);
    head.replaceChildren(row);
  };
  const fillResults = (tr, rating) => {
    const cells = tr.querySelectorAll('td.result');
    resultColumns.forEach((column, i) => {
      const text = rating?.results[column.name] ?? '';
      cells[i].textContent = text;
      if (painted[i]) {
        const colour = colourOf.get(text);
        cells[i].classList.toggle('swatch', colour !== undefined);
        cells[i].style.setProperty('--swatch', colour ?? '');
      }
    });
    // On a phone the day's summary: its date, rating and class at a glance.
    const summary = tr.querySelector('.day-toggle');
    if (summary) {
      const r = Number(tr.dataset.row);
      const dateColumn = findDateColumn(table.header);
      const day = (dateColumn >= 0 ? shownText(table.rows[r][dateColumn] ?? '') : '') || `Day ${r + 1}`;
      const rated = rating?.results.rating ?? '';
      const dangerClass = rating?.results.danger_class ?? '';
      summary.querySelector('.day-name').textContent = day;
      summary.querySelector('.day-rating').textContent = rated === '' ? 'not rated' : `${rated} ${dangerClass}`.trim();
      const colour = colourOf.get(dangerClass);
      summary.classList.toggle('swatch', colour !== undefined);
      summary.style.setProperty('--swatch', colour ?? '');
    }
    // A reading rated other than as typed is shown beside what was typed.
    for (const shownAs of tr.querySelectorAll('.shown-as')) {
      const substitute = rating?.shown?.[shownAs.dataset.reading];
      shownAs.hidden = substitute === undefined;
      shownAs.lastChild.textContent = substitute ?? '';
    }
  };
  // A page's rows are copies of one row made for the table: quicker than
  // making each cell, and the page is made in one task.
  const parsed = (html) => {
    const template = document.createElement('template');
    template.innerHTML = html;
    return template.content.firstChild;
  };
  const shownAsSpan = parsed(
    '<span class="shown-as" hidden><span aria-hidden="true">→ </span><span class="visually-hidden">rated as </span><span></span></span>',
  );
  // A cell's box: a cell with a line break gets one that shows it (and keeps it).
  const field = (c, multiline) => {
    const input = document.createElement(multiline ? 'textarea' : 'input');
    input.dataset.column = String(c);
    input.autocomplete = 'off';
    if (readingAt[c] !== null && readingAt[c] !== undefined) input.inputMode = 'decimal';
    return input;
  };
  const modelRow = () => {
    const tr = document.createElement('tr');
    tr.append(parsed(
      '<td class="day-summary"><button type="button" class="day-toggle" aria-expanded="false"><span class="day-name"></span> <span class="day-rating"></span></button></td>',
    ));
    for (let c = 0; c < width; ++c) {
      const td = document.createElement('td');
      td.dataset.heading = shownText(table.header[c] ?? `(column ${c + 1})`);
      td.append(field(c, false));
      const reading = readingAt[c];
      if (reading !== null && reading !== undefined) {
        const shownAs = shownAsSpan.cloneNode(true);
        shownAs.dataset.reading = String(reading);
        td.append(shownAs);
      }
      tr.append(td);
    }
    for (const column of resultColumns) {
      const td = document.createElement('td');
      td.className = `result ${column.kind}`;
      td.dataset.heading = column.name;
      tr.append(td);
    }
    tr.append(parsed('<td class="remove-cell"><button type="button" class="remove">×</button></td>'));
    return tr;
  };
  const renderPage = () => {
    const pages = Math.max(1, Math.ceil(table.rows.length / PAGE_ROWS));
    page = Math.min(page, pages - 1);
    const first = page * PAGE_ROWS;
    const rows = [];
    const dateColumn = findDateColumn(table.header);
    const order = dateOrder();
    const model = modelRow();
    for (let r = first; r < Math.min(first + PAGE_ROWS, table.rows.length); ++r) {
      const tr = model.cloneNode(true);
      tr.dataset.row = String(r);
      const cells = tr.children;
      for (let c = 0; c < width; ++c) {
        const td = cells[c + 1];
        const cell = table.rows[r][c];
        // Cells past the end of a short row stay empty, without a heading.
        if (cell === undefined) {
          td.replaceChildren();
          delete td.dataset.heading;
          continue;
        }
        let input = td.firstChild;
        if (/[\n\r]/.test(cell)) {
          input = field(c, true);
          td.firstChild.replaceWith(input);
        }
        input.value = shownText(cell);
        input.setAttribute('aria-label', `${shownText(table.header[c] ?? `column ${c + 1}`)}, day ${r + 1}`);
        if (c === dateColumn) markDate(input, order);
      }
      tr.lastChild.firstChild.setAttribute('aria-label', `Remove day ${r + 1}`);
      fillResults(tr, ratings[r]);
      rows.push(tr);
    }
    body.replaceChildren(...rows);
    pageLabel.textContent = `${table.rows.length === 0 ? 0 : first + 1}–${Math.min(first + PAGE_ROWS, table.rows.length)} / ${table.rows.length}`;
    previousPage.disabled = page === 0;
    nextPage.disabled = page >= pages - 1;
  };
  // How the date column's slash dates read: settled by its values, or by
  // the user's choice where they fit both ways.
  const dateOrderChoice = root.querySelector('#days-date-order');
  const dateOrderSelect = dateOrderChoice.querySelector('select');
  // Read again once the table, its length or a date in it changes.
  let readOrder = { table: null };
  const dateOrder = () => {
    if (readOrder.table !== table || readOrder.rows !== table.rows.length) {
      const column = findDateColumn(table.header);
      readOrder = { table, rows: table.rows.length, order: column < 0 ? 'iso' : dateOrderOf(table.rows.map((row) => row[column] ?? '')) };
    }
    const order = readOrder.order;
    dateOrderChoice.hidden = order !== 'ambiguous';
    if (order !== 'ambiguous') return order;
    dateOrderSelect.value = table.options.dateOrder ?? 'day-first';
    return dateOrderSelect.value;
  };
  dateOrderSelect.addEventListener('change', () => {
    table.options.dateOrder = dateOrderSelect.value;
    keep([]);
    renderPage();
    renderCharts();
  });
  // A date that is no day of the calendar (2024-02-30) is marked on its row.
  const markDate = (input, order) => {
    const bad = input.value.trim() !== '' && parseDate(input.value.trim(), order) === null;
    input.toggleAttribute('aria-invalid', bad);
    input.title = bad ? 'Not a day of the calendar: this day is left out of the charts' : '';
  };
  const renderCharts = () => drawCharts(charts, table, ratings, classes, { dateOrder: dateOrder() });
  // The charts first: they read the width of the page, which is quick
  // before the table is laid out anew.
  const renderAll = () => {
    const charted = renderCharts();
    renderHead();
    renderPage();
    return charted;
  };
  // A whole table in place of the one shown.
  const show = (next, nextRatings = null) => {
    table = next;
    if (nextRatings === null) rateAll();
    else {
      findReadings();
      ratings = nextRatings;
    }
    page = 0;
    return renderAll();
  };
  const showKept = async (message) => {
    const loaded = (store ? await store.load() : null) ?? emptyTable(readingOptions.get());
    await show(loaded, await rateKept(loaded));
    notice(message);
  };

  // ---- Undo ----
  const offerUndo = (text, undo) => notice(text, 'Undo', undo);
  const replaceTable = (next, nextRatings, text) => {
    const before = { table, ratings };
    const charted = show(next, nextRatings);
    keep();
    if (before.table.rows.length > 0) {
      offerUndo(text, () => {
        show(before.table, before.ratings);
        keep();
        notice('The table is back as it was.');
      });
    } else {
      notice('');
    }
    return charted;
  };

  // ---- Reading options ----
  const readingOptions = startReadingOptions(root, (options) => {
    // The open table is rated again with the new decimal separator and
    // markers; the separator between cells counts when a table is opened.
    table.options = { decimalSeparator: options.decimalSeparator, missing: options.missing };
    rateAll();
    renderPage();
    renderCharts();
    keep([]);
  });

  // ---- Editing ----
  let chartTimer = null;
  // One row edited: only that row is rated again.
  body.addEventListener('input', (event) => {
    const input = event.target;
    const tr = input.closest('tr');
    const r = Number(tr.dataset.row);
    const column = Number(input.dataset.column);
    table.rows[r][column] = input.value;
    if (column === findDateColumn(table.header)) {
      readOrder.table = null;
      markDate(input, dateOrder());
    }
    ratings[r] = rateRows([table.rows[r]])[0];
    fillResults(tr, ratings[r]);
    keep([r]);
    // The charts follow once typing pauses, not on every key.
    clearTimeout(chartTimer);
    chartTimer = setTimeout(renderCharts, 200);
  });
  body.addEventListener('click', (event) => {
    const toggle = event.target.closest('.day-toggle');
    if (toggle) {
      const open = toggle.getAttribute('aria-expanded') !== 'true';
      toggle.setAttribute('aria-expanded', String(open));
      toggle.closest('tr').classList.toggle('open', open);
      return;
    }
    if (!event.target.classList.contains('remove')) return;
    const r = Number(event.target.closest('tr').dataset.row);
    const [row] = table.rows.splice(r, 1);
    const [rating] = ratings.splice(r, 1);
    keepFrom(r);
    renderPage();
    renderCharts();
    offerUndo(`Day ${r + 1} removed.`, () => {
      table.rows.splice(r, 0, row);
      ratings.splice(r, 0, rating);
      page = Math.floor(r / PAGE_ROWS);
      keepFrom(r);
      renderPage();
      renderCharts();
      body.querySelector(`tr[data-row="${r}"] input`)?.focus();
    });
    // The focus stays in the table: on the next day's Remove, or the one before.
    const next = body.querySelector(`tr[data-row="${r}"] .remove`) ?? body.querySelector(`tr[data-row="${r - 1}"] .remove`);
    (next ?? noticeAction).focus();
  });
  root.querySelector('#days-add').addEventListener('click', () => {
    const last = table.rows[table.rows.length - 1];
    const dateColumn = findDateColumn(table.header);
    // The day after the last, written as it is; today's local date to start.
    const date = last ? (nextDay(last[dateColumn] ?? '', dateOrder()) ?? '') : localToday();
    const row = table.header.map((name, c) => {
      const reading = readingAt[c];
      if (reading !== null && reading !== undefined) return last ? last[c] : startTexts[reading];
      return c === dateColumn ? date : '';
    });
    table.rows.push(row);
    ratings.push(rateRows([row])[0]);
    page = Math.floor((table.rows.length - 1) / PAGE_ROWS);
    keep([table.rows.length - 1]);
    renderPage();
    renderCharts();
    body.querySelector('tr:last-child input')?.focus();
  });
  previousPage.addEventListener('click', () => {
    page -= 1;
    renderPage();
  });
  nextPage.addEventListener('click', () => {
    page += 1;
    renderPage();
  });

  // ---- Opening, exporting, a new table ----
  // A table opened from a file replaces the one on the page only when the
  // module reads it with the reading options; otherwise its message is
  // shown, with the options that read it when its header suggests them.
  // A file is read and rated in the rating worker; a file that takes more
  // than a moment shows that it is being read.
  const ratingWorker = startRatingWorker();
  // A file's bytes or a table { header, rows } rated in the worker, or here
  // where it cannot be: the view says which.
  const rateOffPage = async (input, name, options, share) => {
    try {
      if (ratingWorker) {
        const rated = await ratingWorker.rateRows(input, name, options, share);
        root.dataset.ratedBy = 'worker';
        return rated;
      }
    } catch {
      // Rated here instead.
    }
    root.dataset.ratedBy = 'page';
    return veldra.rateRows(input.header ? veldra.tableCsv(input.header, input.rows) : input, name, options);
  };
  // A kept table is rated there too: a large one never holds up the page
  // that shows it.
  const rateKept = async (kept) => {
    kept.options ??= {};
    const { header, rows } = kept;
    return rows.length === 0 ? [] : (await rateOffPage({ header, rows }, 'the table', ratingOptions(kept))).rows;
  };
  const progress = root.querySelector('#days-progress');
  const bar = progress.querySelector('progress');
  const rateFile = async (file, bytes, options) => {
    const name = `'${file.name}'`;
    bar.removeAttribute('value');
    const shown = setTimeout(() => {
      progress.querySelector('span').textContent = `Reading ${name}…`;
      progress.hidden = false;
    }, 200);
    try {
      // Rated; then the share of the rows handed over.
      return await rateOffPage(bytes, name, options, (share) => {
        if (share === 0) performance.mark('days-rated');
        bar.value = share;
      });
    } finally {
      clearTimeout(shown);
      progress.hidden = true;
    }
  };
  const open = async (file, bytes, options) => {
    const rated = await rateFile(file, bytes, options);
    performance.mark('days-received');
    if (rated.error) {
      say(rated.error);
      const suggested = rated.suggested;
      if (suggested) {
        const decimal = suggested.decimalSeparator === ',' ? 'decimal commas' : 'decimal points';
        notice(`'${file.name}' seems to have ${DELIMITER_NAMES[suggested.delimiter]} between cells and ${decimal}.`, 'Open it that way', () => {
          readingOptions.set(suggested);
          open(file, bytes, readingOptions.get());
        });
      } else {
        notice('');
      }
      return;
    }
    say('');
    if (rated.rows.length === 0) {
      notice(`'${file.name}' has a header but no days: the table is unchanged.`);
      return;
    }
    const next = {
      name: file.name,
      header: rated.header,
      rows: rated.rows.map((row) => row.cells),
      options: { decimalSeparator: options.decimalSeparator, missing: options.missing },
    };
    const charted = replaceTable(next, rated.rows, `Opened '${file.name}' (${rated.rows.length} days) in place of the table before.`);
    if (rated.likelyMarkers.length > 0) {
      // Nothing is refused for a likely marker: the user is told of the option.
      const notes = rated.likelyMarkers.map((m) => `${m.text}; if it marks a missing reading, add ${m.value} to Missing values`);
      noticeText.textContent = [noticeText.textContent, ...notes].filter((t) => t !== '').join(' ') + '.';
      noticeClose.hidden = false;
      readingOptions.reveal();
    }
    await charted;
    root.dispatchEvent(new CustomEvent('days-shown', { bubbles: true }));
  };
  root.querySelector('#days-open').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) {
      const bytes = await file.arrayBuffer();
      performance.mark('days-read');
      await open(file, bytes, readingOptions.get());
    }
    // How many files were opened or refused, for whoever waits on one.
    root.dataset.opened = String(Number(root.dataset.opened) + 1);
  });
  root.querySelector('#days-export').addEventListener('click', () => {
    const rated = veldra.rateTable(veldra.tableCsv(table.header, table.rows), 'csv', 'the table', ratingOptions());
    if (rated.status === 2) {
      say(rated.message);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([rated.output], { type: 'text/csv' }));
    link.download = table.name ? `${table.name.replace(/\.[^.]*$/, '')}-rated.csv` : 'rated.csv';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });
  root.querySelector('#days-new').addEventListener('click', () => {
    say('');
    replaceTable(emptyTable(readingOptions.get()), [], `New table started; the table before (${table.rows.length} days) is gone.`);
  });

  // The charts are drawn to the window's width: again when it changes (a
  // phone turned, a window resized).
  let resizeTimer = null;
  window.addEventListener('resize', () => {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(renderCharts, 150);
  });

  // Saved at once when the page is left; a table that could not be kept is
  // not left without the browser asking.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('beforeunload', (event) => {
    flush();
    if (!kept && table.rows.length > 0) event.preventDefault();
  });
  store?.onChangedElsewhere(async () => {
    // A change made here and not yet kept meets the other tab's in save().
    if (dirty) await flush();
    else await showKept('Another tab changed this table: this tab now shows that table.');
  });

  let loaded = null;
  try {
    loaded = store ? await store.load() : null;
  } catch {
    // A table that cannot be read back is left behind.
  }
  loaded ??= emptyTable(readingOptions.get());
  await show(loaded, await rateKept(loaded));
  root.dataset.opened = '0';
  root.dataset.ready = 'true';
}
