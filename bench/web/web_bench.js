#!/usr/bin/env node
// The web build's figures in headless chromium on loopback: download size (gzip), time from navigation to
// the first frame, and the median time inside the frame function over a whole endless run that taps at each
// corner (counted by the page itself, so the compositor's pace does not enter it).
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
  // Work that fits one frame of a 60 Hz display.
  web_frame_work_ms_median: { label: "web frame work, median over a run", unit: "ms", max: 16.7 },
};
const VIEWPORT = { width: 720, height: 1280 };

function gzipBytes() {
  let total = 0;
  for (const name of ["quillfen.wasm", "quillfen.js", "quillfen.data"])
    total += zlib.gzipSync(fs.readFileSync(path.join(h.SITE, name)), { level: 9 }).length;
  return total;
}

// The longest the scripted run is played; it ends sooner when the player falls.
const RUN_MS = 20000;
const TAP_AIM = 0.8;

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
    // From here the page counts each frame's work; taps at each corner, as a player would, until the run ends.
    await page.evaluate(() => window.quillfen_frame_work_reset());
    const until = Date.now() + RUN_MS;
    let run = await h.state(page);
    while (Date.now() < until && run.screen === "play") {
      if (run.active && run.speed > 0 && run.tapsTurn) {
        const due = await h.waitForCorner(page, TAP_AIM, Math.max(1000, until - Date.now())).catch(() => null);
        if (due) {
          await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
          await h.waitForState(page, (x) => x.screen !== "play" || x.score !== due.score ||
                               !(x.distance > 0 && x.distance < due.distance + 0.01), "the turn", 10000)
            .catch(() => null);
        }
      } else {
        await page.waitForTimeout(50);
      }
      run = await h.state(page);
    }
    const s2 = await h.state(page);
    await context.close();
    return { web_bytes_gzip: gzipBytes(), web_first_frame_ms: firstFrame,
             web_frame_work_ms_median: s2.frameWorkMedianMs, web_frame_work_frames: s2.frameWorkFrames,
             web_run_score: s2.score };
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
  for (const k of ["web_frame_work_frames", "web_run_score"])
    console.log(`${k.padEnd(44)} ${Number(f[k]).toFixed(3).padStart(12)}`);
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
