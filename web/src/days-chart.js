// The days' charts, drawn with uPlot: the rating day by day over bands of
// the classes, and for a run of more than two months the days of each
// class per month as stacked bars. The classes and their ranges come from
// the module, the charts' colours from CHART_COLOURS. Dated days are
// charted in date order, whatever order the table keeps; the axes' labels
// are chosen here so that they never overlap.
import uPlot from 'uplot';
import { dateOfDayNumber, dateOrderOf, dayNumber, findDateColumn, parseDate } from './day-dates.js';

// The window draws Orange in the same pure red as Red, and the calculator
// keeps the window's colours; a chart has to tell its five classes apart,
// for the common colour-vision deficiencies too (docs/web.md, "Chart
// colours"). A class not named here is drawn in the module's colour.
export const CHART_COLOURS = {
  Blue: '#2340b8',
  Green: '#12b981',
  Yellow: '#f7e11b',
  Orange: '#d2820e',
  Red: '#8f0b0b',
};

const INK = '#1a1a1a';
const BAND_ALPHA = 0.4;
const AXIS_FONT = '12px system-ui, sans-serif';
const LABEL_GAP = 8; // pixels between neighbouring axis labels
// Top, right, bottom, left; a label centred on the last tick may reach
// into the right padding, one on the first under the y axis.
const PADDING = [12, 16, 0, 0];
const UNDER_Y_AXIS = 30;
const TWO_MONTHS_OF_DAYS = 61;
const SLICE_ROWS = 25000; // rows charted in one task
const MONDAY = 4; // 1970-01-05, the first Monday of day numbers
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const MONTH_NAMES = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];
const YEAR_STEPS = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000];
// Whole numbers only on the value axes: counts and ratings.
const WHOLE_STEPS = [1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 5000, 10000];

function chartColour(danger) {
  return CHART_COLOURS[danger.name] ?? danger.colour;
}

function chartWidth(container) {
  return Math.max(280, Math.min(container.clientWidth || 320, 900));
}

let measurer;
const widths = new Map();
function labelWidth(label) {
  if (!widths.has(label)) {
    measurer ??= document.createElement('canvas').getContext('2d');
    measurer.font = AXIS_FONT;
    widths.set(label, Math.max(...label.split('\n').map((line) => measurer.measureText(line).width)));
  }
  return widths.get(label);
}

// Every `step` from the first multiple of it past `anchor` at or above
// `start`, up to `end`; null for more than `most`, too many to label.
function stepped(start, end, step, anchor, most) {
  const first = anchor + Math.ceil((start - anchor) / step) * step;
  if (first > end) return [];
  if (Math.floor((end - first) / step) + 1 > most) return null;
  const values = [];
  for (let v = first; v <= end; v += step) values.push(v);
  return values;
}

// A plan gives its ticks' values for an axis from `min` to `max` (null for
// more than `most`) and their labels; the year goes on a second line under
// the first label and wherever it changes.
const monthIndex = ({ year, month }) => year * 12 + month - 1;
const withYears = (dates, text) =>
  dates.map((d, i) => (i === 0 || dates[i - 1].year !== d.year ? `${text(d)}\n${d.year}` : text(d)));

function dayPlans() {
  const days = (step, anchor) => ({
    values: (min, max, most) => stepped(Math.ceil(min), Math.floor(max), step, anchor, most),
    labels: (values) => withYears(values.map(dateOfDayNumber), (d) => `${d.day} ${MONTHS[d.month - 1]}`),
  });
  const months = (step) => ({
    values: (min, max, most) => {
      const first = dateOfDayNumber(Math.ceil(min));
      const indices = stepped(monthIndex(first) + (first.day > 1 ? 1 : 0), monthIndex(dateOfDayNumber(Math.floor(max))), step, 0, most);
      return indices && indices.map((m) => dayNumber({ year: Math.floor(m / 12), month: (m % 12) + 1, day: 1 }));
    },
    labels: (values) => withYears(values.map(dateOfDayNumber), (d) => MONTHS[d.month - 1]),
  });
  const years = (step) => ({
    values: (min, max, most) => {
      const first = dateOfDayNumber(Math.ceil(min));
      const start = first.month === 1 && first.day === 1 ? first.year : first.year + 1;
      const found = stepped(start, dateOfDayNumber(Math.floor(max)).year, step, 0, most);
      return found && found.map((year) => dayNumber({ year, month: 1, day: 1 }));
    },
    labels: (values) => values.map((v) => String(dateOfDayNumber(v).year)),
  });
  return [days(1, 0), days(2, 0), days(7, MONDAY), days(14, MONDAY), ...[1, 2, 3, 6].map(months), ...YEAR_STEPS.map(years)];
}

