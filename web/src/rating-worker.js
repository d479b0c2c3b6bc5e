// The rating worker: reads and rates a whole table off the page's thread,
// so that a large file or kept table never freezes the page. It runs the
// module the page runs (one copy of its glue, shared by the bundles),
// parses the module's column-wise result here and hands it over in parts
// of PART_ROWS rows: the page takes each part in a task of its own, short
// enough not to hold up typing or drawing.
import createVeldra from 'veldra-module';
import { parseColumns } from './rated-columns.js';

const PART_ROWS = 2000;
let loading = null;

// The first message, sent as the worker starts, loads the module ahead of
// the first table.
self.addEventListener('message', async (event) => {
  const { id, wasm, input, name, options } = event.data;
  try {
    loading ??= createVeldra({ locateFile: () => wasm });
    const module = await loading;
    if (id === undefined) return;
    // A file's bytes, or a kept table's header and rows written as CSV here.
    const bytes = input.header ? module.csvOfCells(JSON.stringify([input.header, ...input.rows])) : new Uint8Array(input);
    const { lines, refusals, cells, substitutions, results, ...head } = parseColumns(module.rateRowColumns(bytes, name, options));
    self.postMessage({ id, head, count: cells.length });
    for (let from = 0; from < cells.length; from += PART_ROWS) {
      const to = from + PART_ROWS;
      const part = {
        lines: lines.slice(from, to),
        refusals: refusals.slice(from, to),
        cells: cells.slice(from, to),
        substitutions: substitutions.slice(from, to),
        results: {},
      };
      for (const column in results) part.results[column] = results[column].slice(from, to);
      self.postMessage({ id, part }, [part.lines.buffer, part.refusals.buffer]);
    }
  } catch (error) {
    self.postMessage({ id, failure: String(error?.message ?? error) });
  }
});
