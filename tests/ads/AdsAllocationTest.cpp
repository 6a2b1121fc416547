// With ads on, a run's frames allocate nothing once the start-up loads have settled and no ad event is in
// flight: the ad card's stage, the worker's clock, the dispatcher drain and the manager's time-out watch.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "ads/AdsSetup.h"
#include "ads/OstrelAdManager.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/RunTaps.h"

namespace {

class AdsAllocationTest : public ::testing::Test {
protected:
    static constexpr float STEP = 1.0f / 60.0f;

    void SetUp() override {
        platform::SetLogQuiet(true);
        scene::GameSceneOptions options;
        options.seed = 5;
        options.ads = true;
        // Every load fills, so the start-up requests settle within seconds.
        options.adFillRate = 1.0f;
        game = std::make_unique<scene::GameScene>(options);
        Game::userData().endlessMode = true;
        Game::userData().lives = 2;
        // On the home screen first, as a player is: the ad policy starts and asks for the home banner.
        for (int frame = 0; frame < 60; ++frame)
            game->Step(STEP);
        Game::StartRun();
        Controller& c = game->controller();
        // Obstacles cannot kill: a death is an ad moment, which may allocate.
        c.settings.obstacleMask = platform::LayerMask::FromLayer(c.state.coinLayer);
    }
    void TearDown() override {
        game.reset();
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }

    // Taps at every corner and before every obstacle, as a player does.
    void PlayFrame() {
        if (testsupport::NextTap(game->controller(), m_turnedOn) != testsupport::RunTap::None)
            game->engine().input().Tap({360.0f, 500.0f});
        game->Step(STEP);
    }

    std::unique_ptr<scene::GameScene> game;

private:
    int m_turnedOn = -1;
};

TEST_F(AdsAllocationTest, SettledAdsAllocateNothingPerFrameOfARun) {
    OstrelAdManager* manager = game->ads()->manager();
    ASSERT_NE(manager, nullptr);
    // The eight start-up requests, 1 s apart, each answered within a second, and the game-play banner.
    // The SDKs answer from their own thread, which may lag the frames: each frame gives it a moment.
    const auto settled = [&] { return !manager->processing && game->adPresenter()->VisibleBanner(false); };
    for (int frame = 0; frame < 60 * 40 && (!settled() || frame < 60 * 5); ++frame) {
        PlayFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_FALSE(manager->processing) << "the start-up loads never settled";
    ASSERT_TRUE(manager->placementQueue.empty());
    ASSERT_EQ(game->engine().dispatcher().Pending(), 0u);
    ASSERT_NE(game->adPresenter()->VisibleBanner(false), nullptr) << "the game-play banner is not up";
    for (int frame = 0; frame < 120; ++frame)
        PlayFrame();
    long allocations = 0;
    {
        testsupport::AllocationCount count;
        for (int frame = 0; frame < 2000; ++frame)
            PlayFrame();
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_FALSE(game->controller().settings.player->dead());
    EXPECT_FALSE(manager->processing);
}

} // namespace
