// Keeps the whole lab in the browser's cache once it has loaded, so it also runs offline.
const kCache = "orvanel-@VERSION@";
const kFiles = ["./", "index.html", "style.css", "app.js", "captions.js", "view.js", "graphs.js",
  "ods.js", "orvanel.js", "orvanel.wasm", "lib/fflate.js", "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
