#!/usr/bin/env node
// The web build's figures in headless chromium on loopback: download size (gzip), time from navigation to
// the first frame, and the frame time of an endless run beside that of an empty WebGL2 clear loop.
//   node web_bench.js [--json] [--out FILE]   measure (FILE gets the JSON object)
//   node web_bench.js --show FILE             print FILE's figures beside their budgets
//   node web_bench.js --merge FILE            add FILE's figures to the JSON object on stdin
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const h = require("../../tests/web/harness.js");

const BUDGETS = {
  web_bytes_gzip: { label: "web download (wasm + js + data, gzip)", unit: "bytes", max: 3 * 1024 * 1024 },
  web_first_frame_ms: { label: "web first frame after navigation", unit: "ms", max: 1500 },
  web_frame_ms_ratio: { label: "web frame time / empty WebGL2 clear loop", unit: "x", max: 2.0 },
};
const VIEWPORT = { width: 720, height: 1280 };
const SAMPLE_MS = 4000;

function gzipBytes() {
  let total = 0;
  for (const name of ["quillfen.wasm", "quillfen.js", "quillfen.data"])
    total += zlib.gzipSync(fs.readFileSync(path.join(h.SITE, name)), { level: 9 }).length;
  return total;
}

// Median of the intervals between animation frames over `ms`, measured inside the page.
function frameIntervals(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const d = [];
    let last = 0;
    const start = performance.now();
    function tick(t) {
      if (last) d.push(t - last);
      last = t;
      if (t - start < ms) requestAnimationFrame(tick);
      else { d.sort((a, b) => a - b); resolve(d.length ? d[Math.floor(d.length / 2)] : 0); }
    }
    requestAnimationFrame(tick);
  }), ms);
}

const CLEAR_PAGE = `<!doctype html><html><body style="margin:0"><canvas id="c" width="${VIEWPORT.width}"
  height="${VIEWPORT.height}"></canvas><script>
  const gl = document.getElementById("c").getContext("webgl2", { antialias: false, alpha: false });
  let k = 0;
  (function frame() { k = (k + 1) % 256; gl.clearColor(k / 255, 0.5, 0.8, 1); gl.clear(gl.COLOR_BUFFER_BIT);
    requestAnimationFrame(frame); })();
</script></body></html>`;

async function measure() {
  const served = await h.startServer();
  // Frames as fast as the browser can make them, so the figure is the frame's cost, not the display's rate.
  const browser = await h.launch(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
  try {
    const context = await browser.newContext({ viewport: VIEWPORT });
    const page = await context.newPage();
    await page.goto(served.url);
    let s = await h.waitForState(page, (x) => x.firstFrameMs > 0 && x.screen === "start_menu", "the first frame",
                                 60000);
    const firstFrame = s.firstFrameMs;
    // The start menu's mode switch to endless, then its play button, pressed as a player does.
    const box = await page.locator("#canvas").boundingBox();
    const press = async (name) => {
      const b = await h.waitForState(page, (x) => x.buttons[name] && x.buttons[name].tappable && !x.fading,
                                     "the " + name + " button", 30000);
      const at = h.centre(b.buttons[name]);
      await page.mouse.click(box.x + at.x, box.y + at.y);
    };
    if (s.mode !== "endless") {
      await press("mode_switch");
      await h.waitForState(page, (x) => x.mode === "endless" && !x.fading, "endless mode", 30000);
    }
    await press("play");
    await h.waitForState(page, (x) => x.screen === "play", "the endless run", 30000);
    const runFrame = await frameIntervals(page, SAMPLE_MS);
    const work = (await h.state(page)).frameWorkMs;
    await page.setContent(CLEAR_PAGE);
    await page.waitForTimeout(500);
    const clearFrame = await frameIntervals(page, SAMPLE_MS);
    await context.close();
    return { web_bytes_gzip: gzipBytes(), web_first_frame_ms: firstFrame, web_frame_ms_median: runFrame,
             web_clear_frame_ms_median: clearFrame, web_frame_work_ms: work, web_frame_ms_ratio: clearFrame > 0 ? runFrame / clearFrame : 0 };
  } finally {
    await browser.close();
    served.server.close();
  }
}

function within(f) {
  return Object.keys(BUDGETS).every((k) => f[k] <= BUDGETS[k].max);
}

function printLines(f) {
  for (const [k, b] of Object.entries(BUDGETS)) {
    const v = f[k].toFixed(3).padStart(12);
    console.log(`${b.label.padEnd(44)} ${v} ${b.unit.padEnd(6)} budget <= ${String(b.max).padEnd(10)} ` +
                (f[k] <= b.max ? "ok" : "OVER BUDGET"));
  }
  console.log(`${"web_frame_ms_median".padEnd(44)} ${f.web_frame_ms_median.toFixed(3).padStart(12)}`);
  console.log(`${"web_clear_frame_ms_median".padEnd(44)} ${f.web_clear_frame_ms_median.toFixed(3).padStart(12)}`);
  console.log(`${"web_frame_work_ms".padEnd(44)} ${f.web_frame_work_ms.toFixed(3).padStart(12)}`);
}

async function main() {
  const args = process.argv.slice(2);
  const merge = args.indexOf("--merge");
  if (merge >= 0) {
    // Adds the figures of FILE to the JSON object on stdin (the native budgets), budgets joined.
    const native = JSON.parse(fs.readFileSync(0, "utf8"));
    const web = JSON.parse(fs.readFileSync(args[merge + 1], "utf8"));
    const out = Object.assign({}, native, web);
    out.within_budgets = native.within_budgets !== false && within(web);
    delete out.web_within_budgets;
    console.log(JSON.stringify(out));
    return;
  }
  const show = args.indexOf("--show");
  if (show >= 0) {
    printLines(JSON.parse(fs.readFileSync(args[show + 1], "utf8")));
    return;
  }
  const f = await measure();
  f.web_within_budgets = within(f);
  const o = args.indexOf("--out");
  if (o >= 0) fs.writeFileSync(args[o + 1], JSON.stringify(f));
  if (args.includes("--json")) console.log(JSON.stringify(f));
  else if (o < 0) printLines(f);
}

main().catch((e) => { console.error("web_bench: " + e.message); process.exit(1); });
