// The tables of tests/tables (tests/tables/README.md says what each holds),
// as bytes, by file name without ".csv" and with spaces for hyphens
// ('quote left open'): every class, the substitutions, rows that cannot be
// rated, and the CSV and JSON Lines forms veldra-rate takes or refuses.
// Every table is there, UTF-16 ones too; those of ';' or tabs (named
// "semicolon-..." and "tab-...") are read with the options of TABLE_OPTIONS,
// as the page's reading options and as veldra-rate's.
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { ROOT } from './paths.mjs';

export const TABLES_FOLDER = resolve(ROOT, process.env.VELDRA_TEST_TABLES ?? 'tests/tables');

// The reading options a table is read with, by its name: { delimiter,
// decimalSeparator } as the page's options take them.
function optionsFor(name) {
  if (name.startsWith('semicolon ')) return { delimiter: ';', decimalSeparator: ',' };
  if (name.startsWith('tab ')) return { delimiter: '\t' };
  return {};
}

// veldra-rate's arguments for the same options.
export function veldraRateOptions(options) {
  const args = [];
  if (options.delimiter) args.push('--delimiter', options.delimiter === '\t' ? '\\t' : options.delimiter);
  if (options.decimalSeparator) args.push('--decimal-separator', options.decimalSeparator);
  for (const marker of options.missing ?? []) args.push('--missing', marker);
  return args;
}

export const TABLE_OPTIONS = {};

function readTables() {
  const tables = {};
  for (const file of readdirSync(TABLES_FOLDER).filter((name) => name.endsWith('.csv')).sort()) {
    const name = file.slice(0, -'.csv'.length).replaceAll('-', ' ');
    tables[name] = new Uint8Array(readFileSync(resolve(TABLES_FOLDER, file)));
    TABLE_OPTIONS[name] = optionsFor(name);
  }
  // The tests name these; a folder without them is not the test tables.
  for (const name of ['quoted cells and line breaks', 'quote left open', 'readings grid']) {
    if (!(name in tables)) throw new Error(`no table '${name}' in ${TABLES_FOLDER}`);
  }
  return tables;
}

export const TABLES = readTables();
