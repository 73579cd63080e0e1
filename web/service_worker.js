// Keeps the game's files, so that after one visit it starts without the
// network and can be installed as an app. web/make_site.js fills in the
// build's name and its files.
//
// The cache is named for the build: a new build's worker fills a cache of
// its own with all of its files before it takes over, then deletes the
// caches of older builds, so the page never gets files of two builds.
//
// The page is fetched by the address the player opens ('./', the folder)
// and kept under its file name as an answer of its own, which the worker
// gives for both: a host that sends index.html for its folder's address
// (and redirects the file name there) would otherwise leave a redirected
// answer in the cache, which a browser refuses for a page it navigates to.
'use strict';
const BUILD = '{{build}}';
const FILES = {{files}};
const CACHE_PREFIX = 'glimbo-';
const CACHE = CACHE_PREFIX + BUILD;
const PAGE = 'index.html';
const FOLDER = './';

// A name such as glimbo.0123456789.wasm carries its content's hash, so any
// copy the browser already has is the right one: the page's own download of
// it on this visit is taken as it is, not asked for twice. The page and the
// manifest keep their names and are asked for anew.
const HASHED_NAME = /\.[0-9a-f]{10}\.[a-z]+$/;

function fresh(name) {
    return fetch(new Request(name, { cache: 'no-cache' }));
}
function fileRequest(name) {
    return new Request(name, { cache: HASHED_NAME.test(name) ? 'force-cache' : 'no-cache' });
}

// The page as the host sends it for the folder (or, where the folder's
// address gives nothing, for its file name), with no trace of a redirect.
async function keepPage(cache) {
    let reply = await fresh(FOLDER);
    if (!reply.ok)
        reply = await fresh(PAGE);
    if (!reply.ok)
        throw new Error(`the page: HTTP ${reply.status}`);
    // The body is already decoded, and its length is the blob's.
    const headers = new Headers(reply.headers);
    headers.delete('Content-Encoding');
    headers.delete('Content-Length');
    const page = new Response(await reply.blob(), { status: reply.status, statusText: reply.statusText, headers });
    await cache.put(PAGE, page);
}

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE)
        .then((cache) => Promise.all([
            keepPage(cache),
            cache.addAll(FILES.filter((name) => name !== PAGE).map(fileRequest)),
        ]))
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
    const name = url.pathname.slice(scope.pathname.length);
    if (name !== '' && !FILES.includes(name))
        return;
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(name === '' ? PAGE : name))
        .then((kept) => kept && !kept.redirected ? kept : fetch(request)));
});
