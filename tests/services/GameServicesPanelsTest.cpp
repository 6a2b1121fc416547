// The achievements and leaderboards panels on a canvas: opened by the game services' view calls, filled
// from the store in the current language, laid out inside their panel, closed by their back button.
#include "ui/GameServicesPanels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/services/StoreGameServices.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImageView.h"
#include "platform/ui/UiText.h"
#include "scene/HubSetup.h"
#include "services/AchievementTexts.h"
#include "services/Local.h"

namespace {

using Language = Local::Language;

// QF_ASSETS wins when set. Otherwise the folder is found from this source file's own path, two
// levels up.
std::string AssetsDir() {
    if (const char* env = std::getenv("QF_ASSETS")) return env;
    return (std::filesystem::path(__FILE__).parent_path() / "../../assets").string();
}

// The same ids go to Build and to ReportScore. A score reported under another id would not reach
// either board shown here.
constexpr const char* ENDLESS_BOARD = "board.endless";
constexpr const char* LEVEL_BOARD = "board.level";

class GameServicesPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        // The screen gets its portrait size before the canvas is created and laid out on it.
        engine.screen().width = 720;
        engine.screen().height = 1280;
        canvas = platform::UiCanvas::Create(engine.scene());
        local = engine.scene().CreateNode("Local")->AddComponent<Local>();
        // Only the path is set here. The table is put to use by Init, which UseLanguage calls once
        // the language is chosen.
        local->jsonPath = AssetsDir() + "/localization.json";
        services = std::make_unique<platform::StoreGameServices>(store, scene::AchievementIds());
        // The panels get a plain pointer to the services, which the fixture keeps owning.
        panels = GameServicesPanels::Build(*canvas, {services.get(), ENDLESS_BOARD, LEVEL_BOARD});
    }
    void TearDown() override {
        // The language override and the current language are static and outlive the fixture, so
        // they are put back for the tests that follow.
        Local::ClearLanguageOverride();
        Local::SetCurrentLang(Language::en);
        platform::SetLogQuiet(false);
    }
    // With `allowed` false the sign-in is refused, which leaves the services in the state where no
    // view may open.
    void SignIn(bool allowed = true) {
        services->signInAllowed = allowed;
        services->Authenticate({});
    }
    void UseLanguage(Language lang) {
        // The override comes before Init because Init is what picks the current language. In the
        // other order the choice would come too late.
        Local::SetLanguageOverride(lang);
        local->Init();
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }

    // The services outlive the panels: declared before the engine, whose scene owns the panels, so they are
    // destroyed after it.
    platform::MemoryStoreBackend backend;
    // Built on `backend` and used by `services`, so it stands between them: members are destroyed
    // in reverse order, and each goes before what it relies on.
    platform::KeyValueStore store{backend};
    std::unique_ptr<platform::StoreGameServices> services;
    platform::Engine engine{3};
    // This and the two pointers below are borrowed from the engine's scene. They dangle once their
    // node is destroyed, so a test that destroys one must not use it again.
    platform::Node* canvas = nullptr;
    Local* local = nullptr;
    GameServicesPanels* panels = nullptr;
};

class AchievementsPanelTest : public GameServicesPanelsTest,
                              public ::testing::WithParamInterface<Language> {};

TEST_P(AchievementsPanelTest, ListsEveryAchievementWithItsEarnedMarkInTheLanguage) {
    UseLanguage(GetParam());
    SignIn();
    // Full progress on one achievement before the view opens gives the list one earned row among
    // locked ones, so both looks are checked in one pass.
    services->ReportProgress("quillfen.achievement.level_5", 100.0, {});
    services->ShowAchievementsUI();
    ASSERT_TRUE(panels->achievementsShown());
    EXPECT_FALSE(panels->leaderboardsShown());
    EXPECT_EQ(panels->achievementsTitle()->text(), Local::Localize("ACHIEVEMENTS"));

    const auto& rows = panels->achievementRows();
    ASSERT_EQ(rows.size(), services->achievementIds().size());
    for (const auto& row : rows) {
        const AchievementText* text = AchievementTexts::Find(row.id);
        ASSERT_NE(text, nullptr) << row.id;
        EXPECT_EQ(row.name->text(), Local::Localize(text->name)) << row.id;
        // Passing false keeps the description in its written case, while names and titles use the
        // default and are upper-cased outside English.
        EXPECT_EQ(row.description->text(), Local::Localize(text->description, false)) << row.id;
        const bool earned = row.id == "quillfen.achievement.level_5";
        // An earned row has an empty state text and a fully opaque badge. The others read LOCKED,
        // and their badge alpha differs from 1.
        EXPECT_EQ(row.state->text(), earned ? std::string() : Local::Localize("LOCKED")) << row.id;
        EXPECT_EQ(row.badge->color.a == 1.0f, earned) << row.id;
    }
    // In English Localize returns its argument unchanged, so the comparisons above would also hold
    // if the language had never been switched. This check catches that.
    if (GetParam() != Language::en) {
        EXPECT_NE(rows[0].name->text(), "Warming Up");
    }

    // Laid out by the canvas, every row sits inside its panel.
    Frame();
    // The rows' grandparent is the panel's rectangle. lastFrame holds the result of the latest
    // layout, so a frame has to run before it is read.
    const platform::CanvasRect panel =
        rows[0].node->parent()->parent()->GetComponent<platform::RectTransform>()->lastFrame().world();
    for (const auto& row : rows) {
        const platform::CanvasRect r = row.node->GetComponent<platform::RectTransform>()->lastFrame().world();
        EXPECT_GE(r.min.y, panel.min.y) << row.id;
        EXPECT_LE(r.max.y, panel.max.y) << row.id;
        // A row squashed to no height could still lie within both bounds, so its height is checked
        // as well.
        EXPECT_GT(r.size().y, 0.0f) << row.id;
    }

    panels->achievementsBack()->Press();
    EXPECT_FALSE(panels->achievementsShown());
}

