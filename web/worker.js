// The service worker: every file of the site kept in a cache named after the
// build (web/site.js writes the build's name and file list into the copy it
// serves as sw.js), so that a visit with the network off still plays.
//
// A request goes to the network first and to the cache only when the network
// fails: online, every visit gets the build the server has now, so a new build
// is picked up on the very next visit, and the files of one page never mix two
// builds. The worker of a new build fills its own cache whole before it takes
// over, then removes the caches of older builds.
'use strict';
const build = '@BUILD@';
const files = @FILES@;
const cacheName = `zendrel-${build}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    await cache.addAll(files.map((file) => new Request(file, {cache: 'reload'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('zendrel-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    try {
      return await fetch(request);
    } catch (offline) {
      const cached = await caches.match(request, {cacheName, ignoreSearch: true});
      return cached || Response.error();
    }
  })());
});
