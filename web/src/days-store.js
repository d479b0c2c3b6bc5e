// Where the days view keeps its table between visits: the browser's
// IndexedDB, which holds tables of any size the quota allows (local storage
// holds one string of a few megabytes). The rows are kept in chunks of
// CHUNK_ROWS, so that an edit rewrites one chunk, not the whole table.
//
// Every save carries the revision it was made from; a save from a tab that
// missed another tab's save is refused (StaleTableError) rather than
// writing over it, and each save is announced to the other tabs on a
// BroadcastChannel, so that they show the new table.
const DATABASE = 'veldra';
const TABLES = 'tables';
const CHUNKS = 'chunks';
const KEY = 'days';
export const CHUNK_ROWS = 2000;
const OLD_STORAGE_KEY = 'veldra-days';

export class StaleTableError extends Error {
  constructor() {
    super('another tab changed the table');
    this.name = 'StaleTableError';
  }
}

const done = (request) =>
  new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

const finished = (transaction) =>
  new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onabort = () => reject(transaction.error ?? new Error('the browser ended the save'));
    transaction.onerror = () => {};
  });

function openDatabase() {
  const request = indexedDB.open(DATABASE, 1);
  request.onupgradeneeded = () => {
    request.result.createObjectStore(TABLES);
    request.result.createObjectStore(CHUNKS);
  };
  return done(request);
}

// A table kept by an earlier version of the page in local storage, once:
// it is moved into the store by the first save.
function oldTable() {
  try {
    const kept = JSON.parse(localStorage.getItem(OLD_STORAGE_KEY) ?? 'null');
    const texts = (row) => Array.isArray(row) && row.every((cell) => typeof cell === 'string');
    if (kept !== null && texts(kept.header) && Array.isArray(kept.rows) && kept.rows.every(texts)) {
      return { name: '', header: kept.header, rows: kept.rows, options: {} };
    }
  } catch {
    // Unreadable: left behind.
  }
  return null;
}

export async function openDaysStore() {
  const database = await openDatabase();
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('veldra-days') : null;
  let revision = 0;

  return {
    // The kept table { name, header, rows, options }, or null.
    async load() {
      const transaction = database.transaction([TABLES, CHUNKS], 'readonly');
      const meta = await done(transaction.objectStore(TABLES).get(KEY));
      if (!meta) {
        revision = 0;
        return oldTable();
      }
      const chunks = await Promise.all(
        Array.from({ length: meta.chunks }, (_, k) => done(transaction.objectStore(CHUNKS).get(k))),
      );
      revision = meta.revision;
      return { name: meta.name, header: meta.header, rows: chunks.flat(), options: meta.options };
    },

    // Writes the chunks numbered in `chunks` (all of them when null) and
    // the table's header, name and options; rejects with StaleTableError
    // when another tab saved since this one loaded or saved, or with the
    // browser's error (QuotaExceededError when the storage is full).
    async save(table, chunks = null) {
      const transaction = database.transaction([TABLES, CHUNKS], 'readwrite');
      const tables = transaction.objectStore(TABLES);
      const chunkStore = transaction.objectStore(CHUNKS);
      const ending = finished(transaction);
      const meta = await done(tables.get(KEY));
      if ((meta?.revision ?? 0) !== revision) {
        transaction.abort();
        await ending.catch(() => {});
        throw new StaleTableError();
      }
      const count = Math.ceil(table.rows.length / CHUNK_ROWS);
      // One chunk at a time: the browser copies each in the task that puts
      // it, and a whole large table at once would hold up the page.
      for (const k of chunks ?? Array.from({ length: count }, (_, i) => i)) {
        if (k < count) await done(chunkStore.put(table.rows.slice(k * CHUNK_ROWS, (k + 1) * CHUNK_ROWS), k));
      }
      for (let k = count; k < (meta?.chunks ?? 0); ++k) chunkStore.delete(k);
      const next = revision + 1;
      tables.put(
        { name: table.name, header: table.header, options: table.options, chunks: count, revision: next },
        KEY,
      );
      await ending;
      revision = next;
      localStorage.removeItem(OLD_STORAGE_KEY);
      channel?.postMessage({ revision });
    },

    // Calls `changed` when another tab has saved a newer table.
    onChangedElsewhere(changed) {
      if (channel) {
        channel.onmessage = (event) => {
          if (event.data?.revision > revision) changed();
        };
      }
    },
  };
}

// Asks the browser to keep the store through storage pressure; it decides.
export function askToPersist() {
  navigator.storage?.persist?.().catch(() => {});
}
