// Keeps the game's files so a second visit plays without the network.
// Network first: online players always get the newest build, and every
// answer refreshes the copy kept for the next offline start.
const CACHE = "tanglo";
const FILES = [
  "tanglo.html", "tanglo.js", "tanglo.wasm", "tanglo.data",
  "manifest.json", "icon-192.png", "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const answer = await fetch(request);
      if (answer.ok) await cache.put(request, answer.clone());
      return answer;
    } catch (offline) {
      const kept = await cache.match(request, {ignoreSearch: true});
      if (kept) return kept;
      // The page may be opened by its folder's address.
      if (request.mode === "navigate") {
        const page = await cache.match("tanglo.html");
        if (page) return page;
      }
      throw offline;
    }
  })());
});
