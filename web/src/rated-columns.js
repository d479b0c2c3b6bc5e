// The module hands a table's rows over column by column (a JSON array of
// texts a column, under its name). parseColumns reads them into arrays;
// rowObjects turns those into one object a row. The rating worker parses,
// and hands the arrays over in parts, so that the page never takes long
// over a large table (rating-client.js).
export function parseColumns(columns) {
  const results = {};
  for (const name in columns.results) results[name] = JSON.parse(columns.results[name]);
  return {
    header: columns.header,
    error: columns.tableError,
    suggested: columns.suggested,
    likelyMarkers: columns.likelyMarkers,
    lines: columns.lines,
    refusals: columns.refusals,
    cells: JSON.parse(columns.cells),
    substitutions: JSON.parse(columns.substitutions),
    results,
  };
}

export function rowObjects({ lines, refusals, cells, substitutions, results }) {
  const names = Object.keys(results);
  const rows = new Array(cells.length);
  for (let i = 0; i < cells.length; ++i) {
    const row = {};
    for (const name of names) row[name] = results[name][i];
    rows[i] = { line: lines[i], cells: cells[i], refusal: refusals[i], results: row };
    if (substitutions[i].length > 0) rows[i].shown = Object.fromEntries(substitutions[i]);
  }
  return rows;
}
