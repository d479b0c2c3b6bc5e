// A table of text cells as CSV, for the module to read: cells quoted only
// when they hold a comma, a quote or a line break, lines ended by LF.
function cellText(cell) {
  return /[",\r\n]/.test(cell) ? `"${cell.replaceAll('"', '""')}"` : cell;
}

export function tableToCsv(header, rows) {
  const lines = [header.map(cellText).join(',')];
  for (const row of rows) {
    lines.push(row.map(cellText).join(','));
  }
  return lines.join('\n') + '\n';
}
