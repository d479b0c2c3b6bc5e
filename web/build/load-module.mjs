// Makes the module in Node. Emscripten's ES module reaches for require and
// __dirname in Node, which an ES module scope lacks; they are given here,
// and the .wasm is handed over read.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { wrapModule } from '../src/veldra-api.js';

export async function loadModule(moduleFolder) {
  const folder = resolve(moduleFolder);
  globalThis.require ??= createRequire(import.meta.url);
  globalThis.__dirname ??= dirname(folder);
  const { default: createVeldra } = await import(pathToFileURL(join(folder, 'veldra.mjs')).href);
  const module = await createVeldra({ wasmBinary: readFileSync(join(folder, 'veldra.wasm')) });
  return wrapModule(module);
}
