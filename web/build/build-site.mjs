// Builds the site into a folder from the compiled module:
//   node build-site.mjs MODULE_FOLDER OUT_FOLDER
// The script and style bundled by esbuild, every file that changes between
// builds named by its content hash, the page and the manifest filled in
// with the window's texts from the module, the icons, and the service
// worker listing every file of the site with a version made from all
// their hashes.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';
import { loadModule } from './load-module.mjs';
import { pageHtml } from './page.mjs';

const web = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const [moduleFolder, outFolder] = process.argv.slice(2).map((p) => resolve(p));
const THEME_COLOUR = '#1f3f8f';

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

rmSync(outFolder, { recursive: true, force: true });
mkdirSync(join(outFolder, 'icons'), { recursive: true });

// A file under a name with its content hash; returns the name.
function emitHashed(stem, extension, bytes) {
  const name = `${stem}-${hashOf(bytes)}.${extension}`;
  writeFileSync(join(outFolder, name), bytes);
  return name;
}

const wasm = emitHashed('veldra', 'wasm', readFileSync(join(moduleFolder, 'veldra.wasm')));

// The module's glue serves Node too (the tests load it there); in the
// site its Node branch is dead code, dropped by saying so where the glue
// tells the environments apart. Every byte counts: the first visit
// fetches the whole site.
const NODE_TEST = 'var ENVIRONMENT_IS_NODE=typeof process=="object"&&typeof process.versions=="object"&&typeof process.versions.node=="string";';
const webOnlyGlue = {
  name: 'web-only-glue',
  setup(build) {
    build.onLoad({ filter: /veldra\.mjs$/ }, (args) => {
      const glue = readFileSync(args.path, 'utf8');
      if (!glue.includes(NODE_TEST)) console.warn('build-web: the glue tells Node apart in a way not known here; its Node branch stays');
      return { contents: glue.replace(NODE_TEST, '').replaceAll('ENVIRONMENT_IS_NODE', 'false'), loader: 'js' };
    });
  },
};

// The page's script and the rating worker's share one copy of the
// module's glue: esbuild splits what both import into a chunk of its own.
// Every name carries esbuild's content hash.
const bundle = await esbuild.build({
  entryPoints: {
    app: join(web, 'src/main.js'),
    'rating-worker': join(web, 'src/rating-worker.js'),
    style: join(web, 'src/style.css'),
  },
  bundle: true,
  splitting: true,
  minify: true,
  format: 'esm',
  platform: 'browser',
  target: ['es2022'],
  entryNames: '[name]-[hash]',
  chunkNames: 'chunk-[hash]',
  alias: { 'veldra-module': join(moduleFolder, 'veldra.mjs') },
  plugins: [webOnlyGlue],
  // Reached only in the module's Node branch, never in a browser.
  external: ['fs', 'path'],
  nodePaths: [join(web, 'node_modules')],
  write: false,
  outdir: outFolder,
  logLevel: 'warning',
});
let script;
let style;
let ratingWorker;
for (const file of bundle.outputFiles) {
  const name = basename(file.path);
  writeFileSync(join(outFolder, name), file.contents);
  if (name.startsWith('app-') && name.endsWith('.js')) script = name;
  if (name.startsWith('rating-worker-')) ratingWorker = name;
  if (name.endsWith('.css')) style = name;
}

for (const icon of readdirSync(join(web, 'public/icons'))) {
  copyFileSync(join(web, 'public/icons', icon), join(outFolder, 'icons', icon));
}

const veldra = await loadModule(moduleFolder);
const texts = veldra.windowTexts();
writeFileSync(
  join(outFolder, 'index.html'),
  pageHtml(texts, { script, style, wasm, ratingWorker, themeColour: THEME_COLOUR }),
);
const manifest = {
  name: texts.title,
  short_name: texts.title.split(' ')[0],
  description: texts.caption,
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#ffffff',
  theme_color: THEME_COLOUR,
  icons: [
    { src: 'icons/icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: 'icons/icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
};
writeFileSync(join(outFolder, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

// Every file of the site but the worker itself, the page under "./" (the
// address it is opened at); the version is the hash of all their hashes.
const files = [];
const walk = (folder, prefix) => {
  for (const entry of readdirSync(folder, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    if (entry.isDirectory()) walk(join(folder, entry.name), `${prefix}${entry.name}/`);
    else files.push(`${prefix}${entry.name}`);
  }
};
walk(outFolder, '');
const version = hashOf(files.map((f) => `${f} ${hashOf(readFileSync(join(outFolder, f)))}`).join('\n'));
const precached = files.map((f) => (f === 'index.html' ? './' : f));
// Minified as the page's scripts are, but for the version's line, left as
// it reads for whoever looks for the version.
const workerSource = readFileSync(join(web, 'src/sw.js'), 'utf8')
  .replace("const VERSION = '__VERSION__';", '')
  .replace('__FILES__', JSON.stringify(precached));
const { code: workerCode } = await esbuild.transform(workerSource, { minify: true, target: 'es2022' });
writeFileSync(join(outFolder, 'sw.js'), `const VERSION = ${JSON.stringify(version)};\n${workerCode}`);
console.log(`build-web: ${outFolder} (version ${version}, ${files.length + 1} files)`);