// The monthly chart's x is the month index itself (year * 12 + month - 1).
function monthPlans() {
  const dateOf = (m) => ({ year: Math.floor(m / 12), month: (m % 12) + 1 });
  const months = (step) => ({
    values: (min, max, most) => stepped(Math.ceil(min), Math.floor(max), step, 0, most),
    labels: (values) => withYears(values.map(dateOf), (d) => MONTHS[d.month - 1]),
  });
  const years = (step) => ({
    values: (min, max, most) => {
      const found = stepped(Math.ceil(Math.ceil(min) / 12), Math.floor(Math.floor(max) / 12), step, 0, most);
      return found && found.map((year) => year * 12);
    },
    labels: (values) => values.map((m) => String(dateOf(m).year)),
  });
  return [...[1, 2, 3, 4, 6].map(months), ...YEAR_STEPS.map(years)];
}

// Day numbers 1, 2, 3 ... of a table without dates.
function countPlans() {
  return WHOLE_STEPS.map((step) => ({
    values: (min, max, most) => stepped(Math.ceil(min), Math.floor(max), step, 0, most),
    labels: (values) => values.map(String),
  }));
}

// The densest plan whose labels, centred on their ticks, keep LABEL_GAP
// apart on a plot `width` pixels wide; a label that would reach past the
// chart's edge is left out (and the next one takes the year).
function fittingTicks(plans, min, max, width) {
  const at = (value) => ((value - min) / (max - min)) * width;
  const most = Math.floor(width / LABEL_GAP) + 1;
  const inside = (t) => t.at - t.width / 2 >= -UNDER_Y_AXIS && t.at + t.width / 2 <= width + PADDING[1];
  const place = (plan, values) => {
    const labels = plan.labels(values);
    return values.map((value, i) => ({ value, label: labels[i], at: at(value), width: labelWidth(labels[i]) }));
  };
  for (const plan of plans) {
    const values = plan.values(min, max, most);
    if (values === null || values.length === 0) continue;
    let ticks = place(plan, values);
    for (let tries = 0; tries < 3 && !ticks.every(inside); ++tries) {
      ticks = place(plan, ticks.filter(inside).map((t) => t.value));
    }
    ticks = ticks.filter(inside);
    const apart = ticks.every((t, i) => i === 0 || t.at - ticks[i - 1].at >= (t.width + ticks[i - 1].width) / 2 + LABEL_GAP);
    if (ticks.length > 0 && apart) return ticks;
  }
  return [];
}

// An x axis labelled by `plans` for the plot's width, as it is laid out.
// uPlot's own increments are bypassed with one it always takes.
function plannedAxis(plans) {
  let ticks = [];
  return {
    font: AXIS_FONT,
    space: (u, axis, min, max, width) => {
      ticks = fittingTicks(plans, min, max, width);
      return 1;
    },
    incrs: [Number.MAX_SAFE_INTEGER],
    splits: () => ticks.map((t) => t.value),
    values: () => ticks.map((t) => t.label),
    drawn: () => ticks,
  };
}

// What a chart drew, on its container for whoever reads the page: the
// x labels with their centres from the canvas's left edge.
function recordTicks(container, axis) {
  return (u) => {
    const left = u.bbox.left / uPlot.pxRatio;
    container.dataset.xTicks = JSON.stringify(axis.drawn().map((t) => [t.label, Math.round((left + u.valToPos(t.value, 'x')) * 10) / 10]));
  };
}

// The class bands, each named at the plot's left where it is tall enough
// for its name; the line is drawn over them.
function classBands(container, classes) {
  return (u) => {
    const { ctx, bbox } = u;
    const named = [];
    ctx.save();
    for (const c of classes) {
      const top = u.valToPos(c.highest === null ? u.scales.y.max : c.highest + 0.5, 'y', true);
      const bottom = u.valToPos(c.lowest - 0.5, 'y', true);
      const y0 = Math.max(bbox.top, Math.min(top, bottom));
      const y1 = Math.min(bbox.top + bbox.height, Math.max(top, bottom));
      if (y1 <= y0) continue;
      ctx.globalAlpha = BAND_ALPHA;
      ctx.fillStyle = chartColour(c);
      ctx.fillRect(bbox.left, y0, bbox.width, y1 - y0);
      if (y1 - y0 >= 14 * uPlot.pxRatio) {
        ctx.globalAlpha = 1;
        ctx.fillStyle = INK;
        ctx.font = AXIS_FONT.replace('12px', `${Math.round(12 * uPlot.pxRatio)}px`);
        ctx.textAlign = 'left';
        ctx.textBaseline = 'middle';
        ctx.fillText(c.name, bbox.left + 4 * uPlot.pxRatio, (y0 + y1) / 2);
        named.push(c.name);
      }
    }
    ctx.restore();
    container.dataset.bandNames = named.join(' ');
  };
}

