// What the browser tests and the web figures share: the build's server on 127.0.0.1, Debian's chromium
// through playwright-core (never a downloaded browser), and reading the game's state function.
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");
const { serve } = require("../../app/web/tools/serve.js");

const ROOT = path.resolve(__dirname, "../..");
const SITE = process.env.QF_WEB_SITE || path.join(ROOT, "build/web/site");

// chromium from QF_CHROMIUM, else the first of chromium / chromium-browser on PATH.
function findChromium() {
  if (process.env.QF_CHROMIUM) return process.env.QF_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      const p = execFileSync("sh", ["-c", "command -v " + name], { encoding: "utf8" }).trim();
      if (p) return p;
    } catch (e) { /* not this one */ }
  }
  throw new Error("no chromium on PATH (apt-get install chromium, or set QF_CHROMIUM)");
}

function startServer(root = SITE) {
  if (!fs.existsSync(path.join(root, "quillfen.wasm")))
    throw new Error("no web build in " + root + " (./quillfen web builds it)");
  return new Promise((resolve) => {
    serve({ root, host: "127.0.0.1", port: 0 }, (server) => {
      resolve({ server, url: "http://127.0.0.1:" + server.address().port + "/index.html" });
    });
  });
}

// The flags that keep Chromium quiet on a closed network and give it WebGL2 on SwiftShader.
const CHROMIUM_ARGS = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                       "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"];

// Playwright makes a new empty profile for each launch and passes --no-sandbox itself.
async function launch(extraArgs = []) {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS.concat(extraArgs),
                          timeout: 60000 });
}

// A browser with a profile of its own on disk, as a player's is: the install criteria are never met in
// the throwaway (incognito) contexts of `launch`. Closing the context closes the browser.
async function launchProfile(contextOptions = {}, extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(require("os").tmpdir(), "quillfen-profile-"));
  const context = await chromium.launchPersistentContext(profile, Object.assign({
    executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS.concat(extraArgs), timeout: 60000,
  }, contextOptions));
  // The profile goes once the browser has let go of it.
  const close = context.close.bind(context);
  context.close = async (...args) => {
    await close(...args);
    try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); }
    catch (e) { process.stderr.write("the browser profile " + profile + " stays: " + e.message + "\n"); }
  };
  return context;
}

async function state(page) {
  return page.evaluate(() => window.quillfen_state());
}

// Polls the state in the page until `predicate(state)` holds; fails with the last state seen.
async function waitForState(page, predicate, what, timeoutMs) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (predicate(last)) return last;
    await page.waitForTimeout(25);
  }
  throw new Error("timed out after " + timeoutMs + " ms waiting for " + what + "; last state: " + JSON.stringify(last));
}

// Waits, checking the state at every animation frame in the page, until the player is close enough to the
// corner for a tap: within `share` of the turn's window (a player length and a half either side of it). The
// tap is judged at the game's next frame with the distance read now, or a frame later on a slow machine, so
// aiming inside the window's near half keeps both on the corner. Resolves with that state, or with null when
// the run stops sliding toward a corner first (a death, a screen, the tutorial's stop).
async function waitForCorner(page, share, timeoutMs) {
  const handle = await page.waitForFunction((share) => {
    const s = window.quillfen_state();
    if (s.screen !== "play" || !s.active || !(s.speed > 0)) return { state: s, due: false };
    const window_ = 1.5 * (s.playerLength > 0 ? s.playerLength : 0.5);
    if (s.distance > 0 && s.distance <= share * window_) return { state: s, due: true };
    return false;
  }, share, { polling: "raf", timeout: timeoutMs });
  const r = await handle.jsonValue();
  return r.due ? r.state : null;
}

// Logs the page's console and errors so a failure shows what the game said.
function collectConsole(page) {
  const lines = [];
  page.on("console", (m) => lines.push(m.type() + ": " + m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  return lines;
}

function centre(rect) {
  return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

// The state as the game reported it, trimmed for a failure message.
function describe(s) {
  if (!s) return "no state";
  const { screen, mode, level, score, active, distance, speed, tutorialWaiting, tapsTurn, fading, progress } = s;
  return JSON.stringify({ screen, mode, level, score, active, distance, speed, tutorialWaiting, tapsTurn, fading, progress,
                          buttons: Object.keys(s.buttons || {}) });
}

module.exports = { SITE, ROOT, findChromium, startServer, launch, launchProfile, state, waitForState, waitForCorner, collectConsole,
                   centre, describe };
