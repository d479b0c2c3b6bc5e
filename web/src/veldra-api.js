// The module's API as the page and the tests use it. The module does all
// the rating and all the wording; this only moves bytes and JSON across.

const encoder = new TextEncoder();

function bytesOf(input) {
  return typeof input === 'string' ? encoder.encode(input) : new Uint8Array(input);
}

// The module hands the rows over column by column (a JSON array of texts a
// result column, under its name); here they become one object a row.
function rowsOf(columns) {
  const cells = JSON.parse(columns.cells);
  const names = Object.keys(columns.results);
  const texts = names.map((name) => JSON.parse(columns.results[name]));
  const rows = new Array(cells.length);
  for (let i = 0; i < cells.length; ++i) {
    const results = {};
    for (let k = 0; k < names.length; ++k) results[names[k]] = texts[k][i];
    rows[i] = { line: columns.lines[i], cells: cells[i], refusal: columns.refusals[i], results };
  }
  return { header: columns.header, rows, error: columns.tableError };
}

export function wrapModule(module) {
  return {
    // Calculate Rating on the fields `state` holds (see startState()).
    calculate: (state) => module.calculate(state),
    startState: () => module.startState(),
    clear: () => module.clear(),
    // veldra-rate on a whole table: { output (Uint8Array), status, message }.
    rateTable: (input, format = 'csv', name = 'standard input') =>
      module.rateTableBytes(bytesOf(input), format, name),
    // Every row of a table read and rated: { header, rows, error }, each row
    // { line, cells, refusal (its code), results: { fdi, rating, ... } }.
    rateRows: (input, name = 'standard input') => rowsOf(module.rateRowColumns(bytesOf(input), name)),
    // A header and rows of text cells as CSV bytes, quoted as veldra-rate
    // quotes, for rateRows and rateTable to read back unchanged.
    tableCsv: (header, rows) => {
      const csv = module.csvOfCells(JSON.stringify([header, ...rows]));
      if (csv === null) throw new TypeError('a table of text cells is needed');
      return csv;
    },
    windowTexts: () => module.windowTexts(),
    dangerClasses: () => module.dangerClasses(),
    // The result columns in order: { name, kind, title, units, classes }.
    resultColumns: () => module.resultColumns(),
    refusalKinds: () => module.refusalKinds(),
    readingColumnNames: () => module.readingColumnNames(),
    // The reading a column name names (0 = temperature ... 4 = rainfall), or null.
    readingNamed: (name) => module.readingNamed(name),
  };
}
