// The page's offline copy. Each build's files go whole into a cache named by the build's version
// (scripts/web_page.mjs writes both in). Online, the page loads from the network (revalidated, so
// a new build shows at once and its files never mix with an older build's); offline, it loads
// this build's copy. A new build's worker takes over once its copy is complete and drops the old.
const version = '';
const files = [];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== version).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch(async () => {
    const cache = await caches.open(version);
    // The page's query is its command line: any query opens the same page.
    const copy = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (copy) return copy;
    throw new Error(`${request.url} is not in the offline copy`);
  }));
});
