// The web build played in a real browser: a phone with a finger through the start menu and level 1 (the
// tutorial) and a reload that keeps the progress; a phone turned on its side and back; a desktop endless run
// with the mouse whose score rises.
// Every press lands on a button's rect as the game reports it, and every corner tap is timed from the run's
// distance and speed, so a slow machine only makes the test slower.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");
const { Player } = require("./player.js");

const LOAD_MS = 120000;
const LEVEL_MS = 240000;
const ENDLESS_MS = 240000;

let served, browser;
test.before(async () => {
  served = await h.startServer();
  browser = await h.launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (served) served.server.close();
});

// A phone's browser (390 x 844, touch, at `scale` device pixels a CSS pixel): its context, page, console and
// the finger that taps it.
async function openPhone(scale) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: scale,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const log = h.collectConsole(page);
  const finger = new Player(page, (x, y) => page.touchscreen.tap(x, y), log);
  return { context, page, log, finger };
}

test("a phone player taps into level 1, gets through the tutorial, completes it, and the progress survives a reload",
     { timeout: 10 * 60000 }, async () => {
  const { context, page, log, finger } = await openPhone(3);
  try {
    await page.goto(served.url);
    let s = await finger.waitFor((x) => x.screen === "start_menu" && x.frames > 5, "the start menu", LOAD_MS);
    assert.strictEqual(s.canvas.width, 390, "the canvas fills the phone's width");
    assert.strictEqual(s.canvas.height, 844, "the canvas fills the phone's height");
    assert.ok(s.canvas.pixelRatio >= 2, "the canvas is drawn at the device's pixel ratio");
    assert.strictEqual(s.progress.level, 1, "a new player starts at level 1");
    assert.strictEqual(s.progress.completedTutorial, false, "a new player has not seen the tutorial");
    assert.strictEqual(s.atlas.misses, 0, "every glyph the start menu shows was baked");

    // The start menu's mode switch shows the levels, and its play button starts them.
    if (s.mode !== "level") {
      await finger.pressButton("mode_switch");
      s = await finger.waitFor((x) => x.mode === "level", "the switch to level mode", 10000);
    }
    await finger.pressButton("play");
    s = await finger.waitFor((x) => x.screen !== "start_menu", "the run to start", 30000);
    assert.strictEqual(s.mode, "level");
    assert.strictEqual(s.level, 1);

    // Level 1 teaches the turn: the player stops at the first corner until the tutorial's tap.
    s = await finger.playUntil((x) => x.screen === "level_complete", LEVEL_MS);
    assert.ok(finger.seen.has("tutorial"), "the tutorial showed: " + [...finger.seen].join(", "));
    assert.ok(s.buttons.next, "the level-complete screen offers the next level: " + h.describe(s));
    // The next button goes on to level 2, which is saved at once.
    await finger.pressButton("next");
    s = await finger.waitFor((x) => x.progress.level === 2 && x.screen !== "level_complete", "level 2", 30000);
    const bakes = s.textBakes;
    const kept = s.progress;

    await page.reload();
    s = await finger.waitFor((x) => x.screen === "start_menu" && x.frames > 5, "the start menu after the reload",
                             LOAD_MS);
    assert.strictEqual(s.progress.level, kept.level, "the level reached is kept");
    assert.strictEqual(s.progress.coins, kept.coins, "the coins are kept");
    assert.strictEqual(s.progress.unlockedShapes, kept.unlockedShapes, "the unlocked shapes are kept");
    assert.ok(bakes >= 1, "the text was baked at start-up");
  } catch (e) {
    if (!/page console/.test(e.message)) throw finger.failure(e.message);
    throw e;
  } finally {
    await context.close();
  }
});

