// The app leaving and coming back during a run, pressed through the real widgets: the run holds while away
// (also when it left during the resume count-down), the resume screen stays until pressed and is gone once
// the run ends; the continue offer's time holds while away or under a dialog; the tutorial is never paused.
#include "tests/scenario/ScenarioFixture.h"

#include <vector>

#include "platform/scene/Node.h"
#include "platform/services/NativeDialog.h"
#include "platform/ui/UiButton.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameDialog.h"
#include "ui/PlayScreen.h"
#include "ui/TutorialScreen.h"

namespace scenario_test {
namespace {

class PauseHoldTest : public ScenarioTest {
protected:
    PlayScreen& Play() { return *UI().playScreen; }
    float Scale() { return game->engine().clock().timeScale(); }
    void Away() { game->OnAppBackground(true); }
    void Back() { game->OnAppBackground(false); }
    platform::Node* Find(platform::Node& root, const char* path) { return root.FindDeep(path); }
    bool Shown(platform::Node& root, const char* name) {
        platform::Node* n = Find(root, name);
        return n && n->activeInHierarchy();
    }
    // The player's finger on a button of the screens; false when it is not there to press.
    bool Press(platform::Node& root, const char* name) {
        platform::Node* n = Find(root, name);
        auto* button = n ? n->GetComponent<platform::UiButton>() : nullptr;
        if (!button || !n->activeInHierarchy() || !button->interactable()) return false;
        button->Press();
        return true;
    }
    // An endless run past its first second, its first straight long and the path ahead cleared so the
    // player lives on without a tap.
    void RunPastFirstSecond() {
        Start({.firstStraight = 40.0f});
        ClearPath();
        Seconds(1.2f);
        ASSERT_FALSE(P().dead());
        ASSERT_EQ(Scale(), 1.0f);
    }
    // The resume screen as the player sees it, and nothing moving behind it.
    void ExpectHeld(const char* when) {
        const float x = X();
        const double t = Time();
        Seconds(2.0f);
        EXPECT_EQ(Scale(), 0.0f) << when;
        EXPECT_EQ(X(), x) << when;
        EXPECT_EQ(Time(), t) << when;
        EXPECT_TRUE(Shown(Play().node(), "Resume")) << when;
        EXPECT_FALSE(Play().countDown.active) << when;
        EXPECT_FALSE(Shown(Play().node(), "Pause")) << when;
    }
};

// Each way of leaving during a run, step by step: "pause" presses the pause button, "resume" the resume
// button, "away"/"back" the app leaving and returning, "wait" a third of a second.
struct LeaveCase {
    const char* what;
    std::vector<const char*> steps;
};

TEST_F(PauseHoldTest, LeavingDuringARunHoldsItUntilResumeIsPressed) {
    const LeaveCase cases[] = {
        {"plain leave mid-run", {"away"}},
        {"leave during the resume count-down", {"pause", "resume", "wait", "away"}},
        {"leave, return, resume, leave within the count-down", {"away", "back", "resume", "wait", "away"}},
        {"leave twice during one count-down", {"pause", "resume", "wait", "away", "back", "resume", "away"}},
    };
    for (const LeaveCase& c : cases) {
        RunPastFirstSecond();
        for (const char* step : c.steps) {
            const std::string s = step;
            if (s == "pause") Play().OnPausePressed();
            if (s == "resume") {
                ASSERT_TRUE(Press(Play().node(), "Resume")) << c.what;
            }
            if (s == "away") Away();
            if (s == "back") Back();
            Frame();
            if (s == "wait") Seconds(0.3f);
        }
        ExpectHeld(c.what);
        // Coming back does not resume by itself.
        Back();
        ExpectHeld(c.what);
        // The resume button counts 3, 2, 1 and the run goes on.
        ASSERT_TRUE(Press(Play().node(), "Resume")) << c.what;
        Seconds(1.6f);
        EXPECT_EQ(Scale(), 1.0f) << c.what;
        EXPECT_FALSE(Shown(Play().node(), "Resume")) << c.what;
        EXPECT_TRUE(Shown(Play().node(), "Pause")) << c.what;
        const float x = X();
        Frames(2);
        EXPECT_NE(X(), x) << c.what;
        game.reset();
    }
}

TEST_F(PauseHoldTest, NothingOfThePauseIsLeftOnceTheRunEndsAndTheNextRunPausesAgain) {
    RunPastFirstSecond();
    Play().OnPausePressed();
    Frame();
    ASSERT_TRUE(Press(Play().node(), "Resume"));
    Seconds(0.3f);
    Away();
    Seconds(1.0f);
    Back();
    // The run ends while the resume screen is up (a death the hub hears of).
    Game::KillPlayer();
    Frames(30);
    GameOverScreen& over = *UI().gameOverScreen;
    ASSERT_TRUE(over.visible());
    EXPECT_FALSE(Shown(Play().node(), "Paused"));
    EXPECT_FALSE(Play().countDown.active);

    // Retry: the waiting run shows no pause, and the pause button pauses the next run.
    ASSERT_TRUE(Press(over.node(), "Retry"));
    Seconds(0.5f);
    EXPECT_FALSE(Shown(Play().node(), "Paused"));
    ASSERT_TRUE(Play().tapToPlayButton.active);
    Play().OnTapToPlayPressed();
    Game::Resume();
    ClearPath();
    Seconds(1.2f);
    ASSERT_TRUE(Shown(Play().node(), "Pause"));
    Play().OnPausePressed();
    Frame();
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(Shown(Play().node(), "Resume"));
}

TEST_F(PauseHoldTest, TheTutorialIsNeverPaused) {
    // A long first straight, so the tutorial's corner comes after the first second, when leaving pauses.
    Start({.endless = false, .level = 1, .tutorialDone = false, .firstStraight = 40.0f});
    TutorialScreen& tutorial = *UI().tutorialScreen;
    ASSERT_TRUE(AdvanceUntil([&] { return tutorial.visible() && tutorial.elements.playButton.active; }));
    ASSERT_GT(Game::sessionTime, 1.0f);
    Away();
    Frame();
    Back();
    Frame();
    EXPECT_FALSE(Play().resumeButton.active);
    EXPECT_FALSE(Shown(Play().node(), "Paused"));
    ASSERT_TRUE(Press(tutorial.node(), "PlayButton"));
    EXPECT_EQ(C().state.closestRope, 1);
}

// The continue offer of an endless run at score 5.
class ContinueHoldTest : public PauseHoldTest {
protected:
    ContinueMenu& Offer() { return *UI().continueMenu; }
    // No tap at the first corner: the player falls off and the offer opens.
    void OpenOffer() {
        RunPastFirstSecond();
        Game::SetScore(5);
        ASSERT_TRUE(AdvanceUntil([&] { return Offer().visible(); }));
        ASSERT_TRUE(P().dead());
        Frames(30);
    }
    float Left() { return Offer().timerBar.fillAmount; }
};

TEST_F(ContinueHoldTest, TheOffersTimeHoldsWhileTheAppIsAway) {
    OpenOffer();
    const float left = Left();
    Away();
    Seconds(8.0f);
    EXPECT_TRUE(Offer().visible());
    EXPECT_EQ(Left(), left);
    EXPECT_EQ(gameOvers, 0);
    Back();
    Seconds(1.0f);
    EXPECT_LT(Left(), left);
    EXPECT_TRUE(Offer().visible());
    ASSERT_TRUE(AdvanceUntil([&] { return gameOvers == 1; }, 6 * 60));
}

TEST_F(ContinueHoldTest, TheOffersTimeHoldsUnderADialog) {
    OpenOffer();
    // Without a connection the video's answer is a dialog over the offer.
    ASSERT_TRUE(Press(Offer().node(), "WatchVideo"));
    InGameDialog* dialog = game->hub().screens.dialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->open());
    const float left = Left();
    Seconds(8.0f);
    EXPECT_EQ(Left(), left);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_FALSE(UI().gameOverScreen->visible());
    dialog->OnSubmitPressed();
    Seconds(1.0f);
    EXPECT_LT(Left(), left);
    ASSERT_TRUE(AdvanceUntil([&] { return gameOvers == 1; }, 6 * 60));
}

} // namespace
} // namespace scenario_test
