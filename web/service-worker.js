"use strict";
// Keeps every file of the game for play without a network. Each build is one cache, named from its files'
// hash: a new build fills its own cache whole before it may take over, and the page lets it take over only
// at a start, so that a game never runs on half of one version and half of another.
const VERSION = "@YOAKE_VERSION@";
// Each file's SHA-256, so that what is kept is this version's file and no other.
const FILES = {@YOAKE_FILES@};
const CACHE_PREFIX = "yoake-";
const CACHE = CACHE_PREFIX + VERSION;

// The game's file a request asks for, as named in FILES; null for anything else, which is left to the
// network and never kept. The page's own address takes its switches in the query.
function gameFile(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  if (name !== "index.html" && url.search) return null;
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

async function sha256(response) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// The page registers this worker once it has the game's files, so the browser's cache usually has them;
// a copy there of another version is passed over for the server's.
async function keep(cache, name) {
  for (const mode of ["default", "reload"]) {
    const response = await fetch(new Request(name, { cache: mode }));
    if (response.ok && (await sha256(response)) === FILES[name]) return cache.put(name, response);
  }
  throw new Error(`yoake: the server has no ${name} of version ${VERSION}`);
}

self.addEventListener("install", (event) => {
  // Every file or none: one that does not arrive fails the install, and the version before stays.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(Object.keys(FILES).map((name) => keep(cache, name))))
    .catch((error) => caches.delete(CACHE).then(() => {
      throw error;
    })));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const name = gameFile(event.request);
  if (!name) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((kept) => kept || fetch(event.request)));
});

self.addEventListener("message", (event) => {
  if (event.data === "version" && event.ports[0]) event.ports[0].postMessage(VERSION);
  // The page, at its start, takes the version that has waited since an earlier visit.
  if (event.data === "take-over") self.skipWaiting();
});