// A phone turned on its side and back (the viewport's size swapped, as the browser does): the canvas fills
// the view each way, the interface takes its landscape arrangement at the upright scale instead of a column
// a third as large, every button of the start menu stays inside the view and takes a press, and play from
// the side starts a run.
test("a phone turned on its side and back keeps the start menu whole and in reach", { timeout: 5 * 60000 },
     async () => {
  const { context, page, finger } = await openPhone(2);
  const inView = (s) => Object.entries(s.buttons).every(([name, b]) => {
    const inside = b.x >= -1 && b.y >= -1 && b.x + b.width <= s.canvas.width + 1 &&
                   b.y + b.height <= s.canvas.height + 1;
    if (!inside) console.log("outside the view:", name, JSON.stringify(b));
    return inside;
  });
  try {
    await page.goto(served.url);
    let s = await finger.waitFor((x) => x.screen === "start_menu" && x.frames > 5, "the start menu", LOAD_MS);
    assert.strictEqual(s.canvas.landscape, false);
    const upright = s.canvas.uiScale;
    for (const [width, height, landscape] of [[844, 390, true], [390, 844, false], [844, 390, true]]) {
      await page.setViewportSize({ width, height });
      s = await finger.waitFor((x) => x.canvas.width === width && x.canvas.height === height &&
                                      x.canvas.landscape === landscape && x.frames > 0,
                               "the canvas to follow the turn to " + width + " x " + height, 30000);
      // A couple of frames so the buttons are reported as laid out at the new size.
      const frames = s.frames;
      s = await finger.waitFor((x) => x.frames > frames + 2, "frames at the new size", 30000);
      assert.ok(Math.abs(s.canvas.uiScale - upright) < 0.01 * upright,
                "the interface keeps its scale: " + s.canvas.uiScale + " against " + upright);
      assert.ok(inView(s), "every button stands inside the view");
      assert.ok(s.buttons.play && s.buttons.play.tappable, "play takes a press");
    }
    await finger.pressButton("play");
    s = await finger.waitFor((x) => x.screen !== "start_menu", "the run to start from the side", 30000);
  } finally {
    await context.close();
  }
});

test("an endless run on a desktop, played with the mouse, scores", { timeout: 10 * 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const log = h.collectConsole(page);
  // The canvas is centred in the window; the state's rects are from its top left.
  let box = { x: 0, y: 0 };
  const mouse = new Player(page, (x, y) => page.mouse.click(box.x + x, box.y + y), log);
  try {
    await page.goto(served.url);
    let s = await mouse.waitFor((x) => x.screen === "start_menu" && x.frames > 5, "the start menu", LOAD_MS);
    assert.ok(s.canvas.width > s.canvas.height, "a landscape window is filled, in the landscape arrangement");
    assert.strictEqual(s.canvas.landscape, true);
    box = await page.locator("#canvas").boundingBox();
    // A new player's endless button starts endless runs at once, as the mode switch does.
    assert.ok(s.buttons.endless_mode && s.buttons.endless_mode.tappable, "the endless button is open at first");
    await mouse.pressButton("mode_switch");
    s = await mouse.waitFor((x) => x.mode === "endless" && !x.fading, "the switch to endless mode", 30000);
    await mouse.pressButton("play");
    s = await mouse.waitFor((x) => x.screen !== "start_menu", "the run to start", 30000);
    assert.strictEqual(s.mode, "endless");
    s = await mouse.playUntil((x) => x.score >= 3, ENDLESS_MS);
    assert.ok(s.score >= 3, "the score rose to " + s.score);
  } catch (e) {
    if (!/page console/.test(e.message)) throw mouse.failure(e.message);
    throw e;
  } finally {
    await context.close();
  }
});

// A saved game nested 100,000 arrays deep: the browser's stack is small, and copying such a value would
// overflow it. The game refuses it with one error line, keeps it aside under a key of its own, and starts.
test("a saved game nested 100,000 deep is kept aside with one error line and the game starts", { timeout: 5 * 60000 },
     async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const deep = '{"strings":{"userdata":"{}"},"ints":{},"later":' + "[".repeat(100000) + "]".repeat(100000) + "}";
  await context.addInitScript((text) => {
    if (!sessionStorage.getItem("seeded")) {
      localStorage.setItem("quillfen.prefs", text);
      sessionStorage.setItem("seeded", "1");
    }
  }, deep);
  const page = await context.newPage();
  const log = h.collectConsole(page);
  try {
    await page.goto(served.url);
    await h.waitForState(page, (x) => x.screen === "start_menu" && x.frames > 30, "the start menu", LOAD_MS);
    const refused = log.filter((line) => /nested deeper than 64/.test(line));
    assert.strictEqual(refused.length, 1, "one line says why: " + JSON.stringify(refused));
    const aside = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("quillfen.prefs.unreadable-")));
    assert.strictEqual(aside.length, 1, "the saved game is kept aside: " + JSON.stringify(aside));
    const kept = await page.evaluate((k) => localStorage.getItem(k).length, aside[0]);
    assert.strictEqual(kept, deep.length);
  } catch (e) {
    throw new Error(e.message + "\npage console:\n" + log.slice(-20).map((l) => l.slice(0, 300)).join("\n"));
  } finally {
    await context.close();
  }
});

