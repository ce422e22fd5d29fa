// The page's offline copy: its small files are cached at install; the page itself puts the
// engine and each part of the asset pack it downloads into the same cache. One cache a build: a
// new build's worker fills its own and drops the others.
'use strict';

const VERSION = '@VERSION@';
const CACHE = `glintrail-${VERSION}`;
const PRECACHED = @PRECACHED@;

self.addEventListener('install', (event) => {
  // No skipping the wait: a page keeps the worker of its own build, whose cache matches its index.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PRECACHED)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('glintrail-') && name !== CACHE)
      .map((name) => caches.delete(name)))));
});

// The page's own files come from the cache first; anything else (the web API) goes by.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) {
    return;
  }
  // The page with its options (?verbose, ?autoplay...) is the same page.
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: page })
    .then((cached) => cached || fetch(request).then((response) => {
      if (response.ok && !page) {
        cache.put(request, response.clone());
      }
      return response;
    }))));
});
