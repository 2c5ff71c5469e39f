// carchase offline: keeps a copy of one build (the page, its script, program and data, the
// manifest and icons) and serves the page from it, so a phone plays without a connection once it
// has loaded the game. scripts/build-web writes the build's version below; a new build means a
// new version, which the browser installs beside the old one (fetching every file afresh), then
// takes over and drops the old copy.
'use strict';
const version = '/*CARCHASE_VERSION*/';
const cacheName = 'carchase-' + version;
const files = ['./', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
                      .then((cache) => cache.addAll(files.map((f) => new Request(f, {cache: 'reload'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n.startsWith('carchase-') && n !== cacheName)
                                                       .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

// The build's own files come from the copy (the page as './', whatever its address says);
// anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.substring(scope.pathname.length);
  if (name === '' || name === 'index.html' || request.mode === 'navigate') name = './';
  if (!files.includes(name)) return;
  event.respondWith(caches.open(cacheName)
                        .then((cache) => cache.match(name))
                        .then((hit) => hit || fetch(request)));
});
