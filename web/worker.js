// The service worker: each build of the site kept whole in a cache of its own,
// and every page load given the files of one build only. web/site.js writes
// the build's name, its files' SHA-256 digests and the files kept into the
// copy it serves as sw.js.
//
// - A build's cache is filled with exactly that build's bytes: each file is
//   fetched with its digest as the request's integrity, from the browser's
//   HTTP cache first (the page that registered the worker has just fetched
//   it, so a first visit downloads each file once) and from the network when
//   the HTTP cache holds another build's file or none. Only a cache holding
//   every file gets the mark that makes it whole.
// - A page load (a navigation) takes the newest whole build and keeps it:
//   every later request of that page is answered from that build's cache, so
//   a page never mixes two builds, and a load never waits for the network.
//   Online, the browser meanwhile fetches sw.js anew; a new build fills its
//   own cache in the background and is taken by the next load, never by a
//   page already running.
// - Anything not kept (the icons) comes from the network, which counts as
//   gone when it has not answered within networkWaitMs, and then from any
//   cache that has it.
'use strict';
const build = '@BUILD@';
const digests = @DIGESTS@;  // file -> "sha256-..." for every file of the build; "./" is the page
const kept = @KEPT@;        // the files every load needs, cached at install
const cacheName = `zendrel-${build}`;
// Which build each page load took: client id -> cache name, kept in a cache
// too, since the browser may stop and restart the worker while a page runs.
const loadsName = 'zendrel-loads';
const wholeMark = 'zendrel-whole';
const networkWaitMs = 4000;
const loads = new Map();

const scope = new URL(self.registration.scope);
// The file of this site a URL names ("./" for the page), or null.
function fileOf(url) {
  const u = new URL(url);
  if (u.origin !== scope.origin || !u.pathname.startsWith(scope.pathname)) return null;
  const file = u.pathname.slice(scope.pathname.length);
  return file === '' || file === 'index.html' ? './' : file;
}

// fetch(), given up when no answer has begun within networkWaitMs.
async function fetchWithin(request) {
  const stop = new AbortController();
  const timer = setTimeout(() => stop.abort(), networkWaitMs);
  try {
    return await fetch(request, {signal: stop.signal});
  } finally {
    clearTimeout(timer);
  }
}

// A file of this build, its bytes checked against the build's digest.
async function fileOfThisBuild(file) {
  for (const cache of ['force-cache', 'reload']) {
    try {
      const response = await fetchWithin(new Request(file, {integrity: digests[file], cache}));
      if (response.ok) return response;
    } catch (wrongOrMissing) {
      // another build's bytes, or no answer: try the next way
    }
  }
  throw new Error(`${file} of build ${build} could not be fetched`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // What an earlier install left unfinished is of no use.
    for (const name of await caches.keys())
      if (name.startsWith('zendrel-') && name !== loadsName && !(await (await caches.open(name)).match(wholeMark)))
        await caches.delete(name);
    const cache = await caches.open(cacheName);
    await Promise.all(kept.map(async (file) => cache.put(file, await fileOfThisBuild(file))));
    await cache.put(wholeMark, new Response(String(Date.now())));
    await self.skipWaiting();
  })());
});

// The whole builds, newest first (by when each became whole).
async function wholeBuilds() {
  const whole = [];
  for (const name of await caches.keys()) {
    if (!name.startsWith('zendrel-') || name === loadsName) continue;
    const mark = await (await caches.open(name)).match(wholeMark);
    if (mark) whole.push({name, at: Number(await mark.text())});
  }
  return whole.sort((a, b) => b.at - a.at).map((b) => b.name);
}

async function remember(client, name) {
  loads.set(client, name);
  const record = new Response(JSON.stringify({name, at: Date.now()}));
  await (await caches.open(loadsName)).put(`loads/${client}`, record);
}

async function buildOf(client) {
  if (!client) return null;
  if (!loads.has(client)) {
    const record = await (await caches.open(loadsName)).match(`loads/${client}`);
    if (record) loads.set(client, (await record.json()).name);
  }
  return loads.get(client) || null;
}

// Removes what is remembered of pages that are gone (a page that has only
// begun to load may not be listed yet: its record is kept a minute) and the
// builds no page remembered took, but for the newest whole one.
async function tidy() {
  const alive = new Set((await self.clients.matchAll({includeUncontrolled: true})).map((c) => c.id));
  const records = await caches.open(loadsName);
  const used = new Set();
  for (const key of await records.keys()) {
    const client = decodeURIComponent(new URL(key.url).pathname.split('/').pop());
    const record = await (await records.match(key)).json();
    if (alive.has(client) || Date.now() - record.at < 60000) {
      used.add(record.name);
    } else {
      loads.delete(client);
      await records.delete(key);
    }
  }
  const [, ...older] = await wholeBuilds();
  for (const name of older) if (!used.has(name)) await caches.delete(name);
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await self.clients.claim();
    await tidy();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const file = fileOf(request.url);
  if (request.method !== 'GET' || file === null) return;
  event.respondWith((async () => {
    let name;
    if (request.mode === 'navigate') {
      // This load's build, kept for every request the page makes.
      [name] = await wholeBuilds();
      if (name) {
        await remember(event.resultingClientId || event.clientId, name);
        event.waitUntil(tidy());
      }
    } else {
      name = (await buildOf(event.clientId)) || (await wholeBuilds())[0];
    }
    if (name) {
      const answer = await (await caches.open(name)).match(file);
      if (answer) return answer;
    }
    try {
      return await fetchWithin(request);
    } catch (offline) {
      return (await caches.match(file, {ignoreSearch: true})) || Response.error();
    }
  })());
});
