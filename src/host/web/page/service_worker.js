// The page's service worker: the network first, so that a new build is never served stale, and
// the files of the last build kept whole when the network is gone. Each build's cache has its own
// name (the writer of the site sets it from the release's version and the files' contents) and is
// filled only by that build's worker, with that build's bytes; the others are dropped once it is
// active, so that the offline copy switches from one whole build to the next in one step.
const cacheName = 'varnsel-@VERSION@-@BUILD@';
// Each file with the SHA-256 of this build's bytes.
const files = {@FILES@};

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// All of this build's files as it made them, or nothing: a server that holds another build (or
// is half way to one) fails the install, the build in use staying whole; the browser tries again
// at a later visit.
async function keepThisBuild() {
  // Revalidated, not fetched again: the visit that installs us has just loaded them.
  const fetched = await Promise.all(Object.entries(files).map(async ([file, hash]) => {
    const response = await fetch(new Request(file, { cache: 'no-cache' }));
    if (!response.ok || await sha256(await response.clone().arrayBuffer()) !== hash) {
      throw new Error(`${file} is not this build's`);
    }
    return [file, response];
  }));
  await caches.delete(cacheName);  // what an install that failed half way may have left
  const cache = await caches.open(cacheName);
  await Promise.all(fetched.map(([file, response]) => cache.put(file, response)));
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepThisBuild().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('varnsel-') &&
      name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Nothing the network gives is put into the cache: a newer build's file there would stand beside
// this build's others.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(fetch(request, { cache: 'no-cache' }).catch(() => caches.open(cacheName)
    // A shared moment (?until=...) opens offline as the page itself.
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' })
      .then((cached) => cached || (request.mode === 'navigate' ? cache.match('./') : undefined)))
    .then((cached) => cached || Response.error())));
});
