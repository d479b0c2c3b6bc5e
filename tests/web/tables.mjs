// The tables of tests/tables (tests/tables/README.md says what each holds),
// as bytes, by file name without ".csv" and with spaces for hyphens
// ('quote left open'): every class, the substitutions, rows that cannot be
// rated, and the CSV and JSON Lines forms veldra-rate takes or refuses. The
// page reads UTF-8 tables of ',' only, so the UTF-16 tables and those of ';'
// or tabs (named "semicolon-..." and "tab-...") are left out: veldra-rate
// reads the UTF-16 ones as their UTF-8 text (utf16-tables-as-utf8.csv), and
// the others with options the page does not have.
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { ROOT } from './paths.mjs';

export const TABLES_FOLDER = resolve(ROOT, process.env.VELDRA_TEST_TABLES ?? 'tests/tables');

const startsUtf16 = (bytes) =>
  bytes.length >= 2 && ((bytes[0] === 0xff && bytes[1] === 0xfe) || (bytes[0] === 0xfe && bytes[1] === 0xff));

function readTables() {
  const tables = {};
  for (const file of readdirSync(TABLES_FOLDER).filter((name) => name.endsWith('.csv')).sort()) {
    if (file.startsWith('semicolon-') || file.startsWith('tab-')) continue;
    const bytes = new Uint8Array(readFileSync(resolve(TABLES_FOLDER, file)));
    if (!startsUtf16(bytes)) tables[file.slice(0, -'.csv'.length).replaceAll('-', ' ')] = bytes;
  }
  // The tests name these; a folder without them is not the test tables.
  for (const name of ['quoted cells and line breaks', 'quote left open', 'readings grid']) {
    if (!(name in tables)) throw new Error(`no table '${name}' in ${TABLES_FOLDER}`);
  }
  return tables;
}

export const TABLES = readTables();
