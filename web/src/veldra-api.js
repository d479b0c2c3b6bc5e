// The module's API as the page and the tests use it. The module does all
// the rating and all the wording; this only moves bytes and JSON across.

const encoder = new TextEncoder();

function bytesOf(input) {
  return typeof input === 'string' ? encoder.encode(input) : new Uint8Array(input);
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
    // Every row of a table read and rated: { header, rows, error }.
    rateRows: (input, name = 'standard input') =>
      JSON.parse(module.rateRowsJson(bytesOf(input), name)),
    windowTexts: () => module.windowTexts(),
    dangerClasses: () => module.dangerClasses(),
    readingColumnNames: () => module.readingColumnNames(),
    resultColumnNames: () => module.resultColumnNames(),
  };
}
