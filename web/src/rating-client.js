// The page's side of the rating worker (rating-worker.js): a whole table
// read and rated off the page's thread, as rateRows gives it. Null where
// the browser has no module workers; the page then rates on its own thread.
import { rowsOf } from './veldra-api.js';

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
  let next = 0;
  const waiting = new Map();
  worker.addEventListener('message', (event) => {
    const { id, columns, failure } = event.data;
    const call = waiting.get(id);
    waiting.delete(id);
    if (failure === undefined) call.resolve(rowsOf(columns));
    else call.reject(new Error(failure));
  });
  worker.addEventListener('error', () => {
    for (const call of waiting.values()) call.reject(new Error('the rating worker stopped'));
    waiting.clear();
  });
  return {
    // { header, rows, error, suggested, likelyMarkers }, as rateRows.
    rateRows(bytes, name, options) {
      const id = ++next;
      return new Promise((resolve, reject) => {
        waiting.set(id, { resolve, reject });
        worker.postMessage({ id, wasm, bytes, name, options });
      });
    },
  };
}
