// The page's files kept for offline play. Network first, so a new build is taken as soon as the network
// has it; the cache answers when there is none.
'use strict';
const CACHE = 'cradlewick-page';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
  'cradlewick.js', 'cradlewick.wasm', 'cradlewick.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((hit) => hit || Promise.reject(new Error('offline')))),
  );
});
