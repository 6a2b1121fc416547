#!/usr/bin/env node
// Serves the web build from a folder on one address, with the MIME types a browser needs for WebAssembly
// and the caching headers its service worker needs.
//   node serve.js --root build/web/site [--host 127.0.0.1] [--port 8080]
// Prints "serving <root> at http://<host>:<port>/" once listening; --port 0 picks a free port.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".svg": "image/svg+xml", ".ico": "image/x-icon", ".css": "text/css; charset=utf-8",
};

const WORKER = "sw.js";

function parse(argv) {
  const o = { root: ".", host: "127.0.0.1", port: 8080 };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i], v = argv[i + 1];
    if (a === "--root" && v !== undefined) { o.root = v; ++i; }
    else if (a === "--host" && v !== undefined) { o.host = v; ++i; }
    else if (a === "--port" && v !== undefined) { o.port = Number(v); ++i; }
    else { throw new Error("unknown option '" + a + "' (use --root DIR --host H --port P)"); }
  }
  if (!Number.isInteger(o.port) || o.port < 0 || o.port > 65535) throw new Error("--port must be 0..65535");
  return o;
}

// Resolves a request path inside root; null for anything that would leave it.
function fileFor(root, url) {
  let p;
  try { p = decodeURIComponent(new URL(url, "http://x").pathname); } catch (e) { return null; }
  if (p.endsWith("/")) p += "index.html";
  const full = path.resolve(root, "." + p);
  return full === root || full.startsWith(root + path.sep) ? full : null;
}

// Every file is checked with the server before use (the ETag makes that a 304 when it has not changed),
// so a new build is seen at once; the service worker itself is never stored, as browsers look for a new
// one by fetching it.
function headersFor(file, st) {
  const name = path.basename(file);
  return {
    "Content-Type": TYPES[path.extname(file).toLowerCase()] || "application/octet-stream",
    "Cache-Control": name === WORKER ? "no-store" : "no-cache",
    // The modification time to the file system's own precision: a rebuilt file of the same size within the
    // same millisecond is still a new file.
    "ETag": '"' + st.size.toString(16) + "-" + st.mtimeNs.toString(16) + '"',
    "Last-Modified": new Date(Number(st.mtimeMs)).toUTCString(),
    "X-Content-Type-Options": "nosniff",
  };
}

function serve(options, onListening) {
  const root = path.resolve(options.root);
  const server = http.createServer((req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") { res.writeHead(405); res.end(); return; }
    const file = fileFor(root, req.url);
    if (!file) { res.writeHead(400); res.end("bad path"); return; }
    fs.stat(file, { bigint: true }, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404, { "Content-Type": "text/plain" }); res.end("not found"); return; }
      const headers = headersFor(file, st);
      if (req.headers["if-none-match"] === headers.ETag) { res.writeHead(304, headers); res.end(); return; }
      res.writeHead(200, Object.assign({ "Content-Length": Number(st.size) }, headers));
      if (req.method === "HEAD") { res.end(); return; }
      fs.createReadStream(file).pipe(res);
    });
  });
  server.on("error", (e) => {
    const why = e.code === "EADDRINUSE" ? "port " + options.port + " is in use (choose another with --port)"
              : e.code === "EADDRNOTAVAIL" ? "address " + options.host + " is not on this machine"
              : e.message;
    process.stderr.write("quillfen: cannot serve on " + options.host + ":" + options.port + ": " + why + "\n");
    process.exit(1);
  });
  server.listen(options.port, options.host, () => onListening(server, root));
  return server;
}

module.exports = { serve, fileFor, headersFor };

if (require.main === module) {
  let o;
  try { o = parse(process.argv.slice(2)); } catch (e) { process.stderr.write("quillfen: " + e.message + "\n"); process.exit(2); }
  if (!fs.existsSync(path.join(o.root, "index.html"))) {
    process.stderr.write("quillfen: no web build in " + o.root + " (build it with ./quillfen web)\n");
    process.exit(1);
  }
  serve(o, (server, root) => {
    const a = server.address();
    const host = a.family === "IPv6" ? "[" + a.address + "]" : a.address;
    process.stdout.write("serving " + root + " at http://" + host + ":" + a.port + "/\n");
  });
  for (const sig of ["SIGINT", "SIGTERM"]) process.on(sig, () => process.exit(0));
}
