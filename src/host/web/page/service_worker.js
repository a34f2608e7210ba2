// The page's service worker: the network first, so that a new build is never served stale, and
// the files of the last visit when the network is gone. Each build's cache has its own name (the
// writer of the site sets it from the release's version and the files' contents); the others are
// dropped once it is active.
const cacheName = 'varnsel-@VERSION@-@BUILD@';
const files = [@FILES@];

self.addEventListener('install', (event) => {
  // Revalidated, not fetched again: the visit that installs us has just loaded them.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('varnsel-') &&
      name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(fetch(request, { cache: 'no-cache' }).then((response) => {
    if (response.ok && !new URL(request.url).search) {
      const copy = response.clone();
      // Into this build's cache only while it is the one in use: a newer worker drops it.
      caches.has(cacheName).then((kept) => kept && caches.open(cacheName)
        .then((cache) => cache.put(request, copy)));
    }
    return response;
  }, () => caches.open(cacheName)
    // A shared moment (?until=...) opens offline as the page itself.
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' })
      .then((cached) => cached || (request.mode === 'navigate' ? cache.match('./') : undefined)))
    .then((cached) => cached || Response.error())));
});
