// The days view's dates, as pure functions on the cells' texts:
//
//   findDateColumn(header)        the index of the column named "date" (in
//                                 any case, spaces around it ignored), or -1
//   dateOrderOf(texts)            how a column's slash dates read: 'iso' (it
//                                 has none), 'day-first', 'month-first', or
//                                 'ambiguous' when its values fit both ways
//                                 equally (the caller lets the user choose)
//   parseDate(text, order)        { year, month, day }, or null for a text
//                                 that is no date or an impossible one
//                                 (2024-02-30, 13/13/2024)
//   formatDate(date, order, padded)  a date as text in that order
//   nextDay(text, order)          the day after `text`, written as it is, or
//                                 null when `text` is no date (or 9999-12-31)
//   localToday(now)               today on the local calendar, YYYY-MM-DD
//   dayNumber(date), dateOfDayNumber(n)  days since 1970-01-01, both ways
//
// YYYY-MM-DD is read in every order; D/M/YYYY only in 'day-first' and
// M/D/YYYY only in 'month-first', one or two digits a part. The calendar
// is the Gregorian one, for every year, and no time zone is involved but
// the local one localToday() is asked for.

const ISO = /^(\d{4})-(\d{2})-(\d{2})$/;
const SLASH = /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/;

export function findDateColumn(header) {
  return header.findIndex((name) => name.trim().toLowerCase() === 'date');
}

const isLeap = (year) => (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;

export function daysInMonth(year, month) {
  return month === 2 ? (isLeap(year) ? 29 : 28) : [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1];
}

function validDate(year, month, day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) ? { year, month, day } : null;
}

// A column's slash dates settle the order by their form alone: a first part
// above 12 can only be a day (day-first), a second part above 12 likewise
// (month-first); the order most of them fit wins. A day beyond its month's
// end (30/02) still says which part is the day; the date itself is then
// impossible, and parseDate says so.
export function dateOrderOf(texts) {
  let slashes = 0;
  let dayFirst = 0;
  let monthFirst = 0;
  for (const text of texts) {
    const match = SLASH.exec(text.trim());
    if (!match) continue;
    const [a, b] = [Number(match[1]), Number(match[2])];
    slashes += 1;
    if (b >= 1 && b <= 12 && a >= 1 && a <= 31) dayFirst += 1;
    if (a >= 1 && a <= 12 && b >= 1 && b <= 31) monthFirst += 1;
  }
  if (slashes === 0) return 'iso';
  if (dayFirst === monthFirst) return 'ambiguous';
  return dayFirst > monthFirst ? 'day-first' : 'month-first';
}

export function parseDate(text, order) {
  const trimmed = text.trim();
  const iso = ISO.exec(trimmed);
  if (iso) return validDate(Number(iso[1]), Number(iso[2]), Number(iso[3]));
  const slash = order === 'day-first' || order === 'month-first' ? SLASH.exec(trimmed) : null;
  if (!slash) return null;
  const [a, b, year] = [Number(slash[1]), Number(slash[2]), Number(slash[3])];
  return order === 'day-first' ? validDate(year, b, a) : validDate(year, a, b);
}

// 'iso' or any order but the slash ones gives YYYY-MM-DD; `padded` gives
// the slash forms' parts two digits.
export function formatDate({ year, month, day }, order = 'iso', padded = true) {
  const two = (n) => String(n).padStart(2, '0');
  const part = padded ? two : String;
  const yyyy = String(year).padStart(4, '0');
  if (order === 'day-first') return `${part(day)}/${part(month)}/${yyyy}`;
  if (order === 'month-first') return `${part(month)}/${part(day)}/${yyyy}`;
  return `${yyyy}-${two(month)}-${two(day)}`;
}

// Days since 1970-01-01 (negative before it), counted in whole eras of
// 400 years so that no Date and no time zone is involved.
export function dayNumber({ year, month, day }) {
  const y = month <= 2 ? year - 1 : year;
  const era = Math.floor(y / 400);
  const yearOfEra = y - era * 400;
  const dayOfYear = Math.floor((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5) + day - 1;
  const dayOfEra = yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

export function dateOfDayNumber(n) {
  const z = n + 719468;
  const era = Math.floor(z / 146097);
  const dayOfEra = z - era * 146097;
  const yearOfEra = Math.floor((dayOfEra - Math.floor(dayOfEra / 1460) + Math.floor(dayOfEra / 36524) - Math.floor(dayOfEra / 146096)) / 365);
  const dayOfYear = dayOfEra - (365 * yearOfEra + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100));
  const shifted = Math.floor((5 * dayOfYear + 2) / 153);
  const day = dayOfYear - Math.floor((153 * shifted + 2) / 5) + 1;
  const month = shifted < 10 ? shifted + 3 : shifted - 9;
  return { year: yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day };
}

// The day after keeps the text's form: ISO stays ISO, a slash date keeps
// its order, and its parts stay unpadded when one of them was written with
// a single digit (5/3/2024, 31/3/2024), two digits otherwise.
export function nextDay(text, order) {
  const date = parseDate(text, order);
  if (date === null) return null;
  const next = dateOfDayNumber(dayNumber(date) + 1);
  if (next.year > 9999) return null;
  const slash = SLASH.exec(text.trim());
  if (!slash) return formatDate(next);
  return formatDate(next, order, slash[1].length === 2 && slash[2].length === 2);
}

// Today where the user is: a date written at 07:00 in Sydney is that day's,
// not the day before that UTC still has.
export function localToday(now = new Date()) {
  return formatDate({ year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() });
}
