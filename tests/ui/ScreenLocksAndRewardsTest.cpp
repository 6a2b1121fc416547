// Which mode buttons wait for level 4 (only the challenge entry), and the game-over screen's coin shower:
// the gift time it records, its coins eased by the screen's curve, and the hundred coins it pays.
#include "tests/game/HubFixture.h"

#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "platform/math/AnimationCurve.h"
#include "ui/GameOverScreen.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/UIManager.h"

namespace hub_test {
namespace {

class ScreenLocksAndRewardsTest : public HubTest {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(FRAME);
    }
    UIManager& ui() { return *hub.ui; }
};

struct LockCase {
    int level;
    bool challenge;
};
void PrintTo(const LockCase& c, std::ostream* out) {
    *out << "level " << c.level;
}
class ModeLocksTest : public ScreenLocksAndRewardsTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ModeLocksTest, OnlyTheChallengeEntryWaitsForLevelFour) {
    const LockCase& c = GetParam();
    Start(WithRecord(R"({"currentLevel":)" + std::to_string(c.level) + "}"));
    ASSERT_EQ(data().currentLevel, c.level);
    EXPECT_EQ(ui().challengeButton.interactable, c.challenge);
    // The start menu's endless button starts endless runs at every level, as the switch and play do.
    EXPECT_TRUE(ui().endlessModeyButton.interactable);
    // A finished level always offers endless mode.
    LevelCompletedScreen& done = *hub.levelCompletedScreen;
    done.Show();
    EXPECT_TRUE(done.challengeButton.interactable);
}

INSTANTIATE_TEST_SUITE_P(Levels, ModeLocksTest,
                         ::testing::Values(LockCase{1, false}, LockCase{3, false}, LockCase{4, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

struct ShowerCase {
    const char* what;
    platform::AnimationCurve curve;
    // Where the first coin is on its last frame before it lands: at the counter, or still at its scatter
    // point when the curve never moves it.
    bool endsAtCounter;
};
void PrintTo(const ShowerCase& c, std::ostream* out) {
    *out << c.what;
}
class CoinShowerTest : public ScreenLocksAndRewardsTest, public ::testing::WithParamInterface<ShowerCase> {};

TEST_P(CoinShowerTest, RecordsTheGiftEasesItsCoinsByTheCurveAndPaysAHundred) {
    const ShowerCase& c = GetParam();
    Start();
    GameOverScreen& over = *hub.gameOverScreen;
    over.Show();
    over.coinCurve = c.curve;
    // The last gift was long ago; the shower starts now.
    g_now += 24 * 3600;
    ASSERT_TRUE(Game::IsGiftReady());
    const int coins = Game::coins();
    over.OnEarnedSucsessfully();
    ASSERT_TRUE(over.isGiftAnimating);
    glm::vec2 lastSeen{0.0f};
    bool landed = false;
    for (int i = 0; i < 600 && over.isGiftAnimating; ++i) {
        if (over.coinActive[0]) lastSeen = over.coins[0];
        const bool before = over.coinActive[0];
        Frames(1);
        if (before && !over.coinActive[0]) landed = true;
    }
    ASSERT_FALSE(over.isGiftAnimating);
    ASSERT_TRUE(landed);
    const float toCounter = glm::length(lastSeen - over.giftTo);
    if (c.endsAtCounter)
        EXPECT_LT(toCounter, 1.0f);
    else
        EXPECT_GT(toCounter, 50.0f);
    EXPECT_EQ(Game::coins(), coins + 100);
    EXPECT_EQ(Saved().coins, coins + 100);
    EXPECT_EQ(data().lastTimeGiftWasRecieved, UserData::FormatGiftTime(g_now));
    EXPECT_FALSE(Game::IsGiftReady());
}

INSTANTIATE_TEST_SUITE_P(
    Curves, CoinShowerTest,
    ::testing::Values(ShowerCase{"ease in and out",
                                 platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), true},
                      ShowerCase{"a curve that holds the coins",
                                 platform::AnimationCurve::Constant(0.0f, 1.0f, 0.0f), false}),
    [](const auto& info) { return info.index == 0 ? std::string("EaseInOut") : std::string("Holding"); });

} // namespace
} // namespace hub_test
