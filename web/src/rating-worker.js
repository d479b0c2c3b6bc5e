// The rating worker: reads and rates a whole table off the page's thread,
// so that a large file never freezes the page. It runs the module the page
// runs (one copy of its glue, shared by the bundles) and hands back the
// module's column-wise result untouched; the page turns it into rows.
import createVeldra from 'veldra-module';

let module = null;

self.addEventListener('message', async (event) => {
  const { id, wasm, bytes, name, options } = event.data;
  try {
    module ??= await createVeldra({ locateFile: () => wasm });
    const columns = module.rateRowColumns(new Uint8Array(bytes), name, options);
    self.postMessage({ id, columns }, [columns.lines.buffer, columns.refusals.buffer]);
  } catch (error) {
    self.postMessage({ id, failure: String(error?.message ?? error) });
  }
});
