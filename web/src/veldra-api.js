// The module's API as the page and the tests use it. The module does all
// the rating and all the wording; this only moves bytes and JSON across.

import { parseColumns, rowObjects } from './rated-columns.js';

const encoder = new TextEncoder();

function bytesOf(input) {
  return typeof input === 'string' ? encoder.encode(input) : new Uint8Array(input);
}

// The module hands the rows over column by column (rated-columns.js); here
// they become one object a row.
function rowsOf(columns) {
  const parsed = parseColumns(columns);
  const { header, error, suggested, likelyMarkers } = parsed;
  return { header, rows: rowObjects(parsed), error, suggested, likelyMarkers };
}

// A cell as the page shows it: each kept byte that is not UTF-8 (a lone
// U+DC80 to U+DCFF) as the Windows-1252 character of that byte, the likely
// encoding of a table that is not UTF-8; the cell itself keeps the byte.
const WINDOWS_1252 = new TextDecoder('windows-1252');
export function shownText(cell) {
  return /[\udc80-\udcff]/.test(cell)
    ? cell.replace(/(?<![\ud800-\udbff])[\udc80-\udcff]/g, (unit) =>
        WINDOWS_1252.decode(new Uint8Array([unit.charCodeAt(0) - 0xdc00])),
      )
    : cell;
}

export function wrapModule(module) {
  return {
    // Calculate Rating on the fields `state` holds (see startState()).
    calculate: (state) => module.calculate(state),
    startState: () => module.startState(),
    clear: () => module.clear(),
    // The reading options, as veldra-rate's: { delimiter (',', ';' or '\t'),
    // decimalSeparator ('.' or ','), missing: [marker, ...] }; each may be
    // left out for veldra-rate's default.
    //
    // veldra-rate on a whole table: { output (Uint8Array), status, message }.
    rateTable: (input, format = 'csv', name = 'standard input', options = {}) =>
      module.rateTableBytes(bytesOf(input), format, name, options),
    // Every row of a table read and rated: { header, rows, error, suggested,
    // likelyMarkers }, each row { line, cells, refusal (its code), results:
    // { fdi, rating, ... }, shown }. `shown` is left out but where a rated
    // row shows a reading other than as typed: { 3: '10', 4: '1' } (the days
    // and rainfall substitutions). A cell's byte that is not UTF-8 is the
    // lone surrogate U+DC80 + (byte - 0x80), kept so that tableCsv gives the
    // byte back (see shownText). When the table cannot be read, `error` says
    // why, and `suggested` holds the options that read its header if other
    // ones do. `likelyMarkers`: [{ reading, value, text }] for columns that
    // seem to mark missing readings with a number the options do not name.
    rateRows: (input, name = 'standard input', options = {}) =>
      rowsOf(module.rateRowColumns(bytesOf(input), name, options)),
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
