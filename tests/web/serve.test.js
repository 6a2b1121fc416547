// The web server of `./quillfen web`: the types a browser insists on (WebAssembly, the manifest, the
// worker), a service worker that is never stored so a new one is always seen, and every other file
// revalidated cheaply (304) so a new build shows at once without downloading an unchanged one again.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const http = require("http");
const { serve } = require("../../app/web/tools/serve.js");

function get(port, url, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.get({ host: "127.0.0.1", port, path: url, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
  });
}

let dir, server, port;
test.before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "quillfen-serve-"));
  for (const [name, text] of [["index.html", "<!doctype html>"], ["quillfen.js", "1"], ["quillfen.wasm", "\0asm"],
                              ["quillfen.data", "d"], ["sw.js", "//"], ["version.json", "{}"],
                              ["manifest.webmanifest", "{}"], ["icon-192.png", "p"], ["icon.svg", "<svg/>"]])
    fs.writeFileSync(path.join(dir, name), text);
  server = await new Promise((resolve) => serve({ root: dir, host: "127.0.0.1", port: 0 }, resolve));
  port = server.address().port;
});
test.after(() => {
  if (server) server.close();
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

test("each file goes out with its type and the caching a service worker needs", async () => {
  const cases = [
    { url: "/", type: "text/html; charset=utf-8", cache: "no-cache" },
    { url: "/quillfen.js", type: "text/javascript; charset=utf-8", cache: "no-cache" },
    { url: "/quillfen.wasm", type: "application/wasm", cache: "no-cache" },
    { url: "/quillfen.data", type: "application/octet-stream", cache: "no-cache" },
    { url: "/sw.js", type: "text/javascript; charset=utf-8", cache: "no-store" },
    { url: "/version.json", type: "application/json", cache: "no-cache" },
    { url: "/manifest.webmanifest", type: "application/manifest+json", cache: "no-cache" },
    { url: "/icon-192.png", type: "image/png", cache: "no-cache" },
    { url: "/icon.svg", type: "image/svg+xml", cache: "no-cache" },
  ];
  for (const c of cases) {
    const r = await get(port, c.url);
    assert.strictEqual(r.status, 200, c.url);
    assert.strictEqual(r.headers["content-type"], c.type, c.url);
    assert.strictEqual(r.headers["cache-control"], c.cache, c.url);
    assert.ok(r.headers.etag, c.url + " has an ETag to revalidate with");
  }
});

test("an unchanged file is answered 304; a changed one is sent again", async () => {
  const first = await get(port, "/quillfen.js");
  const again = await get(port, "/quillfen.js", { "If-None-Match": first.headers.etag });
  assert.strictEqual(again.status, 304);
  assert.strictEqual(again.body.length, 0);
  fs.writeFileSync(path.join(dir, "quillfen.js"), "2; // a new build");
  const changed = await get(port, "/quillfen.js", { "If-None-Match": first.headers.etag });
  assert.strictEqual(changed.status, 200);
  assert.strictEqual(changed.body.toString(), "2; // a new build");
  assert.notStrictEqual(changed.headers.etag, first.headers.etag);
  // A rebuild often gives a file of the same size, at once.
  fs.writeFileSync(path.join(dir, "quillfen.js"), "3; // a new build");
  const sameSize = await get(port, "/quillfen.js", { "If-None-Match": changed.headers.etag });
  assert.strictEqual(sameSize.status, 200);
  assert.strictEqual(sameSize.body.toString(), "3; // a new build");
});

test("nothing outside the site is served", async () => {
  for (const url of ["/../" + path.basename(dir) + "/index.html", "/%2e%2e/etc/passwd", "/missing.js"]) {
    const r = await get(port, url);
    assert.ok(r.status === 400 || r.status === 404, url + " answered " + r.status);
  }
});
