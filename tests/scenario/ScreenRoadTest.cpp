// The road a new player takes through the screens, pressing the real widgets: the start menu's level
// button, the tutorial of level 1, level complete and its next button, a game over, retry and the tap to
// play.
#include "tests/scenario/ScenarioFixture.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPointerEvent.h"
#include "ui/DUIRaycaster.h"
#include "ui/GameOverScreen.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/TutorialScreen.h"

namespace scenario_test {
namespace {

class ScreenRoadTest : public ScenarioTest {
protected:
    // A fresh game at its start menu: nothing started yet.
    void OpenGame() {
        scene::GameSceneOptions options;
        options.seed = 3;
        game = std::make_unique<scene::GameScene>(options);
        Frames(2);
    }
    void PressButton(platform::Node& root, const char* name) {
        platform::Node* n = root.FindDeep(name);
        ASSERT_NE(n, nullptr) << name;
        auto* button = n->GetComponent<platform::UiButton>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(n->activeInHierarchy()) << name;
        button->Press();
    }
    void TouchArea(platform::Node& root, const char* name) {
        platform::Node* n = root.FindDeep(name);
        ASSERT_NE(n, nullptr) << name;
        ASSERT_TRUE(n->activeInHierarchy()) << name;
        n->GetComponent<DynamicUI::DUIRaycaster>()->OnPointerDown(platform::UiPointerEvent{});
    }
};

TEST_F(ScreenRoadTest, StartMenuLevelOneTutorialLevelCompleteNextGameOverRetryTapToPlay) {
    OpenGame();
    ASSERT_TRUE(C().intro.isShowingIntro);
    ASSERT_TRUE(UI().startPanel->activeSelf());
    EXPECT_FALSE(Game::userData().endlessMode);

    // Level mode from the start menu: the run starts at full black, the menu gone.
    PressButton(*UI().startPanel, "LevelMode");
    EXPECT_TRUE(C().intro.isShowingIntro);
    ASSERT_TRUE(AdvanceUntil([&] { return !C().intro.isShowingIntro; }, 60));
    EXPECT_FALSE(UI().startPanel->activeSelf());
    EXPECT_FALSE(UI().topMenu->activeSelf());
    EXPECT_TRUE(UI().playScreen->visible());
    EXPECT_EQ(UI().playScreen->levelText.text, "LEVEL \r\n001");

    // Level 1 stops at its corner with the finger tapping; the tutorial's button turns.
    TutorialScreen& tutorial = *UI().tutorialScreen;
    ASSERT_TRUE(AdvanceUntil([&] { return tutorial.visible() && tutorial.elements.playButton.active; }));
    EXPECT_EQ(tutorial.messageText.text, "TAP TO TURN");
    Seconds(0.5f);
    EXPECT_TRUE(tutorial.isTapping());
    PressButton(tutorial.node(), "PlayButton");
    EXPECT_FALSE(tutorial.visible());
    EXPECT_EQ(C().state.closestRope, 1);

    // The gate completes the level; next builds level 2 at full black and waits for the tap.
    LevelCompletedScreen& done = *UI().levelCompletedScreen;
    ASSERT_TRUE(AdvanceUntil([&] { return done.visible(); }, 10 * 60));
    EXPECT_EQ(done.titleText.text, "LEVEL 1");
    PressButton(done.node(), "Next");
    EXPECT_FALSE(done.visible());
    PlayScreen& play = *UI().playScreen;
    ASSERT_TRUE(AdvanceUntil([&] { return play.tapToPlayButton.active; }, 60));
    EXPECT_EQ(C().state.currentLevel.index, 2);
    EXPECT_FALSE(C().active());
    TouchArea(play.node(), "TapToPlayArea");
    EXPECT_TRUE(C().active());
    EXPECT_FALSE(play.tapToPlayButton.active);

    // A death this early ends the run: the game-over screen slides in with its buttons.
    Seconds(0.5f);
    Game::KillPlayer();
    GameOverScreen& over = *UI().gameOverScreen;
    EXPECT_TRUE(over.visible());
    EXPECT_EQ(over.levelFailedText.text, "LEVEL 2");
    Seconds(0.3f);
    EXPECT_TRUE(UI().topMenu->activeSelf());

    // Retry: the same level again, waiting for the tap to play.
    PressButton(over.node(), "Retry");
    EXPECT_FALSE(over.visible());
    EXPECT_FALSE(UI().topMenu->activeSelf());
    EXPECT_FALSE(C().active());
    Seconds(0.3f);
    EXPECT_FALSE(over.node().activeSelf());
    ASSERT_TRUE(play.tapToPlayButton.active);
    TouchArea(play.node(), "TapToPlayArea");
    EXPECT_TRUE(C().active());
    EXPECT_EQ(C().state.currentLevel.index, 2);
}

} // namespace
} // namespace scenario_test
