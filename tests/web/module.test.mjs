// The WebAssembly module through its own JavaScript API, against the
// native Linux build: the typed grid of the result dump line by line, and
// rateTable byte for byte against veldra-rate.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { loadModule } from '../../web/build/load-module.mjs';
import { MODULE_FOLDER, NATIVE_DUMP, VELDRA_RATE } from './paths.mjs';
import { TABLES } from './tables.mjs';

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
        const run = spawnSync(VELDRA_RATE, ['--format', format, '-o', output, input]);
        const rated = veldra.rateTable(bytes, format, `'${input}'`);
        const name = `${what} (${format})`;
        assert.equal(rated.status, run.status, `${name}: ${run.stderr}`);
        const written = existsSync(output) ? readFileSync(output) : Buffer.alloc(0);
        assert.ok(Buffer.from(rated.output).equals(written), `${name}: output differs`);
        const diagnostics = run.stderr.toString();
        if (run.status === 2) {
          assert.equal(`${rated.message}\n`, diagnostics, name);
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

test('rateRows gives each row what veldra-rate writes for it, and a malformed table its message', () => {
  const bytes = TABLES['quoted cells and line breaks'];
  const rows = veldra.rateRows(bytes).rows;
  const jsonl = new TextDecoder().decode(veldra.rateTable(bytes, 'jsonl').output).trim().split('\n');
  assert.equal(rows.length, jsonl.length);
  rows.forEach((row, i) => {
    const written = JSON.parse(jsonl[i]);
    assert.deepEqual(
      [row.rating, row.dangerClass, row.discomfort, row.comfortClass, row.error],
      [written.rating, written.danger_class, written.discomfort, written.comfort_class, written.error].map((v) =>
        v === null ? '' : String(v),
      ),
    );
  });
  assert.deepEqual(rows.map((row) => row.line), [2, 4, 5, 6, 7, 8]);
  const refused = veldra.rateRows(TABLES['quote left open'], "'days.csv'");
  assert.deepEqual(refused.rows, []);
  assert.equal(refused.error, veldra.rateTable(TABLES['quote left open'], 'csv').message);
  assert.match(refused.error, /^veldra-rate: malformed CSV at line 3: /);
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