// The page hidden and shown as a phone's browser does when the player switches apps: document.hidden and
// visibilityState change and the page hears "visibilitychange". The page keeps drawing frames here, so a run
// that did not hold would be seen moving.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// Two seconds of the hidden (or just shown) page: the game clock and the player stand still and the resume
// screen stays.
async function expectHeld(page, player, what) {
  // The page hears the change between frames and the game takes it at its next one.
  await page.waitForTimeout(200);
  const before = await player.state();
  await page.waitForTimeout(2000);
  const after = await player.state();
  assert.ok(after.frames > before.frames + 10, what + ": the page kept drawing");
  assert.strictEqual(after.gameTime, before.gameTime, what + ": the game clock stood still");
  assert.strictEqual(after.distance, before.distance, what + ": the player stood still");
  assert.strictEqual(after.timeScale, 0, what + ": the clock is stopped");
  assert.ok(after.paused && !after.countingDown, what + ": the run waits for the resume button");
  assert.ok(after.buttons.resume && after.buttons.resume.tappable, what + ": the resume button shows");
}

test("a hidden page holds the run until resume is pressed, also in the resume count-down, and the resume screen is gone once the run ends",
     { timeout: 10 * 60000 }, async () => {
  const { context, page, log, finger } = await openPhone(2);
  try {
    await page.goto(served.url);
    let s = await finger.waitFor((x) => x.screen === "start_menu" && x.frames > 5, "the start menu", LOAD_MS);
    if (s.mode !== "endless") {
      await finger.pressButton("mode_switch");
      await finger.waitFor((x) => x.mode === "endless" && !x.fading, "the switch to endless mode", 30000);
    }
    await finger.pressButton("play");
    // Past the run's first second (the first second of a run never pauses), round the first corner.
    s = await finger.playUntil((x) => x.screen === "play" && x.active && x.sessionTime > 1.1 && x.score >= 1,
                               60000);

    // Hidden mid-run.
    await setHidden(page, true);
    await expectHeld(page, finger, "hidden mid-run");
    await setHidden(page, false);
    await expectHeld(page, finger, "shown again");

    // Hidden within the resume count-down: the count stops and the resume button comes back.
    await finger.pressButton("resume");
    await finger.waitFor((x) => x.countingDown, "the count-down", 10000);
    await page.waitForTimeout(300);
    await setHidden(page, true);
    await expectHeld(page, finger, "hidden during the count-down");
    await setHidden(page, false);

    // Resumed for good: 3, 2, 1 and the run moves on.
    await finger.pressButton("resume");
    s = await finger.waitFor((x) => x.timeScale === 1 && !x.paused && !x.countingDown, "the run to go on", 10000);
    assert.ok(!s.buttons.resume, "the resume screen has gone: " + h.describe(s));

    // No tap at the corner: the run ends (a held life first puts the player back: it plays on); the continue
    // offer is declined.
    for (;;) {
      s = await finger.waitFor((x) => ["continue", "game_over", "tap_to_continue"].includes(x.screen),
                               "the run to end", 60000);
      if (s.screen !== "tap_to_continue") break;
      await finger.pressButton("tap_to_continue");
      await finger.waitFor((x) => x.screen !== "tap_to_continue", "the run to go on", 10000);
    }
    if (s.screen === "continue") {
      await finger.pressButton("continue_cancel");
      s = await finger.waitFor((x) => x.screen === "game_over", "the game-over screen", 30000);
    }
    assert.ok(!s.paused && !s.buttons.resume, "no resume screen on the game-over screen: " + h.describe(s));
    // The screen slides in; a press lands once it stands.
    await page.waitForTimeout(1000);
    await finger.pressButton("retry");
    s = await finger.waitFor((x) => x.screen === "tap_to_play", "the next run waiting for its tap", 30000);
    assert.ok(!s.paused && !s.buttons.resume, "no resume screen on the next run: " + h.describe(s));
  } catch (e) {
    if (!/page console/.test(e.message)) throw finger.failure(e.message);
    throw e;
  } finally {
    await context.close();
  }
});

