// The build's seal: a build is named after its files, so the same files always give the same name (no
// update note on every launch) and any changed file a new one (the player gets it); the worker lists every
// file with its digest.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const crypto = require("crypto");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");

const ROOT = path.resolve(__dirname, "../..");
const SEAL = path.join(ROOT, "app/web/tools/seal_site.py");
const WORKER = path.join(ROOT, "app/web/page/sw.js");

function site() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quillfen-seal-"));
  for (const [name, text] of [["index.html", "<!doctype html>"], ["quillfen.js", "js"], ["quillfen.wasm", "wasm"],
                              ["quillfen.data", "data"], ["icon-192.png", "png"]])
    fs.writeFileSync(path.join(dir, name), text);
  return dir;
}
function seal(dir, worker = WORKER) {
  const r = spawnSync("/usr/bin/python3", [SEAL, "--site", dir, "--worker", worker], { encoding: "utf8" });
  return { status: r.status, stderr: r.stderr,
           build: r.status === 0 ? JSON.parse(fs.readFileSync(path.join(dir, "version.json"), "utf8")).build : null };
}

test("the build's name follows its files and nothing else", () => {
  const cases = [
    { what: "sealed again unchanged", change: () => {}, same: true },
    { what: "the worker rewritten by hand", change: (d) => fs.appendFileSync(path.join(d, "sw.js"), "//"), same: true },
    { what: "the page changed", change: (d) => fs.appendFileSync(path.join(d, "index.html"), " "), same: false },
    { what: "the data changed", change: (d) => fs.writeFileSync(path.join(d, "quillfen.data"), "datb"), same: false },
    { what: "a file added", change: (d) => fs.writeFileSync(path.join(d, "icon-512.png"), "png"), same: false },
  ];
  for (const c of cases) {
    const dir = site();
    try {
      const before = seal(dir);
      assert.strictEqual(before.status, 0, before.stderr);
      c.change(dir);
      const after = seal(dir);
      assert.strictEqual(after.status, 0, after.stderr);
      assert.strictEqual(after.build === before.build, c.same, c.what + ": " + before.build + " then " + after.build);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
});

test("the worker keeps every file of the site under its digest and the cache under the build's name", () => {
  const dir = site();
  try {
    const { build } = seal(dir);
    const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
    assert.ok(worker.includes('const BUILD = "' + build + '"'));
    const digests = JSON.parse(/const DIGESTS = (\{[\s\S]*?\});/.exec(worker)[1]);
    const names = fs.readdirSync(dir).filter((n) => n !== "sw.js").sort();
    assert.deepStrictEqual(Object.keys(digests).sort(), names);
    for (const name of names) {
      const sha = crypto.createHash("sha256").update(fs.readFileSync(path.join(dir, name))).digest("hex");
      assert.strictEqual(digests[name], sha, name);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("a worker template without its marks is refused with a clear line", () => {
  const dir = site();
  try {
    const template = path.join(dir, "template.js");
    fs.writeFileSync(template, "const BUILD = 'x';");
    const r = seal(dir, template);
    assert.notStrictEqual(r.status, 0);
    assert.match(r.stderr, /has no "@BUILD@" to fill in/);
    assert.ok(!fs.existsSync(path.join(dir, "sw.js")), "no half-made worker is left");
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
