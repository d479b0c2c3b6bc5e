// The page's side of the rating worker (rating-worker.js): a whole table
// read and rated off the page's thread, as rateRows gives it, its rows put
// together part by part as they come. Null where the browser has no module
// workers; the page then rates on its own thread.
import { rowObjects } from './rated-columns.js';

export function startRatingWorker() {
  const script = document.querySelector('meta[name="veldra-rating-worker"]')?.content;
  const wasm = document.querySelector('link[rel="preload"][as="fetch"]')?.href;
  if (!script || !wasm || typeof Worker !== 'function') return null;
  let worker;
  try {
    worker = new Worker(script, { type: 'module' });
  } catch {
    return null;
  }
  worker.postMessage({ wasm });
  let next = 0;
  const waiting = new Map();
  worker.addEventListener('message', (event) => {
    const { id, head, count, part, failure } = event.data;
    const call = waiting.get(id);
    if (!call) return;
    if (failure !== undefined) {
      waiting.delete(id);
      call.reject(new Error(failure));
      return;
    }
    if (head) {
      call.rated = { ...head, rows: [] };
      call.count = count;
    } else {
      for (const row of rowObjects(part)) call.rated.rows.push(row);
    }
    const rows = call.rated.rows.length;
    call.progress(rows / (call.count || 1));
    if (rows === call.count) {
      waiting.delete(id);
      call.resolve(call.rated);
    }
  });
  worker.addEventListener('error', () => {
    for (const call of waiting.values()) call.reject(new Error('the rating worker stopped'));
    waiting.clear();
  });
  return {
    // { header, rows, error, suggested, likelyMarkers }, as rateRows, of
    // a file's bytes or a table's { header, rows } of cell texts;
    // `progress` is told the share of the rows handed over so far.
    rateRows(input, name, options, progress = () => {}) {
      const id = ++next;
      return new Promise((resolve, reject) => {
        waiting.set(id, { resolve, reject, progress });
        worker.postMessage({ id, wasm, input, name, options });
      });
    },
  };
}