test("on the game-over screen share answers with a word, and rate us opens the store's web page in a new tab and pays",
     { timeout: 10 * 60000 }, async () => {
  const { context, page, log, finger } = await openPhone(2);
  try {
    await page.goto(served.url);
    let s = await finger.waitFor((x) => x.screen === "start_menu" && x.frames > 5, "the start menu", LOAD_MS);
    await finger.pressButton("endless_mode");
    // No tap at the corners: the run ends (a held life plays on first, the offer is declined).
    for (;;) {
      s = await finger.waitFor((x) => ["continue", "game_over", "tap_to_continue"].includes(x.screen),
                               "the run to end", 90000);
      if (s.screen === "game_over") break;
      await finger.pressButton(s.screen === "continue" ? "continue_cancel" : "tap_to_continue");
      await finger.waitFor((x) => x.screen !== s.screen, "the next screen", 10000);
    }
    await page.waitForTimeout(1000);

    await finger.pressButton("share");
    s = await finger.waitFor((x) => x.toast === "Shared" || x.toast === "Copied", "a word on the share", 10000);

    // The links the page asks the browser to open in a new tab (the tab itself finds no network here).
    await page.evaluate(() => {
      window.qfOpened = [];
      const open = window.open;
      window.open = function (url, target, features) {
        window.qfOpened.push({ url: String(url), target: String(target) });
        return open.call(window, url, target, features);
      };
    });
    await finger.pressButton("rate_us");
    const opened = await page.waitForFunction(() => window.qfOpened.length > 0 && window.qfOpened, null,
                                              { timeout: 15000 });
    const links = await opened.jsonValue();
    assert.match(links[0].url, /^https:\/\/play\.google\.com\/store\/apps\/details\?id=\S+$/, "the store's web page");
    assert.strictEqual(links[0].target, "_blank", "in a new tab");
    // Back from the store the game thanks the player, and the coin shower pays for the rating.
    s = await finger.waitFor((x) => x.buttons.message_ok && x.buttons.message_ok.tappable, "the thanks", 15000);
    const coins = s.progress.coins;
    await finger.pressButton("message_ok");
    s = await finger.waitFor((x) => x.progress.coins > coins, "the coins for rating", 15000);
  } catch (e) {
    if (!/page console/.test(e.message)) throw finger.failure(e.message);
    throw e;
  } finally {
    await context.close();
  }
});

// A browser set to reduce motion starts the game with calm motion on; one that is not starts with it off.
test("the game starts calm in a browser that asks for reduced motion", { timeout: 5 * 60000 }, async () => {
  for (const reducedMotion of ["reduce", "no-preference"]) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, reducedMotion });
    const page = await context.newPage();
    const log = h.collectConsole(page);
    const reader = new Player(page, (x, y) => page.mouse.click(x, y), log);
    try {
      await page.goto(served.url);
      const s = await reader.waitFor((x) => x.screen === "start_menu" && x.frames > 5, "the start menu", LOAD_MS);
      assert.strictEqual(s.reduceMotion, reducedMotion === "reduce", "calm motion with " + reducedMotion);
    } catch (e) {
      if (!/page console/.test(e.message)) throw reader.failure(e.message);
      throw e;
    } finally {
      await context.close();
    }
  }
});

// Every language of the game, chosen with ?lang= as the browser's own language would choose it: the start
// menu is drawn with a glyph for every character its texts use (CJK faces and Thai marks included).
const LANGUAGES = ["en", "es", "fr", "ru", "zhHans", "zhHant", "ko", "ja", "pt", "de", "it", "esLatin", "ptBrazil",
                   "dan", "greek", "finnish", "indonesian", "malay", "swidish", "thai", "turkish", "vietnamese",
                   "frenchCanada", "german"];
// Where a game name is also a code people type ("de" is German, "pt" Brazilian), the code that picks it.
const QUERY_FOR = { de: "nl", pt: "pt-PT" };

test("every language writes its start menu with no missing glyph", { timeout: 15 * 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const log = h.collectConsole(page);
  const reader = new Player(page, (x, y) => page.touchscreen.tap(x, y), log);
  try {
    for (const lang of LANGUAGES) {
      await page.goto(served.url + "?lang=" + (QUERY_FOR[lang] || lang));
      const s = await reader.waitFor((x) => x.screen === "start_menu" && x.frames > 5, "the start menu in " + lang,
                                     LOAD_MS);
      assert.strictEqual(s.gameLanguage, lang, "the game speaks " + lang);
      assert.strictEqual(s.atlas.missingCharacters, 0,
                         lang + ": U+" + s.atlas.firstMissing.toString(16).toUpperCase() + " has no glyph");
      assert.strictEqual(s.atlas.misses, 0, lang + ": every glyph drawn was baked");
      if (process.env.QF_WEB_SHOTS)
        await page.screenshot({ path: process.env.QF_WEB_SHOTS + "/start-" + lang + ".png" });
    }
  } catch (e) {
    if (!/page console/.test(e.message)) throw reader.failure(e.message);
    throw e;
  } finally {
    await context.close();
  }
});
