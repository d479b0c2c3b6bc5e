// A small static server for the built site, as any static host would serve
// it: the right types (the module as application/wasm), gzip where the
// browser takes it, and the page and its service worker always checked
// for a newer version.
//   node serve.mjs FOLDER [PORT]      serves on 127.0.0.1, 8080 by default
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.csv': 'text/csv; charset=utf-8',
};
const COMPRESSED = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest', '.svg', '.csv']);

export function serve(folder, port = 8080, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(file);
      const type = extname(file);
      const headers = { 'Content-Type': TYPES[type] ?? 'application/octet-stream' };
      // Hashed names (ours, or esbuild's eight characters) never change; the
      // others are checked every time.
      headers['Cache-Control'] = /-([0-9a-f]{12}|[A-Z0-9]{8})\./.test(file)
        ? 'public, max-age=31536000, immutable'
        : 'no-cache';
      if (COMPRESSED.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        body = gzipSync(body, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((resolveListening) => {
    server.listen(port, host, () => resolveListening(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder = 'build/web', port = '8080'] = process.argv.slice(2);
  const server = await serve(folder, Number(port));
  const { address, port: listening } = server.address();
  console.log(`Serving ${resolve(folder)} at http://${address}:${listening}/ (Ctrl+C stops)`);
}