INSTANTIATE_TEST_SUITE_P(Languages, AchievementsPanelTest,
                         ::testing::Values(Language::en, Language::fr, Language::turkish, Language::ja,
                                           Language::german),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(Local::LanguageName(info.param));
                         });

TEST_F(GameServicesPanelsTest, LeaderboardsShowTheBestOfEachBoard) {
    UseLanguage(Language::en);
    SignIn();
    services->ShowLeaderboardUI();
    ASSERT_TRUE(panels->leaderboardsShown());
    // A board without any score shows a dash rather than a zero.
    EXPECT_EQ(panels->endlessBoard().value->text(), "-");
    EXPECT_EQ(panels->levelBoard().value->text(), "-");
    // The view is closed before scores are reported, so the next opening has to fill it with the
    // new values.
    panels->leaderboardsBack()->Press();

    services->ReportScore(42, ENDLESS_BOARD, {});
    // The lower score comes second on purpose: the board must keep 42 as its best and not show the
    // latest value, 17.
    services->ReportScore(17, ENDLESS_BOARD, {});
    services->ReportScore(7, LEVEL_BOARD, {});
    services->ShowLeaderboardUI();
    EXPECT_EQ(panels->leaderboardsTitle()->text(), "LEADERBOARD");
    EXPECT_EQ(panels->endlessBoard().name->text(), "ENDLESS MODE");
    EXPECT_EQ(panels->endlessBoard().value->text(), "BEST 42");
    EXPECT_EQ(panels->levelBoard().name->text(), "LEVEL MODE");
    EXPECT_EQ(panels->levelBoard().value->text(), "LEVEL 7");

    // One view at a time.
    services->ShowAchievementsUI();
    // The leaderboards were still open and no back button was pressed, so opening the achievements
    // must itself have closed them.
    EXPECT_TRUE(panels->achievementsShown());
    EXPECT_FALSE(panels->leaderboardsShown());
}

TEST_F(GameServicesPanelsTest, NothingOpensWithoutSignIn) {
    // The capture starts before the calls, since it has to be alive when the refusal is logged.
    platform::LogCapture log;
    SignIn(false);
    services->ShowAchievementsUI();
    services->ShowLeaderboardUI();
    EXPECT_FALSE(panels->achievementsShown());
    EXPECT_FALSE(panels->leaderboardsShown());
    EXPECT_TRUE(log.Contains("not signed in"));
}

TEST_F(GameServicesPanelsTest, PanelsThatGoStopListening) {
    SignIn();
    engine.scene().Destroy(panels->nodePtr());
    // The frame after Destroy lets the scene finish removing the node. `panels` must not be
    // touched from here on.
    Frame();
    // The services outlive the panels, so a listener left behind would be called on an object that
    // is gone.
    EXPECT_FALSE(services->hasViewListener());
    platform::LogCapture log;
    services->ShowAchievementsUI();
    EXPECT_TRUE(log.Contains("no panel shows the achievements view"));
}

// The shipped table has every text of the panels in every language, so no panel falls back to English.
class PanelTranslationsTest : public GameServicesPanelsTest, public ::testing::WithParamInterface<int> {};

TEST_P(PanelTranslationsTest, EveryPanelTextIsTranslated) {
    const auto lang = static_cast<Language>(GetParam());
    UseLanguage(lang);
    // Read after UseLanguage, whose Init has the shipped table set up by then.
    const StringLocalizator& table = local->localizator();
    std::vector<std::string> texts;
    for (const AchievementText& text : AchievementTexts::All()) {
        texts.emplace_back(text.name);
        texts.emplace_back(text.description);
    }
    for (const char* label :
         {"ACHIEVEMENTS", "LEADERBOARD", "BACK", "LOCKED", "ENDLESS MODE", "LEVEL MODE", "BEST", "LEVEL"})
        texts.emplace_back(label);
    for (const std::string& text : texts) {
        const LocalizedString* entry = table.Find(text);
        // An assertion, because the next line dereferences the entry. A missing translation only
        // fails that text and the loop goes on to report the others.
        ASSERT_NE(entry, nullptr) << text;
        // The entry is asked directly because Localize would hide a missing translation behind the
        // English text.
        EXPECT_NE(entry->TranslationFor(Local::LanguageName(lang)), nullptr) << text;
    }
    // The glyph atlas is baked for what the panels show in this language.
    const std::vector<std::string> baked = GameServicesPanels::TextsFor(lang);
    // The baked list has to hold the string exactly as Localize returns it, upper case included,
    // or its glyphs could be missing.
    EXPECT_NE(std::find(baked.begin(), baked.end(), Local::Localize("Warming Up")), baked.end());
}

// Range leaves out its end, so the values 1 to LANGUAGE_COUNT - 1 run and each is cast back to a
// Language.
INSTANTIATE_TEST_SUITE_P(Languages, PanelTranslationsTest, ::testing::Range(1, Local::LANGUAGE_COUNT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Local::LanguageName(static_cast<Language>(info.param)));
                         });

TEST(AchievementTextsTest, EveryAchievementOfTheAccountHasTexts) {
    for (const std::string& id : scene::AchievementIds())
        EXPECT_NE(AchievementTexts::Find(id), nullptr) << id;
    // The loop proves that each id has texts. Equal sizes then rule out a text whose id the
    // account does not have.
    EXPECT_EQ(AchievementTexts::All().size(), scene::AchievementIds().size());
}

} // namespace
