// The WebAssembly module through its own JavaScript API, against the
// native Linux build: the typed grid of the result dump line by line,
// rateTable byte for byte against veldra-rate, rateRows column by column of
// the exported result table, and the reading-name rule and CSV quoting the
// page uses.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { loadModule } from '../../web/build/load-module.mjs';
import { MODULE_FOLDER, NATIVE_DUMP, VELDRA_RATE } from './paths.mjs';
import { TABLE_OPTIONS, TABLES, veldraRateOptions } from './tables.mjs';

const veldra = await loadModule(MODULE_FOLDER);

function doubleBits(value) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value);
  return `d${view.getBigUint64(0).toString(16).toUpperCase().padStart(16, '0')}`;
}

function doubleFromBits(text) {
  const view = new DataView(new ArrayBuffer(8));
  view.setBigUint64(0, BigInt(`0x${text.slice(1)}`));
  return view.getFloat64(0);
}

// The exact decimal value of a double, so that the module's text
// conversion meets no rounding of its own.
function exactDecimal(value) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, Math.abs(value));
  const bits = view.getBigUint64(0);
  const biased = Number((bits >> 52n) & 0x7ffn);
  let significand = bits & ((1n << 52n) - 1n);
  if (biased !== 0) significand |= 1n << 52n;
  const exponent = (biased === 0 ? 1 : biased) - 1075;
  const sign = value < 0 ? '-' : '';
  if (exponent >= 0) return sign + (significand << BigInt(exponent)).toString();
  const places = -exponent;
  const digits = (significand * 5n ** BigInt(places)).toString().padStart(places + 1, '0');
  const whole = digits.slice(0, digits.length - places);
  const fraction = digits.slice(digits.length - places).replace(/0+$/, '');
  return sign + whole + (fraction ? `.${fraction}` : '');
}

const calculate = (inputs) => veldra.calculate({ ...veldra.startState(), inputs });

test('the typed grid of the result dump equals the native one line by line', () => {
  const native = execFileSync(NATIVE_DUMP, { maxBuffer: 1 << 28 }).toString().split('\n');
  // Every typed temperature and humidity, with the discomfort index.
  const grid = native.filter((line) => /^fdi \d+ \d+ d[0-9A-F]{16} discomfort -?\d+$/.test(line));
  assert.equal(grid.length, 71 * 101);
  const fromModule = grid.map((line) => {
    const [, t, h] = line.split(' ');
    const result = calculate([t, h, '0', '10', '1']);
    assert.equal(result.warning + result.error, '', line);
    return `fdi ${t} ${h} ${doubleBits(result.fdi)} discomfort ${result.discomfortIndex}`;
  });
  assert.deepEqual(fromModule, grid);

  // The readings of the random and boundary cases that the window's action
  // takes as they are: within the limits, days and rainfall above 0.
  const readings = native
    .filter((line) => /^fdi( d[0-9A-F]{16}){6}$/.test(line))
    .map((line) => line.split(' ').slice(1));
  const taken = readings.filter((fields) => {
    const [t, h, w, d, r] = fields.slice(0, 5).map(doubleFromBits);
    return t <= 70 && h <= 100 && w <= 200 && d > 0 && r > 0 && t >= 0 && h >= 0 && w >= 0;
  });
  assert.ok(taken.length > 20000, `${taken.length} readings lines`);
  const expected = taken.map((fields) => `fdi ${fields.join(' ')}`);
  const actual = taken.map((fields) => {
    const texts = fields.slice(0, 5).map((bits) => exactDecimal(doubleFromBits(bits)));
    const result = calculate(texts);
    return `fdi ${fields.slice(0, 5).join(' ')} ${doubleBits(result.fdi)}`;
  });
  assert.deepEqual(actual, expected);
});

test('rateTable writes what veldra-rate writes, byte for byte, with its status and message', () => {
  assert.ok(existsSync(VELDRA_RATE), `veldra-rate at ${VELDRA_RATE}`);
  const scratch = mkdtempSync(join(tmpdir(), 'veldra-web-'));
  try {
    for (const [what, bytes] of Object.entries(TABLES)) {
      const input = join(scratch, 'table.csv');
      writeFileSync(input, bytes);
      for (const format of ['csv', 'jsonl']) {
        const output = join(scratch, `rated.${format}`);
        rmSync(output, { force: true });
        const options = TABLE_OPTIONS[what];
        const run = spawnSync(VELDRA_RATE, [...veldraRateOptions(options), '--format', format, '-o', output, input]);
        const rated = veldra.rateTable(bytes, format, `'${input}'`, options);
        const name = `${what} (${format})`;
        assert.equal(rated.status, run.status, `${name}: ${run.stderr}`);
        const written = existsSync(output) ? readFileSync(output) : Buffer.alloc(0);
        assert.ok(Buffer.from(rated.output).equals(written), `${name}: output differs`);
        const diagnostics = run.stderr.toString();
        if (run.status === 2) {
          // veldra-rate's message, without the program's name.
          assert.equal(`veldra-rate: ${rated.message}\n`, diagnostics, name);
        } else if (run.status === 1) {
          assert.match(diagnostics, new RegExp(`^veldra-rate: ${rated.refused} of ${rated.rows} rows`), name);
        } else {
          assert.equal(diagnostics, '', name);
          assert.equal(rated.refused, 0, name);
        }
      }
    }
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});

// veldra-rate's CSV output as rows of cells (quoted cells unquoted).
function parseCsv(text) {
  const rows = [];
  let row = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c !== '"') cell += c;
      else if (text[i + 1] === '"') cell += text[++i];
      else quoted = false;
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',' || c === '\n') {
      row.push(cell);
      cell = '';
      if (c === '\n') {
        rows.push(row);
        row = [];
      }
    } else {
      cell += c;
    }
  }
  return rows;
}

