// Game logic per frame on an endless run played by the perfect autopilot, after a warm-up that has been
// through turns, segment recycling, drips, a life coin, jumps and a resurrection.
#include <algorithm>

#include <chrono>
#include <vector>

#include "HeadlessServices.h"
#include "actors/Player.h"
#include "app/support/ScreenButtons.h"
#include "budgets/Budget.h"
#include "game/Game.h"
#include "run/Autopilot.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "tests/support/AllocationCount.h"
#include "ui/UIManager.h"

namespace budgets {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Tally of what the warm-up has seen so far; all four conditions must hold together before it ends
// early.
struct WarmUp {
    int turns = 0;
    int jumps = 0;
    bool coin = false;
    bool resurrected = false;
    bool Done() const { return turns >= 12 && jumps >= 3 && coin && resurrected; }
};

} // namespace

// `frames` must be positive, as it divides the allocation count and sizes the sorted samples; main
// passes at least 1000.
void MeasureRunLogic(Report& report, long frames) {
    headless::HeadlessServices services;
    scene::GameSceneOptions options;
    options.seed = 7;
    options.services = services.Bundle();
    scene::GameScene game(options);
    Controller& c = game.controller();
    UIManager& ui = *game.hub().ui;
    hostsupport::ScreenButtons buttons(false);
    Autopilot perfect(Autopilot::Skill::Perfect, 7);
    Autopilot poor(Autopilot::Skill::Poor, 7);

    game.Step(FRAME);
    Game::userData().endlessMode = true;
    Game::StartRun();

    // Warm-up: perfect play until a life coin was taken, then poor play until a life was spent.
    WarmUp w;
    int score = Game::score(), lives = Game::lives();
    bool jumping = false, down = false;
    // The cap is 72000 steps, 20 minutes of game time at 60 steps a second. Reaching it does not
    // stop the measurement, it only leaves warmup_complete at 0.
    for (long f = 0; f < 60L * 60 * 20 && !w.Done(); ++f) {
        Autopilot& pilot = w.coin ? poor : perfect;
        // Poor play may use up its lives before a recovery is seen, so one is put back whenever
        // none is left.
        if (w.coin && !w.resurrected && Game::lives() == 0) Game::SetLives(1);
        pilot.Think(game.engine(), c);
        buttons.Press(ui);
        game.Step(FRAME);
        // Turns are taken from score rises: going from 4 to 6 adds 2, while a drop adds nothing
        // and just becomes the new baseline.
        if (Game::score() > score) w.turns += Game::score() - score;
        score = Game::score();
        // Counts only the step where the jump begins, so a jump spanning many frames adds one.
        if (c.state.isJumping && !jumping) ++w.jumps;
        jumping = c.state.isJumping;
        // The life granted above cannot be mistaken for a coin, because it is given only once this
        // flag is set.
        if (Game::lives() > lives) w.coin = true;
        const bool isDown = c.settings.player && (c.settings.player->dead() || c.settings.player->dropped());
        // A resurrection is the change from dead or dropped back to neither, between two steps.
        if (down && !isDown && w.coin) w.resurrected = true;
        down = isDown;
        lives = Game::lives();
    }

    std::vector<double> micros;
    // Reserved before the allocation baseline is read, so storing samples does not add to the
    // count.
    micros.reserve(static_cast<std::size_t>(frames));
    const auto before = testsupport::AllocationsSoFar();
    for (long f = 0; f < frames; ++f) {
        perfect.Think(game.engine(), c);
        buttons.Press(ui);
        // Only the step is timed; the autopilot and button presses stay outside the clock, yet
        // their allocations fall within the counted span.
        const auto t0 = std::chrono::steady_clock::now();
        game.Step(FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const double allocs =
        static_cast<double>(testsupport::AllocationsSoFar() - before) / static_cast<double>(frames);
    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    // With 20000 samples this reads index 19800 of the sorted times, and the median reads index
    // 10000.
    const double p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];

    report.figures.push_back(
        {"allocs_per_frame", "heap allocations per frame (endless run)", allocs, 0.0, true, ""});
    report.figures.push_back({"logic_us_median", "game logic per frame, median", median, 10.0, true, "us"});
    report.extras.push_back({"logic_us_p99", p99});
    report.extras.push_back({"warmup_complete", w.Done() ? 1.0 : 0.0});
    report.extras.push_back({"measured_frames", static_cast<double>(frames)});
    report.extras.push_back({"run_score_at_end", static_cast<double>(Game::score())});
}

} // namespace budgets
