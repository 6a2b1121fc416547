// The web build played in a real browser: a phone with a finger through the start menu and level 1 (the
// tutorial) and a reload that keeps the progress; a desktop endless run with the mouse whose score rises.
// Every press lands on a button's rect as the game reports it, and every corner tap is timed from the run's
// distance and speed, so a slow machine only makes the test slower.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const LOAD_MS = 120000;
const LEVEL_MS = 240000;
const ENDLESS_MS = 240000;
// How far into the turn's window, from its near edge to the corner, a corner tap is sent.
const TAP_AIM = 0.8;

let served, browser;
test.before(async () => {
  served = await h.startServer();
  browser = await h.launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (served) served.server.close();
});

// What each screen between the corners asks of a player who wants to play on (the continue offer declined,
// a game over retried), as the name of the button pressed.
// Cards that can come over any screen are closed first.
const CLOSE_FIRST = ["dialog_ok", "message_ok", "rate_later"];
const PLAY_ON = {
  dialog: "dialog_ok",
  tap_to_play: "tap_to_play",
  tap_to_continue: "tap_to_continue",
  continue: "continue_cancel",
  game_over: "retry",
  rate_us: "rate_later",
};

// A player on a device: presses buttons by their reported rects and taps corners in time.
class Player {
  constructor(page, press, log) {
    this.page = page;
    this.press = press;
    this.log = log;
    this.last = null;
    this.seen = new Set();
  }

  async state() {
    this.last = await h.state(this.page);
    this.seen.add(this.last.screen);
    return this.last;
  }

  async waitFor(predicate, what, timeoutMs) {
    try {
      this.last = await h.waitForState(this.page, predicate, what, timeoutMs);
      return this.last;
    } catch (e) {
      throw this.failure(e.message);
    }
  }

  failure(message) {
    return new Error(message + "\nlast state: " + h.describe(this.last) + "\nscreens seen: " +
                     [...this.seen].join(", ") + "\n--- page console ---\n" + this.log.slice(-40).join("\n"));
  }

  // Presses a button once it is shown and a press on its centre reaches it.
  async pressButton(name, timeoutMs = 30000) {
    const s = await this.waitFor((x) => x.buttons[name] && x.buttons[name].tappable && !x.fading,
                                 "the " + name + " button", timeoutMs);
    const at = h.centre(s.buttons[name]);
    await this.press(at.x, at.y);
    return s;
  }

  // Plays until `done(state)`: the tutorial's stops get their tap, corners get a timed tap in the middle of the
  // screen (no button there), and the screens between runs get the press that plays on.
  async playUntil(done, timeoutMs) {
    const until = Date.now() + timeoutMs;
    let s = await this.state();
    while (Date.now() < until) {
      if (done(s)) return s;
      const middle = [s.canvas.width / 2, s.canvas.height / 2];
      const card = CLOSE_FIRST.find((name) => s.buttons[name] && s.buttons[name].tappable);
      if (card && !s.fading) {
        const at = h.centre(s.buttons[card]);
        await this.press(at.x, at.y);
        await this.page.waitForTimeout(250);
      } else if (s.screen === "tutorial") {
        // The run stands still (speed 0) until its tap area is pressed.
        if (s.tutorialWaiting && s.buttons.tutorial && s.buttons.tutorial.tappable) {
          const at = h.centre(s.buttons.tutorial);
          await this.press(at.x, at.y);
          await this.waitFor((x) => x.screen !== "tutorial" || !x.tutorialWaiting, "the tutorial to take the tap",
                             15000);
        }
      } else if (PLAY_ON[s.screen] && s.buttons[PLAY_ON[s.screen]] && s.buttons[PLAY_ON[s.screen]].tappable &&
                 !s.fading) {
        const at = h.centre(s.buttons[PLAY_ON[s.screen]]);
        await this.press(at.x, at.y);
        await this.page.waitForTimeout(250);
      } else if (s.screen === "play" && s.active && s.speed > 0 && s.tapsTurn) {
        const due = await h.waitForCorner(this.page, TAP_AIM, Math.max(1000, until - Date.now()))
                           .catch(() => null);
        if (due) {
          await this.press(...middle);
          // One tap per corner: wait until the player is past it (or the run has changed).
          await this.waitFor((x) => x.screen !== "play" || !(x.distance > 0 && x.distance < due.distance + 0.01) ||
                                    x.score !== due.score, "the turn", 10000);
        }
      } else {
        await this.page.waitForTimeout(50);
      }
      s = await this.state();
    }
    throw this.failure("the run did not get there in " + timeoutMs + " ms");
  }
}

test("a phone player taps into level 1, gets through the tutorial, completes it, and the progress survives a reload",
     { timeout: 10 * 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const log = h.collectConsole(page);
  const finger = new Player(page, (x, y) => page.touchscreen.tap(x, y), log);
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
    assert.ok(s.canvas.width < s.canvas.height, "a landscape window shows a portrait column");
    box = await page.locator("#canvas").boundingBox();
    // A new player's endless button waits for level 4; the mode switch offers endless runs at once.
    assert.ok(s.buttons.endless_mode && !s.buttons.endless_mode.tappable, "the endless button is locked at first");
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

test("every language writes its start menu with no missing glyph", { timeout: 15 * 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const log = h.collectConsole(page);
  const reader = new Player(page, (x, y) => page.touchscreen.tap(x, y), log);
  try {
    for (const lang of LANGUAGES) {
      await page.goto(served.url + "?lang=" + lang);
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