// veldra-rate on `bytes`, written to a file as a run with -o writes it:
// { status, stderr, output, header, rows, input }, header and rows parsed
// from CSV output.
function runVeldraRate(scratch, bytes, format = 'csv', options = {}) {
  const input = join(scratch, 'table.csv');
  const output = join(scratch, `rated.${format}`);
  writeFileSync(input, bytes);
  rmSync(output, { force: true });
  const run = spawnSync(VELDRA_RATE, [...veldraRateOptions(options), '--format', format, '-o', output, input]);
  const written = existsSync(output) ? readFileSync(output) : Buffer.alloc(0);
  const [header = [], ...rows] = format === 'csv' ? parseCsv(new TextDecoder().decode(written)) : [];
  return { status: run.status, stderr: run.stderr.toString(), output: written, header, rows, input };
}

test('rateRows gives every result column veldra-rate writes, under its name, for every row', () => {
  const columns = veldra.resultColumns();
  const names = columns.map((column) => column.name);
  const danger = veldra.dangerClasses();
  const scratch = mkdtempSync(join(tmpdir(), 'veldra-web-'));
  try {
    for (const [what, bytes] of Object.entries(TABLES)) {
      const written = runVeldraRate(scratch, bytes, 'csv', TABLE_OPTIONS[what]);
      const rated = veldra.rateRows(bytes, `'${written.input}'`, TABLE_OPTIONS[what]);
      if (written.status === 2) {
        assert.equal(`veldra-rate: ${rated.error}\n`, written.stderr, what);
        assert.deepEqual(rated.rows, [], what);
        continue;
      }
      assert.equal(rated.error, '', what);
      // The columns veldra-rate adds after the table's own are the exported
      // ones, in their order; each row has every one of them.
      assert.deepEqual(written.header.slice(rated.header.length), names, what);
      assert.equal(rated.rows.length, written.rows.length, what);
      // The lines veldra-rate names for its first refused rows.
      const named = /\(lines? ([\d, ]+?)(, \.\.\.)?\)/.exec(written.stderr)?.[1].split(', ').map(Number) ?? [];
      const refusedLines = rated.rows.filter((row) => row.refusal !== 0).map((row) => row.line);
      assert.deepEqual(refusedLines.slice(0, named.length), named, what);
      rated.rows.forEach((row, i) => {
        const line = `${what}, line ${row.line}`;
        const texts = written.rows[i].slice(-names.length);
        assert.deepEqual(Object.keys(row.results), names, line);
        assert.deepEqual(names.map((name) => row.results[name]), texts, line);
        assert.equal(row.refusal === 0, row.results.error === '', line);
        // What each column holds is what its kind and classes say.
        columns.forEach((column, k) => {
          const text = texts[k];
          const holds = {
            number: () => Number.isFinite(Number(text)),
            wholeNumber: () => /^-?\d+$/.test(text),
            class: () => column.classes.includes(text),
            text: () => true,
          }[column.kind];
          assert.ok(text === '' || holds(), `${line}: ${column.name} ${JSON.stringify(text)} is no ${column.kind}`);
        });
        if (row.results.danger_class !== '') {
          const rating = Number(row.results.rating);
          const range = danger.find((c) => c.name === row.results.danger_class);
          assert.ok(rating >= range.lowest && (range.highest === null || rating <= range.highest), line);
        }
      });
    }
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
  // A quoted line break moves the lines of the rows after it.
  const rows = veldra.rateRows(TABLES['quoted cells and line breaks']).rows;
  assert.deepEqual(rows.map((row) => row.line), [2, 4, 5, 6, 7, 8]);
});

test('the exported tables: danger classes from 0 up without gaps, refusal kinds by code', () => {
  const danger = veldra.dangerClasses();
  assert.deepEqual(
    danger.map((c) => c.name),
    veldra.resultColumns().find((c) => c.name === 'danger_class').classes,
  );
  assert.equal(danger[0].lowest, 0);
  assert.equal(danger.at(-1).highest, null);
  danger.slice(1).forEach((c, i) => assert.equal(c.lowest, danger[i].highest + 1, c.name));
  for (const c of danger) assert.match(c.colour, /^#[0-9a-f]{6}$/, c.name);

  const kinds = veldra.refusalKinds();
  assert.deepEqual(kinds.map((kind) => kind.code), kinds.map((_, i) => i));
  const rows = veldra.rateRows(
    'temperature,humidity,wind,days_since_rain,rainfall\n' +
      '30,20,20,3,5\n71,20,20,3,5\nabc,20,20,3,5\n,20,20,3,5\n30,20,20,3,1e400\n30,20\n',
  ).rows;
  assert.deepEqual(
    rows.map((row) => kinds[row.refusal].name),
    ['rated', 'above_limit', 'not_a_number', 'not_a_number', 'out_of_range', 'wrong_width'],
  );
});

test('readingNamed matches a header cell as veldra-rate does', () => {
  const cases = [
    ['temperature', 0],
    ['TEMPERATURE', 0],
    ['  Temperature  ', 0],
    ['Rainfall', 4],
    [' days_since_rain', 3],
    ['\ttemperature', null],
    ['temperature\u00a0', null],
    ['days since rain', null],
    ['temp', null],
    ['temperatures', null],
    ['', null],
  ];
  const scratch = mkdtempSync(join(tmpdir(), 'veldra-web-'));
  try {
    for (const [cell, reading] of cases) {
      assert.equal(veldra.readingNamed(cell), reading, JSON.stringify(cell));
      // veldra-rate takes the cell for that reading's column, or refuses
      // the header that then lacks it.
      const header = veldra.readingColumnNames().map((name, i) => (i === (reading ?? 0) ? cell : name));
      const run = runVeldraRate(scratch, `"${header.join('","')}"\n30,20,20,3,5\n`);
      assert.equal(run.status, reading === null ? 2 : 0, JSON.stringify(cell));
    }
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});

test('tableCsv quotes as veldra-rate does, and the module reads every cell back unchanged', () => {
  const header = ['\ufeffstation', 'temperature', 'humidity', 'wind', 'days_since_rain', 'rainfall', 'note'];
  const rows = [
    ['Hill, North', '30', '20', '20', '3', '5', 'said "dry"'],
    ['a\r\nb', '30', '20', '20', '3', '5', 'line\nbreak\rand CR'],
    ['\ufeff', '', '', '', '', '', '\u00e9 \u{1f525} \u2028 \u0000 \\ / \t'],
    ['x', '30', '20'],
  ];
  const csv = new TextDecoder('utf-8', { ignoreBOM: true }).decode(veldra.tableCsv(header, rows));
  // Quotes only where the reader needs them; a byte order mark starting the
  // table is quoted, so that it stays part of its cell.
  const lines = csv.split('\n');
  assert.equal(lines[0], '"\ufeffstation",temperature,humidity,wind,days_since_rain,rainfall,note');
  assert.equal(lines[1], '"Hill, North",30,20,20,3,5,"said ""dry"""');
  const read = veldra.rateRows(csv);
  assert.deepEqual(read.header, header);
  assert.deepEqual(read.rows.map((row) => row.cells), rows);
  // A lone surrogate half has no UTF-8 form: it becomes U+FFFD, as the
  // browser's own encoder writes it.
  const lone = veldra.rateRows(veldra.tableCsv(header, [['\ud800', ...rows[0].slice(1)]]));
  assert.equal(lone.rows[0].cells[0], '\ufffd');
  assert.throws(() => veldra.tableCsv(header, [[30, 20]]), TypeError);
});

// The page keeps a table as rateRows reads it and exports it through
// tableCsv: every byte that is not UTF-8 comes back, and a table of ';' and
// decimal commas is written with ',' and rated with its decimal separator.
test('a table read by rateRows and written back by tableCsv rates as veldra-rate rates the file', () => {
  const scratch = mkdtempSync(join(tmpdir(), 'veldra-web-'));
  try {
    for (const [what, bytes] of Object.entries(TABLES)) {
      const options = TABLE_OPTIONS[what];
      const read = veldra.rateRows(bytes, 'standard input', options);
      if (read.error) continue;
      const again = veldra.tableCsv(read.header, read.rows.map((row) => row.cells));
      const written = { decimalSeparator: options.decimalSeparator };
      for (const format of ['csv', 'jsonl']) {
        const expected = runVeldraRate(scratch, bytes, format, options).output;
        const exported = veldra.rateTable(again, format, 'standard input', written).output;
        assert.ok(Buffer.from(exported).equals(expected), `${what} (${format})`);
      }
    }
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});

test('calculate shows what the window shows: warnings, the error box text, substitutions', () => {
  const cases = [
    { inputs: ['30', '20', '20', '0', '0'], rating: '70', colourCode: 'Orange', colour: '#ff0000', shown: ['30', '20', '20', '10', '1'], guideLines: 2 },
    { inputs: ['15', '50', '10', '3', '0'], rating: '38', colourCode: 'Green', colour: '#008000', shown: ['15', '50', '10', '10', '1'], guideLines: 1 },
    { inputs: ['20', '40', '30', '5', '2'], rating: '57', colourCode: 'Yellow', colour: '#ffff00', shown: ['20', '40', '30', '5', '2'], guideLines: 1 },
    // A negative rating has no class: black, and no colour code or guide.
    { inputs: ['0', '100', '0', '10', '1'], rating: '-7', colourCode: '', colour: '#000000', shown: ['0', '100', '0', '10', '1'], guideLines: 0 },
    { inputs: ['71', '20', '20', '3', '5'], warning: 'Please enter a valid temperature value.' },
    { inputs: ['30', '101', '20', '3', '5'], warning: 'Please enter a valid humidity value.' },
    { inputs: ['30', '20', '201', '3', '5'], warning: 'Please enter a valid wind value.' },
    { inputs: ['', '20', '20', '3', '5'], error: "'' is not a valid floating point value." },
    { inputs: ['3x', '20', '20', '3', '5'], error: "'3x' is not a valid floating point value." },
  ];
  for (const c of cases) {
    const before = { ...veldra.startState(), rating: '12', discomfort: 'kept' };
    const result = veldra.calculate({ ...before, inputs: c.inputs });
    assert.equal(result.warning, c.warning ?? '', c.inputs.join());
    assert.equal(result.error, c.error ?? '', c.inputs.join());
    if (c.warning || c.error) {
      // Nothing on show changes but what the steps reached.
      assert.equal(result.state.rating, '12');
      assert.equal(result.state.discomfort, 'kept');
      continue;
    }
    assert.equal(result.state.rating, c.rating);
    assert.equal(result.state.colourCode, c.colourCode);
    assert.deepEqual(result.state.inputs, c.shown);
    assert.equal(result.state.controlGuide.length, c.guideLines);
    assert.equal(result.state.ratingColour, c.colour);
    assert.equal(result.state.colourCodeColour, c.colour);
  }
  const cleared = veldra.clear();
  assert.deepEqual(cleared.inputs, veldra.startState().inputs);
  assert.equal(cleared.ratingColour, '#000000');
});

// What the days view offers around a table: the options that read a table
// the given ones cannot, the readings a rated row shows other than typed,
// the markers a column seems to use and the rows they refuse when given.
test('rateRows suggests the options of a table of another separator, shows substitutions and markers', () => {
  const semicolons = TABLES['semicolon decimal comma'];
  const refused = veldra.rateRows(semicolons, "'days.csv'");
  assert.deepEqual(refused.rows, []);
  assert.match(refused.error, /try the separator ';'$/);
  assert.deepEqual(refused.suggested, { delimiter: ';', decimalSeparator: ',' });
  assert.equal(veldra.rateRows(semicolons, 'x', refused.suggested).error, '');
  // A table that reads, or that no other separator helps, suggests nothing.
  assert.equal(veldra.rateRows(TABLES['every row rated']).suggested, null);
  assert.equal(veldra.rateRows('station,note\nVale,x\n').suggested, null);
  assert.equal(veldra.rateRows('temperature\thumidity\twind\tdays_since_rain\trainfall\n2.5\t1\t1\t1\t1\n').suggested.delimiter, '\t');

  const header = 'temperature,humidity,wind,days_since_rain,rainfall\n';
  const rows = veldra.rateRows(`${header}25,40,20,0,0\n25,40,20,5,3\n25,40,20,0,x\n25,-999,20,5,3\n`).rows;
  assert.deepEqual(rows[0].shown, { 3: '10', 4: '1' });
  assert.equal(rows[1].shown, undefined);
  assert.equal(rows[2].shown, undefined, 'a refused row shows its readings as typed');

  const marked = `${header}25,-999,20,5,3\n-9.99e2,40,20,5,3\n25,40,20,5,3\n`;
  assert.deepEqual(
    veldra.rateRows(marked).likelyMarkers.map((m) => [m.reading, m.value]),
    [
      [0, -999],
      [1, -999],
    ],
  );
  const withMarker = veldra.rateRows(marked, 'x', { missing: ['-999'] });
  assert.deepEqual(withMarker.likelyMarkers, []);
  assert.deepEqual(
    withMarker.rows.map((row) => row.results.error),
    ['the humidity reading is missing', 'the temperature reading is missing', ''],
  );
});
