// The endless run's attribution milestone: only the highest tier reached goes out.
#include <gtest/gtest.h>

#include "game/HubFixture.h"
#include "services/AppsFlyerConfig.h"
#include "ui/ContinueMenu.h"

namespace hub_test {
namespace {

class AttributionEventsTest : public HubTest {};

TEST_F(AttributionEventsTest, AnEndlessScoreOfFiftySendsOnlyTheTopTier) {
    Start();
    data().endlessMode = true;
    Game::SetScore(50);
    // The first death opens the continue offer; declining it ends the run.
    Game::KillPlayer();
    hub.continueMenu->Hide();
    AppsFlyerConfig::ClearSent();
    Game::DeclineContinue();
    ASSERT_EQ(AppsFlyerConfig::sent().size(), 1u);
    EXPECT_EQ(AppsFlyerConfig::sent()[0].name, "CHALLENGE_MODE_SCORE_45_COMPLETED");
    EXPECT_EQ(AppsFlyerConfig::sent()[0].values, (AppsFlyerConfig::Values{{"Score", "45"}}));
}

} // namespace
} // namespace hub_test