function ratingChart(container, width, x, values, range, plans, classes) {
  const rated = values.filter((v) => v !== null);
  const lowest = rated.reduce((a, b) => Math.min(a, b), 0);
  const highest = rated.reduce((a, b) => Math.max(a, b), 100);
  const axis = plannedAxis(plans);
  const options = {
    width,
    height: 220,
    padding: PADDING,
    cursor: { show: false },
    select: { show: false },
    scales: { x: { time: false, range }, y: { range: [lowest, highest + 5] } },
    series: [{}, { label: 'rating', stroke: INK, width: 2, points: { show: values.length <= 62 } }],
    axes: [axis, { font: AXIS_FONT, incrs: WHOLE_STEPS }],
    legend: { show: false },
    hooks: { drawClear: [classBands(container, classes)], draw: [recordTicks(container, axis)] },
  };
  return new uPlot(options, [x, values], container);
}

// The days of each class a month (`days` in order), for the chart and for
// a table that screen readers read in its place.
function monthlyCounts(days, names, classes) {
  const first = monthIndex(dateOfDayNumber(days[0]));
  const last = monthIndex(dateOfDayNumber(days.at(-1)));
  const months = [];
  for (let m = first; m <= last; ++m) months.push(m);
  const counts = classes.map(() => months.map(() => 0));
  const classOf = new Map(classes.map((c, k) => [c.name, k]));
  days.forEach((day, i) => {
    const k = classOf.get(names[i]);
    if (k !== undefined) counts[k][monthIndex(dateOfDayNumber(day)) - first] += 1;
  });
  return { months, counts };
}

function monthlyChart(container, width, { months, counts }, classes) {
  // Stacked: each class's bar reaches the total of it and the classes
  // below it, drawn highest first so that each lower one covers its part.
  const cumulative = [];
  let running = months.map(() => 0);
  for (const column of counts) {
    running = running.map((total, i) => total + column[i]);
    cumulative.push(running);
  }
  const bars = uPlot.paths.bars({ size: [0.7, 60] });
  const series = [{}];
  const data = [months];
  for (let k = classes.length - 1; k >= 0; --k) {
    series.push({ label: classes[k].name, fill: chartColour(classes[k]), stroke: INK, width: 1, paths: bars, points: { show: false } });
    data.push(cumulative[k]);
  }
  const axis = plannedAxis(monthPlans());
  const options = {
    width,
    height: 220,
    padding: PADDING,
    cursor: { show: false },
    select: { show: false },
    scales: { x: { time: false, range: [months[0] - 0.5, months.at(-1) + 0.5] }, y: { range: [0, running.reduce((a, b) => Math.max(a, b), 31)] } },
    series,
    axes: [axis, { font: AXIS_FONT, incrs: WHOLE_STEPS }],
    legend: { show: true, live: false },
    hooks: { draw: [recordTicks(container, axis)] },
  };
  return new uPlot(options, data, container);
}

// Written as one piece of HTML: a long run of months makes thousands of
// cells, too slow to make one by one. After an edit, when the months are
// those of `before`, only the counts that changed are written.
function monthlyTable(table, { months, counts }, classes, caption, before) {
  if (before?.months.length === months.length && before.months[0] === months[0]) {
    const rows = table.tBodies[0].rows;
    counts.forEach((column, k) =>
      column.forEach((n, i) => {
        if (n !== before.counts[k][i]) rows[i].cells[k + 1].textContent = n;
      }),
    );
    return;
  }
  const text = (t) => String(t).replace(/[&<]/g, (c) => (c === '&' ? '&amp;' : '&lt;'));
  const head = ['Month', ...classes.map((c) => c.name)].map((name) => `<th scope="col">${text(name)}</th>`).join('');
  const rows = months.map((m, i) => `<tr><th scope="row">${MONTH_NAMES[m % 12]} ${Math.floor(m / 12)}</th>${counts.map((column) => `<td>${column[i]}</td>`).join('')}</tr>`);
  table.innerHTML = `<caption>${text(caption)}</caption><thead><tr>${head}</tr></thead><tbody>${rows.join('')}</tbody>`;
}

// What the last drawing read and counted, so that the next one, after a
// reading was edited, leaves the dates as they were and rewrites only the
// monthly counts that changed; and the drawing under way, which a newer
// one stops.
let lastDates = { texts: [], order: '' };
let lastCounts = null;
let drawing = 0;

