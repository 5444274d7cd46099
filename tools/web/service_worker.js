// The page's offline copy. tools/build-web.sh fills in the build's version (a hash of its
// files) and their names, so a new build is a new worker: it fetches the new files into a
// cache of its own, takes over, and removes the caches of older builds.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'skyguard-' + VERSION;

self.addEventListener('install', event => {
  // `no-cache`: what the browser's HTTP cache holds only after the server says it is current,
  // so a new build's files are the ones kept and the page's own first load is not fetched twice.
  event.waitUntil(caches.open(CACHE)
    .then(cache => cache.addAll(FILES.map(f => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('skyguard-') && n !== CACHE).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// A new build's worker asks to skip waiting as it installs, but the browser hands over only at
// a moment when the old worker has no event in hand. While the page is still fetching its files
// through the old worker that moment can be missed (the old worker restarts for the next file),
// and then the hand-over waits for the browser's next look, which may come only when the page
// closes. The page asks again once it has all its files (shell.html): then the old worker is
// quiet and the new one takes over at once.
self.addEventListener('message', event => {
  if (event.data === 'skyguard-take-over') event.waitUntil(self.skipWaiting());
});

// The build's files come from the cache; the page itself whatever its address says (the page
// reads nothing from it). Anything else goes to the network.
self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const page = request.mode === 'navigate' && /\/(index\.html)?$/.test(url.pathname);
  const lookup = caches.open(CACHE).then(cache => page ? cache.match('./', { ignoreSearch: true }) : cache.match(request));
  event.respondWith(lookup.then(hit => hit || fetch(request)));
});
