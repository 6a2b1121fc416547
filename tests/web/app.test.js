// The web build as an app on a phone: after one visit it opens and plays with the network off and keeps
// the progress; a new build put on the server reaches the player at the next launch, never in the launch
// that found it, and says so on the start menu; the browser finds the app installable and the start menu's
// Install button raises its prompt. Each test copies the build, so it can put out a second one.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const h = require("./harness.js");
const { Player } = require("./player.js");

const LOAD_MS = 120000;
const LEVEL_MS = 240000;
const WORKER_MS = 60000;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const SHOTS = process.env.QF_WEB_SHOTS;

// A copy of the built site that a test may change and seal again as the build does.
function copySite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quillfen-site-"));
  fs.cpSync(h.SITE, dir, { recursive: true });
  return dir;
}
function buildOf(dir) {
  return JSON.parse(fs.readFileSync(path.join(dir, "version.json"), "utf8")).build;
}
// The second build: the page changed by one line, then sealed (a new build name, a new worker).
function putOutSecondBuild(dir) {
  const page = path.join(dir, "index.html");
  const html = fs.readFileSync(page, "utf8").replace("</head>", '<meta name="quillfen-build" content="second">\n</head>');
  fs.writeFileSync(page, html);
  execFileSync("/usr/bin/python3", [path.join(h.ROOT, "app/web/tools/seal_site.py"), "--site", dir,
                                    "--worker", path.join(h.ROOT, "app/web/page/sw.js")], { stdio: "pipe" });
  return buildOf(dir);
}

async function app(page) {
  return page.evaluate(() => window.quillfen_app());
}
async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}
async function isSecondBuild(page) {
  return page.evaluate(() => !!document.querySelector('meta[name="quillfen-build"]'));
}
async function waitForApp(player, predicate, what, timeoutMs) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await app(player.page);
    if (predicate(last)) return last;
    await player.page.waitForTimeout(100);
  }
  throw player.failure("timed out waiting for " + what + "; app: " + JSON.stringify(last));
}
async function startMenu(player, what) {
  return player.waitFor((x) => x.screen === "start_menu" && x.frames > 5, what, LOAD_MS);
}
// Presses play on the start menu (level mode) and waits until the run is under way.
async function startRun(player) {
  let s = await player.state();
  if (s.mode !== "level") {
    await player.pressButton("mode_switch");
    await player.waitFor((x) => x.mode === "level" && !x.fading, "the switch to level mode", 30000);
  }
  await player.pressButton("play");
  return player.waitFor((x) => x.screen !== "start_menu" && x.active, "the run to start", 30000);
}

let site, served;
test.beforeEach(async () => {
  site = copySite();
  served = await h.startServer(site);
});
test.afterEach(async () => {
  if (served) served.server.close();
  if (site) fs.rmSync(site, { recursive: true, force: true });
  served = site = null;
});

