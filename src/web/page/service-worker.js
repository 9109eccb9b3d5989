// Keeps the whole site for offline play: at its install every file of this version goes into a cache
// named after the version, and the page's requests are answered from it. A new build is a new worker
// with a cache of its own; it takes over once no tab runs the old one, and the old cache goes then, so
// a tab never mixes the files of two builds.

var VERSION = 'the site version';
var FILES = ['the site files'];
var CACHE = 'checkers-' + VERSION;

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(CACHE).then(function (cache) {
        return cache.addAll(FILES.map(function (name) { return new Request(name, {cache: 'reload'}); }));
    }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.indexOf('checkers-') === 0 && name !== CACHE;
        }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
    var request = event.request;
    if (request.method !== 'GET') return;
    // No file of the site changes with its query (the page's ?clockrate=...).
    var page = request.mode === 'navigate';
    event.respondWith(caches.open(CACHE).then(function (cache) {
        return cache.match(page ? './' : request, {ignoreSearch: true}).then(function (kept) {
            return kept || fetch(request);
        });
    }));
});
