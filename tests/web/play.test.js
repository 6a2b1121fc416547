// The web build played in a real browser: a phone with a finger through level 1 and a reload that keeps
// the progress, and a desktop endless run with the mouse whose score rises.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const LOAD_MS = 60000;
const PLAY_MS = 90000;

let served, browser;
test.before(async () => {
  served = await h.startServer();
  browser = await h.launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (served) served.server.close();
});

// A tap is aimed to land this far before the corner, well inside the turn window.
const AIM_BEFORE_CORNER = 0.15;
// About how long a tap takes from the test to the game's next frame.
const TAP_LATENCY_MS = 40;

// Plays the run by tapping at each corner until `done(state)`: the tap is timed from the player's distance
// and speed, so it lands near the corner however fast the browser draws. A player waiting for the
// tutorial's tap (speed 0 before a corner) is tapped at once. The taps land in the middle of the canvas.
async function playCorners(page, tap, done, timeoutMs) {
  const until = Date.now() + timeoutMs;
  let s = await h.state(page), tappedAt = null;
  while (Date.now() < until) {
    if (done(s)) return s;
    const middle = [s.canvas.width / 2, s.canvas.height / 2];
    if (s.screen === "play" && s.active && s.distance > 0 && s.distance < 1.2 && tappedAt !== s.score) {
      const leadMs = s.speed > 0 ? (1000 * (s.distance - AIM_BEFORE_CORNER)) / s.speed - TAP_LATENCY_MS : 0;
      if (leadMs < 120) {
        if (leadMs > 0) await page.waitForTimeout(leadMs);
        tappedAt = s.score;
        await tap(...middle);
      }
    } else if (["tap_to_play", "tap_to_continue", "game_over", "continue"].includes(s.screen)) {
      // Between runs: the screens' tap areas (retry, decline the offer, tap to play).
      tappedAt = null;
      await tap(...middle);
      await page.waitForTimeout(300);
    }
    s = await h.state(page);
  }
  throw new Error("the run did not get there in " + timeoutMs + " ms; last state: " + JSON.stringify(s));
}

test("a phone player taps into level 1, turns at the corners, completes it, and the progress survives a reload",
     { timeout: 4 * 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const log = h.collectConsole(page);
  try {
    await page.goto(served.url);
    let s = await h.waitForState(page, (x) => x.screen === "title" && x.frames > 5, "the title", LOAD_MS);
    assert.strictEqual(s.canvas.width, 390, "the canvas fills the phone's width");
    assert.strictEqual(s.canvas.height, 844, "the canvas fills the phone's height");
    assert.ok(s.canvas.pixelRatio >= 2, "the canvas is drawn at the device's pixel ratio");
    assert.strictEqual(s.progress.level, 1, "a new player starts at level 1");

    // Until the start menu's own buttons are reported, the state names the stand-in's rects.
    assert.ok(s.buttons.level, "the title offers the levels: " + JSON.stringify(s.buttons));
    const at = h.centre(s.buttons.level);
    await page.touchscreen.tap(at.x, at.y);
    s = await h.waitForState(page, (x) => x.screen !== "title", "the run to start", 10000);
    assert.strictEqual(s.mode, "level");
    assert.strictEqual(s.level, 1);

    const tap = (x, y) => page.touchscreen.tap(x, y);
    s = await playCorners(page, tap, (x) => x.screen === "level_complete" || x.progress.level > 1, PLAY_MS);
    assert.ok(s.progress.level >= 2, "level 1 is complete: " + JSON.stringify(s));
    const kept = s.progress;

    await page.reload();
    s = await h.waitForState(page, (x) => x.screen === "title" && x.frames > 5, "the title after reload", LOAD_MS);
    assert.strictEqual(s.progress.level, kept.level, "the level reached is kept");
    assert.strictEqual(s.progress.coins, kept.coins, "the coins are kept");
    assert.strictEqual(s.progress.unlockedShapes, kept.unlockedShapes, "the unlocked shapes are kept");
  } catch (e) {
    e.message += "\n--- page console ---\n" + log.slice(-40).join("\n");
    throw e;
  } finally {
    await context.close();
  }
});

test("an endless run on a desktop, played with the mouse, scores", { timeout: 3 * 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const log = h.collectConsole(page);
  try {
    await page.goto(served.url);
    let s = await h.waitForState(page, (x) => x.screen === "title" && x.frames > 5, "the title", LOAD_MS);
    assert.ok(s.canvas.width < s.canvas.height, "a landscape window shows a portrait column");
    assert.ok(s.buttons.endless, "the title offers an endless run: " + JSON.stringify(s.buttons));
    // The canvas is centred in the window; the state's rects are from its top left.
    const box = await page.locator("#canvas").boundingBox();
    const at = h.centre(s.buttons.endless);
    await page.mouse.click(box.x + at.x, box.y + at.y);
    s = await h.waitForState(page, (x) => x.screen !== "title", "the run to start", 10000);
    assert.strictEqual(s.mode, "endless");
    const click = (x, y) => page.mouse.click(box.x + x, box.y + y);
    s = await playCorners(page, click, (x) => x.score >= 3, PLAY_MS);
    assert.ok(s.score >= 3, "the score rose to " + s.score);
  } catch (e) {
    e.message += "\n--- page console ---\n" + log.slice(-40).join("\n");
    throw e;
  } finally {
    await context.close();
  }
});
