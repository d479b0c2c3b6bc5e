// The service worker: keeps every file of the site in one cache named by
// the hash of all their contents, so the page loads and rates with no
// network after the first visit, and an update brings the whole new set at
// once: the new cache is filled completely before it is used, and the old
// one is then removed. A new version waits until the page's user chooses to
// reload (the page offers it), so that no page runs on a mix of two sets;
// the first one takes over at once. The build fills in the file list and
// the version.
const VERSION = '__VERSION__';
const FILES = __FILES__;
const CACHE = `veldra-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // Past any HTTP cache, so that no file of an older set slips in.
      await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
      if (!self.registration.active) await self.skipWaiting();
    })(),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'use-new-version') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name !== CACHE) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const key = request.mode === 'navigate' ? './' : request;
      return (await cache.match(key, { ignoreSearch: true })) ?? fetch(request);
    })(),
  );
});
