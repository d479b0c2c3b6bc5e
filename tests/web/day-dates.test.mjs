// The days view's date rules (web/src/day-dates.js), in Node alone: the
// date column found by name, ISO and slash dates read in the order the
// column's values allow, impossible dates refused, the day after written
// as the day before was, and today on the local calendar.
import { test, mock } from 'node:test';
import assert from 'node:assert/strict';
import {
  dateOfDayNumber,
  dateOrderOf,
  dayNumber,
  findDateColumn,
  localToday,
  nextDay,
  parseDate,
} from '../../web/src/day-dates.js';

test('the date column is found by its name, in any place and case', () => {
  const cases = [
    [['date', 'temperature'], 0],
    [['station', 'Date', 'temperature'], 1],
    [['temperature', ' DATE '], 1],
    [['date', 'Date'], 0],
    [['dates', 'day', 'when'], -1],
    [['update', 'date of rain'], -1],
    [[], -1],
  ];
  for (const [header, index] of cases) assert.equal(findDateColumn(header), index, JSON.stringify(header));
});

const date = (year, month, day) => ({ year, month, day });
const ORDERS = ['iso', 'day-first', 'month-first', 'ambiguous'];

test('ISO dates read in every order; impossible ones are refused', () => {
  const cases = [
    ['2024-03-05', date(2024, 3, 5)],
    [' 2024-03-05 ', date(2024, 3, 5)],
    ['2024-02-29', date(2024, 2, 29)], // leap year
    ['2000-02-29', date(2000, 2, 29)], // a 400th year is a leap year
    ['1900-02-29', null], // a 100th is not
    ['2023-02-29', null],
    ['2024-02-30', null],
    ['2024-04-31', null],
    ['2024-12-31', date(2024, 12, 31)],
    ['2024-13-01', null],
    ['2024-00-10', null],
    ['2024-01-00', null],
    ['2024-3-5', null],
    ['20240305', null],
    ['2024-03-05T00:00', null],
    ['', null],
    ['yesterday', null],
  ];
  for (const [text, expected] of cases) {
    for (const order of ORDERS) assert.deepEqual(parseDate(text, order), expected, `${JSON.stringify(text)} ${order}`);
  }
});

test('slash dates read day-first or month-first, never otherwise', () => {
  // [text, day-first, month-first]; 'iso' and 'ambiguous' read none.
  const cases = [
    ['13/01/2024', date(2024, 1, 13), null],
    ['01/13/2024', null, date(2024, 1, 13)],
    ['5/3/2024', date(2024, 3, 5), date(2024, 5, 3)],
    ['05/03/2024', date(2024, 3, 5), date(2024, 5, 3)],
    ['13/13/2024', null, null],
    ['29/02/2024', date(2024, 2, 29), null],
    ['29/02/2023', null, null],
    ['31/04/2024', null, null],
    ['02/29/2024', null, date(2024, 2, 29)],
    ['0/1/2024', null, null],
    ['5/3/24', null, null],
    ['5-3-2024', null, null],
  ];
  for (const [text, dayFirst, monthFirst] of cases) {
    assert.deepEqual(parseDate(text, 'day-first'), dayFirst, `${text} day-first`);
    assert.deepEqual(parseDate(text, 'month-first'), monthFirst, `${text} month-first`);
    assert.equal(parseDate(text, 'iso'), null, `${text} iso`);
    assert.equal(parseDate(text, 'ambiguous'), null, `${text} ambiguous`);
  }
});

test("a column's own slash dates settle their order, or leave the choice", () => {
  const cases = [
    [[], 'iso'],
    [['2024-01-01', '2024-02-30', ''], 'iso'],
    [['13/01/2024', '02/01/2024'], 'day-first'],
    [['01/13/2024', '01/02/2024'], 'month-first'],
    [['01/02/2024', '03/04/2024'], 'ambiguous'],
    [['2024-01-01', '5/3/2024'], 'ambiguous'],
    // The day part of an impossible date still says which part it is.
    [['30/02/2024', '01/03/2024'], 'day-first'],
    [['02/30/2024', '03/01/2024'], 'month-first'],
    // Values that settle it both ways: the order most of them fit, or the
    // user's choice on a tie.
    [['13/01/2024', '14/01/2024', '01/13/2024'], 'day-first'],
    [['13/01/2024', '01/13/2024'], 'ambiguous'],
    [['13/13/2024', '01/02/2024'], 'ambiguous'],
  ];
  for (const [texts, order] of cases) assert.equal(dateOrderOf(texts), order, JSON.stringify(texts));
});

test('the day after is written as the day before was', () => {
  const cases = [
    ['2024-02-28', 'iso', '2024-02-29'],
    ['2024-02-29', 'iso', '2024-03-01'],
    ['2023-02-28', 'iso', '2023-03-01'],
    ['2024-12-31', 'iso', '2025-01-01'],
    ['2024-01-31', 'day-first', '2024-02-01'],
    ['31/12/2024', 'day-first', '01/01/2025'],
    ['28/02/2024', 'day-first', '29/02/2024'],
    ['5/3/2024', 'day-first', '6/3/2024'],
    ['31/3/2024', 'day-first', '1/4/2024'],
    ['12/31/2024', 'month-first', '01/01/2025'],
    ['2/28/2023', 'month-first', '3/1/2023'],
    ['2024-02-30', 'iso', null],
    ['13/13/2024', 'day-first', null],
    ['5/3/2024', 'iso', null],
    ['', 'iso', null],
    ['9999-12-31', 'iso', null],
  ];
  for (const [text, order, next] of cases) assert.equal(nextDay(text, order), next, `${text} ${order}`);
});

test('day numbers count the days from 1970-01-01 as UTC dates do, both ways', () => {
  const from = Date.UTC(1600, 0, 1) / 86400000;
  const to = Date.UTC(2401, 0, 1) / 86400000;
  for (let n = from; n < to; ++n) {
    const utc = new Date(n * 86400000);
    const expected = date(utc.getUTCFullYear(), utc.getUTCMonth() + 1, utc.getUTCDate());
    const found = dateOfDayNumber(n);
    if (found.year !== expected.year || found.month !== expected.month || found.day !== expected.day) {
      assert.deepEqual(found, expected, `day ${n}`);
    }
    if (dayNumber(expected) !== n) assert.equal(dayNumber(expected), n, JSON.stringify(expected));
  }
});

test("today is the local calendar's, not UTC's", (t) => {
  const zone = process.env.TZ;
  t.after(() => {
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
  });
  // [time zone, instant, local date]
  const cases = [
    ['Australia/Sydney', '2024-04-17T21:00:00Z', '2024-04-18'], // 07:00 on the 18th
    ['Australia/Sydney', '2024-04-18T13:59:00Z', '2024-04-18'], // 23:59
    ['America/Los_Angeles', '2024-04-18T05:00:00Z', '2024-04-17'],
    ['Pacific/Kiritimati', '2024-12-31T10:30:00Z', '2025-01-01'],
    ['UTC', '2024-04-17T21:00:00Z', '2024-04-17'],
  ];
  for (const [timeZone, instant, expected] of cases) {
    process.env.TZ = timeZone;
    assert.equal(localToday(new Date(instant)), expected, `${timeZone} ${instant}`);
  }
  // Without a time given, the clock's.
  process.env.TZ = 'Australia/Sydney';
  mock.timers.enable({ apis: ['Date'], now: Date.parse('2024-04-17T21:00:00Z') });
  t.after(() => mock.timers.reset());
  assert.equal(localToday(), '2024-04-18');
});
