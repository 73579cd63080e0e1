// Keeps the game's files, so that after one visit it starts without the
// network and can be installed as an app. web/make_site.js fills in the
// build's name and its files.
//
// The cache is named for the build: a new build's worker fills a cache of
// its own with all of its files before it takes over, then deletes the
// caches of older builds, so the page never gets files of two builds.
'use strict';
const BUILD = '{{build}}';
const FILES = {{files}};
const CACHE_PREFIX = 'glimbo-';
const CACHE = CACHE_PREFIX + BUILD;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(FILES.map((name) => new Request(name, { cache: 'no-cache' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((keys) => Promise.all(keys.filter((key) => key.startsWith(CACHE_PREFIX) && key !== CACHE)
            .map((key) => caches.delete(key))))
        .then(() => self.clients.claim()));
});

// The build's own files come from its cache; anything else from the network.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET')
        return;
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
        return;
    let name = url.pathname.slice(scope.pathname.length);
    if (name === '' || name.endsWith('/'))
        name += 'index.html';
    if (!FILES.includes(name))
        return;
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(name))
        .then((kept) => kept || fetch(request)));
});