test("after one visit the game opens and plays offline with its progress; a new build comes at the next launch " +
     "with its note", { timeout: 15 * 60000 }, async () => {
  const context = await h.launchProfile(PHONE);
  const page = context.pages()[0] || await context.newPage();
  const log = h.collectConsole(page);
  const finger = new Player(page, (x, y) => page.touchscreen.tap(x, y), log);
  try {
    const first = buildOf(site);
    await page.goto(served.url);
    let s = await startMenu(finger, "the start menu");
    assert.strictEqual(s.updateNote, false, "a first visit notes no update");

    // Played once: level 1 completed, level 2 saved.
    await startRun(finger);
    s = await finger.playUntil((x) => x.screen === "level_complete", LEVEL_MS);
    await finger.pressButton("next");
    s = await finger.waitFor((x) => x.progress.level === 2 && x.screen !== "level_complete", "level 2", 30000);
    const kept = s.progress;
    let a = await waitForApp(finger, (x) => x.worker === "ready", "the offline copy", WORKER_MS);
    assert.strictEqual(a.build, first);
    assert.deepStrictEqual(await cacheNames(page), ["quillfen-" + first]);

    // No network: the reload opens the game from the offline copy, with the first visit's progress.
    await context.setOffline(true);
    await page.reload();
    s = await startMenu(finger, "the start menu offline");
    assert.strictEqual(s.progress.level, kept.level, "the level reached is kept offline");
    assert.strictEqual(s.progress.coins, kept.coins, "the coins are kept offline");
    assert.strictEqual(s.progress.completedTutorial, kept.completedTutorial);
    a = await app(page);
    assert.ok(a.controlled, "the offline page comes from the offline copy");
    assert.strictEqual(a.build, first);
    // What needs the network takes the game's offline path: the web site's link says there is no connection.
    await finger.pressButton("settings");
    await finger.pressButton("website");
    await finger.waitFor((x) => x.screen === "dialog", "the connection error", 10000);
    // The card pops up before it takes a press.
    await page.waitForTimeout(1000);
    await finger.pressButton("dialog_ok");
    await finger.waitFor((x) => x.screen !== "dialog", "the dialog to close", 10000);
    await finger.pressButton("settings_back");
    await finger.waitFor((x) => !x.buttons.settings_back && x.buttons.play && x.buttons.play.tappable,
                         "the start menu again", 10000);
    s = await startRun(finger);
    assert.strictEqual(s.level, kept.level, "the offline run is the saved level");
    const moved = s.frames;
    s = await finger.waitFor((x) => x.frames > moved + 30 && x.screen !== "start_menu", "the offline run to go on",
                             30000);
    const errors = log.filter((l) => /^pageerror/.test(l));
    assert.deepStrictEqual(errors, [], "the game runs offline without a script error");

    // A second build on the server. The launch that finds it runs the first one to the end, a run included.
    const second = putOutSecondBuild(site);
    assert.notStrictEqual(second, first, "a changed file names a new build");
    await context.setOffline(false);
    await page.reload();
    s = await startMenu(finger, "the start menu of the launch that finds the new build");
    await page.evaluate(() => { window.thisLaunch = true; });
    const run = await startRun(finger);
    a = await waitForApp(finger, (x) => x.pending, "the new build to be fetched", WORKER_MS);
    assert.strictEqual(a.build, first, "the launch that fetched the new build still runs the first one");
    // The switch is made, the first build's copy is gone...
    await page.waitForFunction((b) => caches.keys().then((k) => k.length === 1 && k[0] === "quillfen-" + b),
                               second, { timeout: WORKER_MS });
    // ...and the run goes on in the same page, with the first build.
    s = await finger.waitFor((x) => x.frames > run.frames + 30, "the run to go on", 10000);
    assert.notStrictEqual(s.screen, "start_menu", "still in the run: " + h.describe(s));
    assert.strictEqual(await page.evaluate(() => window.thisLaunch === true), true, "the page was not reloaded");
    assert.strictEqual(await isSecondBuild(page), false);
    assert.strictEqual(s.updateNote, false);

    // The next launch runs the second build, offline too, and says so once.
    await context.setOffline(true);
    await page.reload();
    s = await startMenu(finger, "the start menu of the next launch");
    s = await finger.waitFor((x) => x.updateNote, "the update note", 10000);
    a = await app(page);
    assert.strictEqual(a.build, second, "the next launch runs the second build");
    assert.strictEqual(await isSecondBuild(page), true, "the next launch has the second build's page");
    assert.strictEqual(s.progress.level, kept.level, "the progress survives the update");
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, "start-updated.png") });
    await page.reload();
    s = await startMenu(finger, "the start menu of the launch after");
    await page.waitForTimeout(1000);
    s = await finger.state();
    assert.strictEqual(s.updateNote, false, "the note shows on one launch only");
    assert.strictEqual((await app(page)).build, second);
  } catch (e) {
    if (!/page console/.test(e.message)) throw finger.failure(e.message);
    throw e;
  } finally {
    await context.close();
  }
});

