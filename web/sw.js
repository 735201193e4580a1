// The page's service worker: keeps every file of one build for offline play. Its cache is
// named after the build's content (stamped into this file by scripts/web/finish-site.py),
// so a new build is a new worker with a new cache: it fills that cache whole before it
// takes over, and takes over only once no page of the old build is open (or when the one
// page open asks before it has started its program, web/shell.js); then the old cache
// goes. A page never gets files of two builds.
'use strict';
const CACHE = '@SEATSHUFFLE_CACHE_NAME@';
const FILES = @SEATSHUFFLE_CACHE_FILES@;
const PREFIX = 'seatshuffle-';

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache: every file from the server as this build left it.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name)))));
});

// A page that has not started its program yet asks a waiting worker to take over; it may
// only when that page is the one open, since any other would be left with the old build.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over' || !event.ports[0]) return;
  const port = event.ports[0];
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((pages) => {
    if (pages.length > 1) {
      port.postMessage('staying');
      return undefined;
    }
    port.postMessage('taking-over');
    return self.skipWaiting();
  }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The site's folder itself is its index page.
  const key = url.pathname.endsWith('/') ? new URL('index.html', url) : url;
  key.search = '';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key.href))
    .then((hit) => hit || fetch(request)));
});
