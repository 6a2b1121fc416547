// A press on a switched-off button is not lost: the button shakes and settles back, and a line says why in
// the player's language; a locked mode shows its padlock only while it is locked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "scene/RefusalFeedback.h"
#include "services/Local.h"
#include "tests/game/HubFixture.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/UIManager.h"

namespace hub_test {
namespace {

constexpr float STEP = 1.0f / 60.0f;

class RefusalTest : public HubTest {
protected:
    void TearDown() override {
        Local::SetCurrentLang(Local::Language::en);
        HubTest::TearDown();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / STEP + 0.5f); ++i)
            engine.RunFrame(STEP);
    }
    scene::RefusalFeedback& refusal() { return *hub.screens.refusal; }
    platform::Node* Find(platform::Node* root, const char* name) {
        return root ? root->FindDeep(name) : nullptr;
    }
};

TEST_F(RefusalTest, PayingWithTooFewCoinsShakesTheButtonAndSaysSoInThePlayersLanguage) {
    const struct {
        Local::Language lang;
        const char* expected;
    } cases[] = {
        {Local::Language::en, "Not enough coins"},
        {Local::Language::ja, "コインが足りません"},
        {Local::Language::thai, "เหรียญไม่พอ"},
        {Local::Language::german, "Nicht genug Münzen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Start();
        Local::SetCurrentLang(c.lang);
        data().endlessMode = true;
        Game::SetCoins(19);
        Game::SetScore(5);
        Game::KillPlayer();
        ASSERT_FALSE(hub.continueMenu->payCoinsButton.interactable);
        // The offer as the player sees it: its buttons follow the state from the next frame on.
        engine.RunFrame(STEP);
        platform::Node* pay = Find(hub.continueMenu->nodePtr(), "PayCoins");
        ASSERT_NE(pay, nullptr);
        auto* rect = pay->GetComponent<platform::RectTransform>();
        const float home = rect->anchoredPosition.x;

        pay->GetComponent<platform::UiButton>()->Press();
        EXPECT_EQ(refusal().message(), c.expected);
        EXPECT_EQ(Game::coins(), 19) << "a refused press pays nothing";
        Seconds(0.05f);
        EXPECT_EQ(refusal().shaking(), pay);
        EXPECT_GT(std::fabs(rect->anchoredPosition.x - home), 1.0f) << "the button shakes";
        Seconds(0.5f);
        EXPECT_EQ(rect->anchoredPosition.x, home) << "and settles back where it was";
        Seconds(1.5f);
        EXPECT_EQ(refusal().message(), "") << "the reason goes after a moment";
    }
}

// A phone turned while the button shakes: it settles in the new orientation's place, and back upright it
// stands where it stood before, not where the shake had it.
TEST_F(RefusalTest, TurningTheScreenMidShakeLeavesEachOrientationItsPlace) {
    Start();
    data().endlessMode = true;
    Game::SetCoins(19);
    Game::SetScore(5);
    Game::KillPlayer();
    engine.screen().width = 390;
    engine.screen().height = 844;
    engine.RunFrame(STEP);
    platform::Node* pay = Find(hub.continueMenu->nodePtr(), "PayCoins");
    ASSERT_NE(pay, nullptr);
    auto* rect = pay->GetComponent<platform::RectTransform>();
    ASSERT_TRUE(rect->hasLandscapePlacement());
    const float upright = rect->anchoredPosition.x;
    const float sideways = rect->otherPlacement().anchoredPosition.x;
    pay->GetComponent<platform::UiButton>()->Press();
    Seconds(0.05f);
    ASSERT_NE(rect->anchoredPosition.x, upright) << "the button shakes";
    engine.screen().width = 844;
    engine.screen().height = 390;
    Seconds(0.5f);
    EXPECT_EQ(rect->anchoredPosition.x, sideways);
    engine.screen().width = 390;
    engine.screen().height = 844;
    Seconds(0.1f);
    EXPECT_EQ(rect->anchoredPosition.x, upright);
}

TEST_F(RefusalTest, ALockedModeShowsItsPadlockAndTheLevelThatOpensIt) {
    const struct {
        int level;
        bool locked;
    } cases[] = {{2, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Start();
        data().currentLevel = c.level;
        // The game-over screen's endless entry waits for level 4; it reads the level as it shows.
        hub.gameOverScreen->Show();
        Seconds(0.1f);
        platform::Node* endless = Find(hub.gameOverScreen->nodePtr(), "Challenge");
        ASSERT_NE(endless, nullptr);
        platform::Node* padlock = Find(endless, "Lock");
        ASSERT_NE(padlock, nullptr);
        EXPECT_EQ(padlock->activeSelf(), c.locked);
        if (!c.locked) continue;
        endless->GetComponent<platform::UiButton>()->Press();
        EXPECT_EQ(refusal().message(), "Reach level 4 to unlock");
    }
}

} // namespace
} // namespace hub_test