// Draws the charts of `table` ({ header, rows: [[cell texts]] }) rated as
// `ratings` (each { results: { rating, danger_class, ... } } or null) in
// `root`'s #days-chart-rating and #days-chart-months. The dates are the
// column named "date", in any place and case; `options.dateOrder` ('iso',
// 'day-first' or 'month-first') says how its slash dates read when the
// user has chosen, otherwise dateOrderOf decides (day-first when both
// fit). With dates the days are charted in date order and those without
// a date that can be read are left out and counted in a note; without
// any, the days are numbered in the table's order.
//
// The daily chart and the monthly one are drawn in tasks of their own,
// after the caller's. For a table of more than SLICE_ROWS rows every stage
// is: the dates read, each chart drawn, the monthly table made; together
// they would hold up typing. A smaller table's stages share those two
// tasks (each task gives the browser a frame to draw, which would add up).
// Each chart stays as it was until its new one is ready. The promise
// settles once all are drawn, or once a newer drawing has taken over.
export async function drawCharts(root, table, ratings, classes, options = {}) {
  const daily = root.querySelector('#days-chart-rating');
  const monthly = root.querySelector('#days-chart-months');
  const note = root.querySelector('#days-chart-note');
  const monthTable = root.querySelector('#days-chart-months-table');
  const clear = (container) => {
    container.chart?.destroy();
    container.chart = null;
    container.replaceChildren();
    delete container.dataset.xTicks;
    delete container.dataset.bandNames;
  };
  const noMonths = () => {
    clear(monthly);
    monthly.hidden = true;
    monthTable.hidden = true;
  };
  const mine = ++drawing;
  const count = table.rows.length;
  const later = (always = false) =>
    (always || count > SLICE_ROWS ? new Promise((resolve) => setTimeout(resolve)) : Promise.resolve()).then(() => mine === drawing);
  root.hidden = count === 0;
  if (count === 0) {
    note.hidden = true;
    clear(daily);
    return noMonths();
  }
  // Read now, before whatever the caller changes next is laid out; from
  // the view, as wide as the charts, since they may not be shown yet.
  const width = chartWidth(root.parentElement);
  if (!(await later(true))) return;

  // The ratings and dates read a slice of rows a task.
  const inSlices = async (fill) => {
    for (let from = 0; from < count; from += SLICE_ROWS) {
      if (from > 0 && !(await later())) return false;
      for (let i = from; i < Math.min(count, from + SLICE_ROWS); ++i) fill(i);
    }
    return true;
  };
  const values = new Array(count);
  const ratingOf = (i) => {
    const rating = ratings[i]?.results.rating;
    values[i] = rating === undefined || rating === '' ? null : Number(rating);
  };
  if (!(await inSlices(ratingOf)) || !(await later())) return;
  const column = findDateColumn(table.header);
  const texts = column < 0 ? [] : table.rows.map((row) => row[column] ?? '');
  const decided = options.dateOrder ?? dateOrderOf(texts);
  const order = decided === 'ambiguous' ? 'day-first' : decided;
  if (order !== lastDates.order || texts.length !== lastDates.texts.length || texts.some((text, i) => text !== lastDates.texts[i])) {
    const dayOf = new Array(texts.length);
    const dayNumberOf = (i) => {
      const date = parseDate(texts[i], order);
      dayOf[i] = date === null ? null : dayNumber(date);
    };
    if (texts.length > 0 && !(await inSlices(dayNumberOf))) return;
    // Rows of one date keep the table's order among themselves; a table in
    // date order (the usual one) needs no sorting.
    const dated = dayOf.map((_, i) => i).filter((i) => dayOf[i] !== null);
    if (dated.some((r, k) => k > 0 && dayOf[r] < dayOf[dated[k - 1]])) dated.sort((a, b) => dayOf[a] - dayOf[b] || a - b);
    lastDates = { texts, order, dayOf, dated };
  }
  const { dayOf, dated } = lastDates;
  if (!(await later())) return;

  clear(daily);
  const left = count - dated.length;
  note.hidden = left === 0 || left === count;
  if (dated.length === 0) {
    const x = values.map((_, i) => i + 1);
    daily.chart = ratingChart(daily, width, x, values, [0.5, count + 0.5], countPlans(), classes);
    return noMonths();
  }
  const days = dated.map((i) => dayOf[i]);
  daily.chart = ratingChart(daily, width, days, dated.map((i) => values[i]), [days[0] - 0.5, days.at(-1) + 0.5], dayPlans(), classes);
  note.textContent = left === 1 ? '1 day is not charted: its date is missing or impossible.' : `${left} days are not charted: their dates are missing or impossible.`;
  if (days.at(-1) - days[0] <= TWO_MONTHS_OF_DAYS) return noMonths();
  if (!(await later(true))) return;

  const names = dated.map((i) => ratings[i]?.results.danger_class ?? '');
  const monthCounts = monthlyCounts(days, names, classes);
  if (!(await later())) return;
  clear(monthly);
  monthly.hidden = false;
  monthly.chart = monthlyChart(monthly, width, monthCounts, classes);
  if (!(await later())) return;
  monthlyTable(monthTable, monthCounts, classes, monthly.getAttribute('aria-label'), lastCounts);
  lastCounts = monthCounts;
  monthTable.hidden = false;
}
