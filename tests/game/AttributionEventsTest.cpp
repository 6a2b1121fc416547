// The endless run's attribution milestone: only the highest tier reached goes out.
#include <gtest/gtest.h>

#include "game/HubFixture.h"
#include "platform/services/fake/FakeAttributionSdk.h"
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

// The senders are static: once the component that started them goes, an event reaches no SDK, even when the
// component's own field was cleared first (a dangling SDK here crashed the next run's game over).
TEST(AttributionLifetimeTest, TheStartedSdkLeavesWithItsComponent) {
    platform::FakeAttributionSdk sdk;
    {
        AppsFlyerConfig config;
        config.sdk = &sdk;
        config.Start();
        AppsFlyerConfig copy(config);
        config.sdk = nullptr;
        { AppsFlyerConfig gone(copy); }
        AppsFlyerConfig::afReportGameEventLog("while started");
        EXPECT_EQ(sdk.events.size(), 1u) << "a copy that never started leaves the senders alone";
    }
    AppsFlyerConfig::afReportGameEventLog("after");
    EXPECT_EQ(sdk.events.size(), 1u);
}

} // namespace
} // namespace hub_test
