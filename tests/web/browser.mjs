// Debian's Chromium driven by playwright-core, never a downloaded browser.
import { after, before } from 'node:test';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { serve } from '../../web/build/serve.mjs';
import { SITE } from './paths.mjs';

const require = createRequire(new URL('../../web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

export const CHROMIUM = process.env.VELDRA_CHROMIUM ?? '/usr/bin/chromium';
export const CHROMIUM_FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// A browser with a fresh profile of its own; close() removes it.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'veldra-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport: { width: 360, height: 740 },
    serviceWorkers: 'allow',
    acceptDownloads: true,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the site at `address` with its errors, Content-Security-Policy
// reports and requests to any other origin gathered in `problems`, once the
// module is ready, as on a first visit: nothing kept by an earlier page.
export async function openFreshPage(context, address) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('request', (request) => {
    if (!request.url().startsWith(address) && !request.url().startsWith('blob:')) {
      problems.push(`request to ${request.url()}`);
    }
  });
  await page.goto(address);
  await page.waitForSelector('body[data-ready="true"]');
  await page.evaluate(async () => {
    localStorage.clear();
    await new Promise((resolve) => {
      const request = indexedDB.deleteDatabase('veldra');
      request.onsuccess = request.onerror = request.onblocked = resolve;
    });
  });
  await page.goto(address);
  await page.waitForSelector('body[data-ready="true"]');
  return { page, problems };
}

// For a test file: the built site served on a port of its own and one
// browser for its tests, from before the first test to after the last, and
// a scratch folder (named from `prefix`) removed after them.
export function siteSuite(prefix) {
  const site = { scratch: mkdtempSync(join(tmpdir(), prefix)), browser: null, address: null };
  let server;
  before(async () => {
    server = await serve(SITE, 0);
    site.address = `http://127.0.0.1:${server.address().port}/`;
    site.browser = await launchBrowser();
  });
  after(async () => {
    await site.browser?.close();
    server?.close();
    rmSync(site.scratch, { recursive: true, force: true });
  });
  return site;
}

export { require as webRequire };
