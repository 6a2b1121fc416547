// The game's offline copy: every file of one build, kept in a cache named after that build and served from
// it before the network. The build's tools fill in its name and each file's SHA-256.
"use strict";

const BUILD = "@BUILD@";
const DIGESTS = ["@FILES@"];
const PREFIX = "quillfen-";
const CACHE = PREFIX + BUILD;
const NAMES = Object.keys(DIGESTS);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// Fetches every file of this build into a new cache and checks each against its digest: a server that is
// half-way through putting out another build fails the install, and the build already kept stays in use.
async function fill() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(NAMES.map(async (name) => {
      // Revalidated, never taken from the HTTP cache unchecked.
      const response = await fetch(new Request(name, { cache: "no-cache" }));
      if (!response.ok) throw new Error(name + ": HTTP " + response.status);
      const body = await response.clone().arrayBuffer();
      const got = hex(await crypto.subtle.digest("SHA-256", body));
      if (got !== DIGESTS[name]) throw new Error(name + " is not the file of build " + BUILD);
      await cache.put(name, response);
    }));
  } catch (e) {
    await caches.delete(CACHE);
    console.warn("offline copy: build " + BUILD + " not kept: " + e.message);
    throw e;
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(fill());
});

// The page asks for the switch once everything it runs is loaded, so a running game never mixes builds;
// the next launch opens this build.
self.addEventListener("message", (event) => {
  const data = event.data || {};
  if (data.type === "activate") self.skipWaiting();
  else if (data.type === "build" && event.source) event.source.postMessage({ type: "build", build: BUILD });
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The name in the cache for a request of this site, or null for anything else (other sites, remote
// settings, ads): those go to the network as they would without this worker, and fail offline the same way.
function cachedName(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === "" && request.mode === "navigate") name = "index.html";
  return Object.prototype.hasOwnProperty.call(DIGESTS, name) ? name : null;
}

async function fromCache(name, request) {
  const hit = await caches.open(CACHE).then((cache) => cache.match(name));
  if (hit) return hit;
  // The browser cleared the copy (storage pressure): the network, as a first visit would.
  return fetch(request);
}

self.addEventListener("fetch", (event) => {
  const name = cachedName(event.request);
  if (name) event.respondWith(fromCache(name, event.request));
});
