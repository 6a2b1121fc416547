// A whole game at fixed 1/60 s steps and a fixed seed, with helpers that play it the way a finger does: taps
// go into the engine's input queue, screens' buttons are pressed through their handlers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace scenario_test {

struct RunSetup {
    bool endless = true;
    int lives = 0;
    int level = 1;
    bool tutorialDone = true;
    std::uint64_t seed = 3;
    // Above 0: the first segment's length in place of the shipped one (a run that lives untouched longer).
    float firstStraight = 0.0f;
};

class ScenarioTest : public ::testing::Test {
protected:
    static constexpr float STEP = 1.0f / 60.0f;
    // Long enough for any one stretch of a run in these tests.
    static constexpr int MAX_FRAMES = 60 * 60;

    void SetUp() override { platform::SetLogQuiet(true); }
    void TearDown() override {
        game.reset();
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }

    // A fresh game, its saved record set as given, then a run started from the start menu (it moves at once).
    void Start(const RunSetup& setup) {
        scene::GameSceneOptions options;
        options.seed = setup.seed;
        game = std::make_unique<scene::GameScene>(options);
        UserData& data = Game::userData();
        data.endlessMode = setup.endless;
        data.lives = setup.lives;
        data.currentLevel = setup.level;
        data.completedTutorial = setup.tutorialDone;
        // The scene carries no glitch effect of its own; a plain node shows when it is switched.
        glitch = game->engine().scene().CreateNode("Glitch");
        glitch->SetActive(false);
        C().state.glitch = glitch;
        gameOvers = 0;
        Game::onGameOver().AddListener([this] { ++gameOvers; });
        if (setup.firstStraight > 0.0f) {
            C().settings.firstPathLenght = setup.firstStraight;
            C().Restart(0);
        }
        Game::StartRun();
    }

    Controller& C() { return game->controller(); }
    Player& P() { return *C().settings.player; }
    UIManager& UI() { return *Game::UI(); }
    RopeBase& Seg(int i) { return *C().state.ropePool[static_cast<std::size_t>(i)]; }
    RopeBase& Current() { return *C().GetClosestRope(); }
    platform::Node& PlayerNode() { return *P().cachedTransform(); }
    float X() { return PlayerNode().localPosition().x; }
    double Time() { return game->engine().clock().time(); }

    void Frame() { game->Step(STEP); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / STEP + 0.5f)); }
    // Steps until `done` holds; false when it never did.
    template <class F> bool AdvanceUntil(F&& done, int maxFrames = MAX_FRAMES) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // How far the player is before the current corner, as the next frame's tap will see it.
    float Distance() {
        RopeBase& seg = Current();
        return seg.outPoint()->localPosition().x - X();
    }
    bool AdvanceToDistance(float d) {
        return AdvanceUntil([&] { return Distance() <= d; });
    }
    // A finger on the screen for the next frame.
    void Tap() {
        game->engine().input().Tap({360.0f, 500.0f});
        Frame();
    }
    // Taps just before the corner; true when the player is on the next segment afterwards.
    bool TurnAtCorner() {
        const int before = Game::score();
        if (!AdvanceToDistance(0.3f)) return false;
        Tap();
        return Game::score() != before && !P().dropped() && !P().dead();
    }
    // Nothing left on the laid segments to jump over.
    void ClearPath() {
        for (RopeBase* seg : C().state.ropePool)
            seg->HideObstacles();
    }

    std::unique_ptr<scene::GameScene> game;
    platform::Node* glitch = nullptr;
    int gameOvers = 0;
};

} // namespace scenario_test
