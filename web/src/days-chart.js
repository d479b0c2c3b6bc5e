// The days' charts, drawn with uPlot: the rating day by day over bands of
// the class colours, and for a run of more than two months the days of
// each class per month as stacked bars. The classes, their ranges and
// colours come from the module.
import uPlot from 'uplot';

const ISO_DATE = /^\d{4}-\d{2}-\d{2}$/;
const TWO_MONTHS_OF_DAYS = 61;

function chartWidth(container) {
  return Math.max(280, Math.min(container.clientWidth || 320, 900));
}

function classBands(classes, alpha) {
  return (u) => {
    const { ctx, bbox } = u;
    ctx.save();
    ctx.globalAlpha = alpha;
    for (const c of classes) {
      const top = u.valToPos(c.highest === null ? u.scales.y.max : c.highest + 0.5, 'y', true);
      const bottom = u.valToPos(c.lowest - 0.5, 'y', true);
      const y0 = Math.max(bbox.top, Math.min(top, bottom));
      const y1 = Math.min(bbox.top + bbox.height, Math.max(top, bottom));
      if (y1 > y0) {
        ctx.fillStyle = c.colour;
        ctx.fillRect(bbox.left, y0, bbox.width, y1 - y0);
      }
    }
    ctx.restore();
  };
}

function ratingChart(container, days, values, dated, classes) {
  const top = Math.max(100, ...values.filter((v) => v !== null)) + 5;
  const options = {
    width: chartWidth(container),
    height: 220,
    scales: { x: { time: dated }, y: { range: [Math.min(0, ...values.filter((v) => v !== null)), top] } },
    series: [{}, { label: 'rating', stroke: '#1a1a1a', width: 2, points: { show: values.length <= 62 } }],
    // Whole days: the dates, without the hours a time axis would add.
    axes: [
      dated
        ? { space: 60, incrs: [86400, 7 * 86400, 30 * 86400, 365 * 86400], values: (_, ticks) => ticks.map((t) => new Date(t * 1000).toISOString().slice(0, 10)) }
        : {},
      {},
    ],
    legend: { show: false },
    hooks: { drawClear: [classBands(classes, 0.3)] },
  };
  return new uPlot(options, [days, values], container);
}

function monthlyChart(container, table, ratings, classes) {
  const months = [];
  const counts = new Map();
  table.rows.forEach((row, i) => {
    const name = ratings[i]?.results.danger_class;
    if (!ISO_DATE.test(row[0]) || !name) return;
    const month = row[0].slice(0, 7);
    if (!counts.has(month)) {
      counts.set(month, Object.fromEntries(classes.map((c) => [c.name, 0])));
      months.push(month);
    }
    counts.get(month)[name] += 1;
  });
  months.sort();
  const x = months.map((_, i) => i);
  // Stacked: each class's bar reaches the total of it and the classes
  // below it, drawn highest first so that each lower one covers its part.
  const cumulative = [];
  let running = months.map(() => 0);
  for (const c of classes) {
    running = running.map((total, i) => total + counts.get(months[i])[c.name]);
    cumulative.push(running);
  }
  const bars = uPlot.paths.bars({ size: [0.7, 60] });
  const series = [{}];
  const data = [x];
  for (let k = classes.length - 1; k >= 0; --k) {
    series.push({ label: classes[k].name, fill: classes[k].colour, stroke: '#1a1a1a', width: 1, paths: bars, points: { show: false } });
    data.push(cumulative[k]);
  }
  const options = {
    width: chartWidth(container),
    height: 220,
    scales: { x: { time: false, range: [-0.5, Math.max(0.5, months.length - 0.5)] }, y: { range: [0, 31] } },
    series,
    axes: [{ values: (_, ticks) => ticks.map((t) => months[t] ?? ''), incrs: [1] }, {}],
    legend: { show: true, live: false },
  };
  return new uPlot(options, data, container);
}

export function drawCharts(root, table, ratings, classes) {
  const daily = root.querySelector('#days-chart-rating');
  const monthly = root.querySelector('#days-chart-months');
  daily.replaceChildren();
  monthly.replaceChildren();
  const dated = table.rows.length > 0 && table.rows.every((row) => ISO_DATE.test(row[0]));
  const days = table.rows.map((row, i) => (dated ? Date.parse(`${row[0]}T00:00:00Z`) / 1000 : i + 1));
  const values = ratings.map((r) => (r && r.results.rating !== '' ? Number(r.results.rating) : null));
  root.hidden = table.rows.length === 0;
  if (table.rows.length === 0) return;
  ratingChart(daily, days, values, dated, classes);
  const span = dated ? (Math.max(...days) - Math.min(...days)) / 86400 : 0;
  monthly.hidden = !(dated && span > TWO_MONTHS_OF_DAYS);
  if (!monthly.hidden) monthlyChart(monthly, table, ratings, classes);
}
