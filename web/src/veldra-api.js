// The module's API as the page and the tests use it. The module does all
// the rating and all the wording; this only moves bytes and JSON across.

const encoder = new TextEncoder();

function bytesOf(input) {
  return typeof input === 'string' ? encoder.encode(input) : new Uint8Array(input);
}

// The module hands the rows over column by column (a JSON array of texts a
// result); here they become one object a row.
function rowsOf(columns) {
  const cells = JSON.parse(columns.cells);
  const [rating, dangerClass, discomfort, comfortClass, error] = [
    columns.rating,
    columns.dangerClass,
    columns.discomfort,
    columns.comfortClass,
    columns.error,
  ].map((json) => JSON.parse(json));
  const rows = new Array(cells.length);
  for (let i = 0; i < cells.length; ++i) {
    rows[i] = {
      line: columns.lines[i],
      cells: cells[i],
      rating: rating[i],
      dangerClass: dangerClass[i],
      discomfort: discomfort[i],
      comfortClass: comfortClass[i],
      error: error[i],
    };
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
    // { line, cells, rating, dangerClass, discomfort, comfortClass, error }.
    rateRows: (input, name = 'standard input') => rowsOf(module.rateRowColumns(bytesOf(input), name)),
    windowTexts: () => module.windowTexts(),
    dangerClasses: () => module.dangerClasses(),
    readingColumnNames: () => module.readingColumnNames(),
    resultColumnNames: () => module.resultColumnNames(),
  };
}
