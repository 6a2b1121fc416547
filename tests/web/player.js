// A player on a device for the browser tests: presses the game's buttons by the rects it reports and taps
// the corners in time from the run's distance and speed.
"use strict";
const h = require("./harness.js");

// How far into the turn's window, from its near edge to the corner, a corner tap is sent.
const TAP_AIM = 0.8;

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

module.exports = { Player, CLOSE_FIRST, PLAY_ON };
