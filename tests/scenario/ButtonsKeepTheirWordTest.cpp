// The game-over and start-menu buttons do what their words say, pressed through the real widgets: the earn
// button names the extra life its video pays, the rate link reaches the store, and share always answers
// (the sheet opens, then "Shared" or "Copied" shows), before the first death too.
#include "tests/scenario/ScenarioFixture.h"

#include <string>

#include "platform/scene/Node.h"
#include "platform/services/fake/FakeReachability.h"
#include "platform/services/fake/FakeShareSheet.h"
#include "platform/services/fake/FakeSystemBrowser.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "services/CallLog.h"
#include "ui/GameOverScreen.h"

namespace scenario_test {
namespace {

// A browser's clipboard stands in for a sheet it does not have.
class ClipboardSheet : public platform::FakeShareSheet {
protected:
    bool Present(const Request& request) override {
        FakeShareSheet::Present(request);
        m_copied = true;
        return true;
    }
};

class ButtonsKeepTheirWordTest : public ScenarioTest {
protected:
    void Open(platform::ShareSheet& sheet) {
        scene::GameSceneOptions options;
        options.seed = 3;
        options.services.reachability = &reachability;
        options.services.browser = &browser;
        options.services.share = &sheet;
        game = std::make_unique<scene::GameScene>(options);
        Frames(2);
    }
    platform::Node& Canvas() { return *game->hub().canvas; }
    std::string LabelOf(const char* path) {
        platform::Node* n = Canvas().Find(path);
        auto* text = n ? n->GetComponent<platform::UiText>() : nullptr;
        return text ? std::string(text->text()) : std::string("(no label at ") + path + ")";
    }
    bool Press(const char* path) {
        platform::Node* n = Canvas().Find(path);
        auto* button = n ? n->GetComponent<platform::UiButton>() : nullptr;
        if (!button || !n->activeInHierarchy() || !button->interactable()) return false;
        button->Press();
        return true;
    }
    // A run that ends at once: the game-over screen with its buttons.
    void ToGameOver(bool endless = true) {
        Game::userData().endlessMode = endless;
        Game::StartRun();
        Frames(30);
        Game::KillPlayer();
        Frames(40);
        ASSERT_TRUE(UI().gameOverScreen->visible());
    }

    platform::FakeReachability reachability;
    platform::FakeSystemBrowser browser;
    CallLog journal;
};

TEST_F(ButtonsKeepTheirWordTest, TheEarnButtonNamesTheExtraLifeItsVideoPays) {
    // Level mode shows no lives, so the life's arrival is said in both modes.
    for (const bool endless : {true, false}) {
        SCOPED_TRACE(endless ? "endless" : "level mode");
        platform::FakeShareSheet sheet;
        Open(sheet);
        ToGameOver(endless);
        EXPECT_EQ(LabelOf("GameOverScreen/Earn/Label"), "EXTRA LIFE");
        journal.Clear();
        ASSERT_TRUE(Press("GameOverScreen/Earn"));
        bool asked = false;
        for (const std::string& call : journal.calls())
            asked = asked || call == "AdsService.PlayVideoWithBackup(extra_life_by_video)";
        EXPECT_TRUE(asked);
        // The video's reward, as the ad policy hands it on.
        const int lives = Game::userData().lives;
        UI().gameOverScreen->OnExtraLifeEarnedSuccessfully();
        EXPECT_EQ(Game::userData().lives, lives + 1);
        Frames(1);
        EXPECT_TRUE(Canvas().Find("Toast")->activeInHierarchy());
        EXPECT_EQ(LabelOf("Toast/Text"), "EXTRA LIFE");
        game.reset();
    }
}

TEST_F(ButtonsKeepTheirWordTest, RateUsOpensTheStorePageOfThePackage) {
    platform::FakeShareSheet sheet;
    Open(sheet);
    ToGameOver();
    ASSERT_TRUE(Press("GameOverScreen/RateUs"));
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], Game::instance()->storeURL);
    // A browser, which cannot follow the store app's link, opens the store's web page of the package.
    EXPECT_EQ(platform::SystemBrowser::WebPageOf(browser.opened[0]),
              "https://play.google.com/store/apps/details?id=com.quillfen.game");
}

struct ShareCase {
    const char* what;
    bool clipboard;
    const char* word;
};

TEST_F(ButtonsKeepTheirWordTest, ShareAlwaysAnswersBeforeTheFirstDeathToo) {
    for (const ShareCase& c :
         {ShareCase{"a share sheet", false, "Shared"}, ShareCase{"a browser's clipboard", true, "Copied"}}) {
        SCOPED_TRACE(c.what);
        platform::FakeShareSheet plain;
        ClipboardSheet clipboard;
        platform::FakeShareSheet& sheet = c.clipboard ? clipboard : plain;
        Open(sheet);
        Game::userData().attemptsCount = 1;
        UI().shareButton.interactable = true;
        Frames(1);
        // No death yet: no picture, the message goes alone.
        ASSERT_TRUE(Press("StartPanel/Share"));
        ASSERT_EQ(sheet.presented.size(), 1u);
        EXPECT_TRUE(sheet.presented[0].mediaPath.empty());
        EXPECT_FALSE(sheet.presented[0].message.empty());
        Frames(1);
        platform::Node* toast = Canvas().Find("Toast");
        ASSERT_NE(toast, nullptr);
        EXPECT_TRUE(toast->activeInHierarchy());
        EXPECT_EQ(LabelOf("Toast/Text"), c.word);
        // It goes after a moment.
        Seconds(UIManager::TOAST_SECONDS + 0.2f);
        EXPECT_FALSE(toast->activeInHierarchy());
        game.reset();
    }
}

} // namespace
} // namespace scenario_test