// The PNG's size from its header: an icon said to be 512 must be 512.
function pngSize(bytes) {
  if (bytes.length < 24 || bytes.toString("latin1", 1, 4) !== "PNG") return null;
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test("the browser finds the app installable and the start menu's Install button raises its prompt",
     { timeout: 5 * 60000 }, async () => {
  const context = await h.launchProfile(PHONE);
  const page = context.pages()[0] || await context.newPage();
  const log = h.collectConsole(page);
  const finger = new Player(page, (x, y) => page.touchscreen.tap(x, y), log);
  try {
    await page.goto(served.url);
    await startMenu(finger, "the start menu");
    await waitForApp(finger, (x) => x.worker === "ready", "the offline copy", WORKER_MS);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepStrictEqual(installabilityErrors, [], "the browser's install criteria are met");

    // What the home screen opens: full screen, either way up (the interface turns with the phone), the theme
    // colour, icons of the sizes they say.
    const manifest = JSON.parse(fs.readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
    assert.strictEqual(manifest.display, "fullscreen");
    assert.strictEqual(manifest.orientation, "any");
    const theme = await page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
    assert.strictEqual(manifest.theme_color, theme);
    const purposes = new Set();
    for (const icon of manifest.icons.filter((i) => i.type === "image/png")) {
      const size = pngSize(fs.readFileSync(path.join(site, icon.src)));
      assert.deepStrictEqual(size, icon.sizes.split("x").map(Number), icon.src + " is " + icon.sizes);
      purposes.add(icon.sizes + " " + icon.purpose);
    }
    for (const wanted of ["192x192 any", "512x512 any", "512x512 maskable"])
      assert.ok(purposes.has(wanted), "an icon " + wanted + ": " + [...purposes].join(", "));

    // The offer shows as a button; a press raises the browser's own prompt (headless Chromium answers it
    // at once with "dismissed", and offers again).
    let s = await finger.pressButton("install", 30000);
    assert.strictEqual(s.screen, "start_menu");
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, "start-install.png") });
    const until = Date.now() + 15000;
    while (!log.some((l) => /app: install (accepted|dismissed)/.test(l)) && Date.now() < until)
      await page.waitForTimeout(100);
    assert.ok(log.some((l) => /app: install (accepted|dismissed)/.test(l)), "the prompt was answered");
    assert.ok(!log.some((l) => /install prompt was refused/.test(l)), "the press counted as the player's gesture");
  } catch (e) {
    if (!/page console/.test(e.message)) throw finger.failure(e.message);
    throw e;
  } finally {
    await context.close();
  }
});

// Opened from the home screen the browser may still offer its prompt, and after an install from the tab
// it may offer again: the start menu takes neither.
test("the start menu offers no install when running from the home screen or once installed",
     { timeout: 5 * 60000 }, async () => {
  const cases = [
    { what: "opened from the home screen",
      init: () => {
        const real = window.matchMedia.bind(window);
        window.matchMedia = (q) => /display-mode: (standalone|fullscreen)/.test(q)
          ? { matches: true, media: q, addEventListener() {}, removeEventListener() {} } : real(q);
      },
      after: null },
    { what: "installed from this tab", init: null,
      after: (page) => page.evaluate(() => window.dispatchEvent(new Event("appinstalled"))) },
  ];
  for (const c of cases) {
    const context = await h.launchProfile(PHONE);
    const page = context.pages()[0] || await context.newPage();
    const log = h.collectConsole(page);
    const finger = new Player(page, (x, y) => page.touchscreen.tap(x, y), log);
    try {
      await page.addInitScript(() => {
        window.offers = 0;
        window.addEventListener("beforeinstallprompt", () => { ++window.offers; });
      });
      if (c.init) await page.addInitScript(c.init);
      await page.goto(served.url);
      await startMenu(finger, "the start menu");
      await page.waitForFunction(() => window.offers > 0, null, { timeout: WORKER_MS });
      if (c.after) {
        await finger.waitFor((x) => x.buttons.install, "the Install button", 30000);
        await c.after(page);
        // The browser's next offer finds the app installed.
        await page.evaluate(() => {
          const e = new Event("beforeinstallprompt", { cancelable: true });
          e.prompt = () => Promise.resolve();
          window.dispatchEvent(e);
        });
      }
      const frames = (await finger.state()).frames;
      const s = await finger.waitFor((x) => x.frames > frames + 10, "a few frames", 10000);
      assert.strictEqual(s.buttons.install, undefined, c.what + ": " + h.describe(s));
      assert.strictEqual((await app(page)).installable, false, c.what);
    } catch (e) {
      if (!/page console/.test(e.message)) throw finger.failure(c.what + ": " + e.message);
      throw e;
    } finally {
      await context.close();
    }
  }
});
