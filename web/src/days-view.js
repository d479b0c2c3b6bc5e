// The days view: a table of readings, one row a day, every row rated by the
// module as veldra-rate rates it; kept in the browser's own storage, opened
// from and exported to CSV, and charted.
import { drawCharts } from './days-chart.js';

const STORAGE_KEY = 'veldra-days';
const PAGE_ROWS = 100;
const ISO_DATE = /^\d{4}-\d{2}-\d{2}$/;

// A table kept by an earlier visit is used only when every cell is text.
function isTextTable(kept) {
  const texts = (row) => Array.isArray(row) && row.every((cell) => typeof cell === 'string');
  return kept !== null && typeof kept === 'object' && texts(kept.header) && Array.isArray(kept.rows) && kept.rows.every(texts);
}

function nextDate(previous) {
  const day = ISO_DATE.test(previous) ? new Date(`${previous}T00:00:00Z`) : new Date();
  if (ISO_DATE.test(previous)) day.setUTCDate(day.getUTCDate() + 1);
  return day.toISOString().slice(0, 10);
}

export function startDaysView(veldra, root, startTexts) {
  const body = root.querySelector('#days-body');
  const head = root.querySelector('#days-head');
  const alert = root.querySelector('#days-alert');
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

  let table = { header: ['date', ...veldra.readingColumnNames()], rows: [] };
  let ratings = [];
  let page = 0;

  const say = (message) => {
    alert.textContent = message;
    alert.hidden = message === '';
  };
  const save = () => {
    try {
      localStorage.setItem(STORAGE_KEY, JSON.stringify(table));
    } catch {
      say('');
    }
  };
  const rateAll = () => {
    const rated = veldra.rateRows(veldra.tableCsv(table.header, table.rows));
    ratings = rated.rows;
  };

  const renderHead = () => {
    const row = document.createElement('tr');
    for (const name of table.header) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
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
  };
  const renderPage = () => {
    const pages = Math.max(1, Math.ceil(table.rows.length / PAGE_ROWS));
    page = Math.min(page, pages - 1);
    const first = page * PAGE_ROWS;
    const rows = [];
    for (let r = first; r < Math.min(first + PAGE_ROWS, table.rows.length); ++r) {
      const tr = document.createElement('tr');
      tr.dataset.row = String(r);
      table.rows[r].forEach((cell, c) => {
        const td = document.createElement('td');
        const input = document.createElement('input');
        input.value = cell;
        input.dataset.column = String(c);
        input.setAttribute('aria-label', `${table.header[c] ?? `column ${c + 1}`}, day ${r + 1}`);
        input.autocomplete = 'off';
        if (c > 0 || table.header[0] !== 'date') input.inputMode = 'decimal';
        td.append(input);
        tr.append(td);
      });
      for (const column of resultColumns) {
        const td = document.createElement('td');
        td.className = `result ${column.kind}`;
        tr.append(td);
      }
      const remove = document.createElement('td');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'remove';
      button.textContent = '×';
      button.setAttribute('aria-label', `Remove day ${r + 1}`);
      remove.append(button);
      tr.append(remove);
      fillResults(tr, ratings[r]);
      rows.push(tr);
    }
    body.replaceChildren(...rows);
    pageLabel.textContent = `${table.rows.length === 0 ? 0 : first + 1}–${Math.min(first + PAGE_ROWS, table.rows.length)} / ${table.rows.length}`;
    previousPage.disabled = page === 0;
    nextPage.disabled = page >= pages - 1;
  };
  const renderCharts = () => drawCharts(charts, table, ratings, classes);
  const renderAll = () => {
    renderHead();
    renderPage();
    renderCharts();
  };

  // One row edited: only that row is rated again.
  body.addEventListener('input', (event) => {
    const input = event.target;
    const tr = input.closest('tr');
    const r = Number(tr.dataset.row);
    table.rows[r][Number(input.dataset.column)] = input.value;
    const rated = veldra.rateRows(veldra.tableCsv(table.header, [table.rows[r]]));
    ratings[r] = rated.rows[0];
    fillResults(tr, ratings[r]);
    save();
    renderCharts();
  });
  body.addEventListener('click', (event) => {
    if (!event.target.classList.contains('remove')) return;
    const r = Number(event.target.closest('tr').dataset.row);
    table.rows.splice(r, 1);
    ratings.splice(r, 1);
    save();
    renderPage();
    renderCharts();
  });
  root.querySelector('#days-add').addEventListener('click', () => {
    const last = table.rows[table.rows.length - 1];
    const row = table.header.map((name, c) => {
      const reading = veldra.readingNamed(name);
      if (reading !== null) return last ? last[c] : startTexts[reading];
      return c === 0 && name === 'date' ? nextDate(last ? last[0] : '') : '';
    });
    table.rows.push(row);
    ratings.push(veldra.rateRows(veldra.tableCsv(table.header, [row])).rows[0]);
    page = Math.floor((table.rows.length - 1) / PAGE_ROWS);
    save();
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

  // A table opened from a file replaces the one on the page only when the
  // module reads it; otherwise its message is shown and the table stays.
  root.querySelector('#days-open').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    const rated = veldra.rateRows(await file.arrayBuffer(), `'${file.name}'`);
    if (rated.error) {
      say(rated.error);
      return;
    }
    say('');
    table = { header: rated.header, rows: rated.rows.map((row) => row.cells) };
    ratings = rated.rows;
    page = 0;
    save();
    renderAll();
    root.dispatchEvent(new CustomEvent('days-shown', { bubbles: true }));
  });
  root.querySelector('#days-export').addEventListener('click', () => {
    const rated = veldra.rateTable(veldra.tableCsv(table.header, table.rows), 'csv');
    if (rated.status === 2) {
      say(rated.message);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([rated.output], { type: 'text/csv' }));
    link.download = 'rated.csv';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });
  root.querySelector('#days-new').addEventListener('click', () => {
    table = { header: ['date', ...veldra.readingColumnNames()], rows: [] };
    ratings = [];
    page = 0;
    say('');
    save();
    renderAll();
  });

  try {
    const kept = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? 'null');
    if (isTextTable(kept)) table = kept;
  } catch {
    // A table that cannot be read back is left behind.
  }
  rateAll();
  renderAll();
  root.dataset.ready = 'true';
}
