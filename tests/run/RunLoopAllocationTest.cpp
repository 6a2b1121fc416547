// A long endless run played with taps allocates nothing once it is under way.
#include <gtest/gtest.h>

#include <memory>

#include "actors/Player.h"
#include "actors/RopeBase.h"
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

using testsupport::AllocationCount;

namespace run_test {
namespace {

// Taps at every corner and before every obstacle, the way a player does; obstacles cannot kill (a death saves
// the record, which is allowed to allocate), so the run goes on for as long as the test plays it.
class RunLoopAllocationTest : public ::testing::Test {
protected:
    static constexpr float STEP = 1.0f / 60.0f;

    void SetUp() override {
        platform::SetLogQuiet(true);
        scene::GameSceneOptions options;
        options.seed = 11;
        game = std::make_unique<scene::GameScene>(options);
        Game::userData().endlessMode = true;
        // Two lives held: no life coins are laid, whose pick-up saves.
        Game::userData().lives = 2;
        Game::StartRun();
        Controller& c = game->controller();
        c.settings.obstacleMask = platform::LayerMask::FromLayer(c.state.coinLayer);
    }
    void TearDown() override {
        game.reset();
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }

    void PlayFrame() {
        const testsupport::RunTap tap = testsupport::NextTap(game->controller(), m_turnedOn);
        if (tap != testsupport::RunTap::None) {
            game->engine().input().Tap({360.0f, 500.0f});
            ++taps;
        }
        jumps += tap == testsupport::RunTap::Jump ? 1 : 0;
        game->Step(STEP);
    }

    std::unique_ptr<scene::GameScene> game;
    int taps = 0;
    int jumps = 0;

private:
    int m_turnedOn = -1;
};

TEST_F(RunLoopAllocationTest, ThousandsOfFramesOfAnEndlessRunAllocateNothingAfterWarmUp) {
    for (int frame = 0; frame < 600; ++frame)
        PlayFrame();
    ASSERT_FALSE(game->controller().settings.player->dead());
    const int scoreBefore = Game::score();
    const int tapsBefore = taps;
    long allocations = 0;
    {
        AllocationCount count;
        for (int frame = 0; frame < 4000; ++frame)
            PlayFrame();
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0);
    const Player& player = *game->controller().settings.player;
    EXPECT_FALSE(player.dead());
    EXPECT_FALSE(player.dropped());
    // It really played: many turns, recycled segments, jumps.
    EXPECT_GE(Game::score() - scoreBefore, 25);
    EXPECT_GT(taps - tapsBefore, 25);
    EXPECT_GT(jumps, 0);
}

} // namespace
} // namespace run_test
