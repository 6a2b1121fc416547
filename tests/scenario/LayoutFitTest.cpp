// Every text of every screen, laid out in all 24 languages on the screens players use: none overflows its
// box, none breaks inside a word, none is drawn smaller than 11 CSS px (a window pixel here).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Node.h"
#include "platform/services/ads/AdCardView.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEmitContext.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGroupAlpha.h"
#include "platform/ui/UiText.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "services/Local.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/GameServicesPanels.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/UIManager.h"

namespace scenario_test {
namespace {

constexpr float MIN_CSS_PX = 11.0f;

struct ScreenSize {
    int width;
    int height;
};
// Phones upright and on their side, a tablet and a desktop window (the last two take the landscape
// arrangement).
const ScreenSize SIZES[] = {{360, 640}, {390, 844}, {768, 1024}, {844, 390}, {1280, 800}};

// A game on a screen of `size`; the interface is laid out for it at the next step.
std::unique_ptr<scene::GameScene> GameOn(ScreenSize size, const scene::GameSceneOptions& options = {}) {
    auto game = std::make_unique<scene::GameScene>(options);
    game->engine().screen().width = size.width;
    game->engine().screen().height = size.height;
    return game;
}

// Takes a game down, and the main camera it made with it.
void Drop(std::unique_ptr<scene::GameScene>& game) {
    game.reset();
    platform::Camera::main = nullptr;
}

class LayoutFitTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetLogQuiet(true); }
    void TearDown() override {
        // A case that went through the languages leaves the next one in English.
        Local::SetCurrentLang(Local::Language::en);
        platform::SetLogQuiet(false);
    }
};

std::string Where(const platform::Node& node) {
    std::string path = node.name();
    for (const platform::Node* n = node.parent(); n && n->parent(); n = n->parent())
        path = n->name() + "/" + path;
    return path;
}

TEST_F(LayoutFitTest, EveryTextFitsItsBoxUnbrokenAndReadableInEveryLanguage) {
    platform::TextSystem text;
    ASSERT_TRUE(text.LoadFonts(platform::FontSources::SystemDefaults()));
    for (const ScreenSize& size : SIZES) {
        auto game = GameOn(size);
        game->Step(1.0f / 60.0f);
        const float scale = game->hub().screens.canvas->scaling().scale;
        std::vector<platform::UiText*> texts;
        game->hub().canvas->GetComponentsInChildren<platform::UiText>(texts, true);
        int checked = 0;
        for (int l = 0; l < Local::LANGUAGE_COUNT; ++l) {
            Local::SwitchLang();
            game->Step(1.0f / 60.0f);
            const char* lang = Local::LanguageName(Local::currentLang());
            text.fonts().SetLanguage(lang);
            for (platform::UiText* t : texts) {
                // Labels switched off on purpose (a caption under a pictogram) are not shown on any screen.
                if (t->text().empty() || !t->node().activeSelf()) continue;
                const glm::vec2 box = t->node().GetComponent<platform::RectTransform>()->rect().size();
                if (box.x <= 1.0f || box.y <= 1.0f) continue;
                t->Refresh(text, box);
                ++checked;
                const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                         " " + lang + " " + Where(t->node()) + " '" + t->text() + "'";
                EXPECT_TRUE(t->block().fits) << what << " overflows its box";
                EXPECT_FALSE(t->block().brokeWord) << what << " breaks inside a word";
                EXPECT_GE(t->drawnFontSize() * scale, MIN_CSS_PX)
                    << what << " is drawn at " << t->drawnFontSize() * scale << " px";
            }
        }
        EXPECT_GT(checked, 24 * 50) << "the screens' texts were not found";

        // The ad card with the longest placement name the game uses, and both banner strips.
        platform::AdPresenter ads;
        ASSERT_TRUE(ads.PlayFullScreen("Audience Network", "challenge_mode_game_over_interstitial", false,
                                       5.0f, true, nullptr));
        ads.ShowBanner(&ads, "Audience Network", "banner", true);
        ads.ShowBanner(&text, "Audience Network", "banner", false);
        const glm::vec2 canvas = game->hub().screens.canvas->scaling().screenSize;
        platform::UiDrawList list;
        list.SetCanvasSize(canvas.x, canvas.y);
        platform::UiEmitContext ctx;
        ctx.list = &list;
        ctx.text = &text;
        ctx.scale = scale;
        ctx.canvasHeight = canvas.y;
        platform::AdCardView card;
        card.Emit(ads, ctx);
        for (const platform::UiText* t : card.texts()) {
            if (t->text().empty()) continue;
            const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                     " ad card '" + t->text() + "'";
            EXPECT_TRUE(t->block().fits) << what << " runs past its box";
            EXPECT_GE(t->drawnFontSize() * scale, MIN_CSS_PX)
                << what << " is drawn at " << t->drawnFontSize() * scale << " px";
        }
        Drop(game);
    }
}

// A phone turned on its side and back: the same screens, not rebuilt, take the landscape arrangement at a
// readable scale and every element returns exactly to its upright place.
TEST_F(LayoutFitTest, TheLayoutFollowsTheScreenTurningAndBack) {
    auto game = std::make_unique<scene::GameScene>(scene::GameSceneOptions{});
    auto turn = [&](int width, int height) {
        game->engine().screen().width = width;
        game->engine().screen().height = height;
        game->Step(1.0f / 60.0f);
        game->Step(1.0f / 60.0f);
    };
    platform::UiCanvas& canvas = *game->hub().screens.canvas;
    std::vector<platform::RectTransform*> rects;
    game->hub().canvas->GetComponentsInChildren<platform::RectTransform>(rects, true);
    turn(390, 844);
    ASSERT_FALSE(canvas.landscape());
    std::vector<platform::CanvasRect> upright;
    for (const platform::RectTransform* r : rects)
        upright.push_back(r->worldRect());

    turn(844, 390);
    ASSERT_TRUE(canvas.landscape());
    // The portrait column there would give 390 / 1280 of a pixel per unit.
    EXPECT_GE(canvas.scale(), 0.5f);
    const platform::CanvasRect screen{{0.0f, 0.0f}, canvas.scaling().screenSize};
    // The start menu is up: its controls stand inside the screen, side by side where upright they stack.
    platform::Node& root = *game->hub().canvas;
    const char* const SHOWN[] = {"Title",        "ModeSwitch",  "PlayButton", "LevelMode",
                                 "EndlessMode",  "Mute",        "Shadows",    "Share",
                                 "Achievements", "Leaderboard", "Settings"};
    for (const char* name : SHOWN) {
        const platform::Node* n = root.FindDeep(name);
        ASSERT_NE(n, nullptr) << name;
        const platform::CanvasRect r = n->GetComponent<platform::RectTransform>()->worldRect();
        EXPECT_TRUE(r.Inside(screen, 1.0f)) << name << " leaves the landscape screen";
    }
    const auto rectOf = [&](const char* name) {
        return root.FindDeep(name)->GetComponent<platform::RectTransform>()->worldRect();
    };
    EXPECT_GT(rectOf("PlayButton").min.x, rectOf("Title").max.x) << "the title and play stand side by side";
    int moved = 0;
    for (std::size_t i = 0; i < rects.size(); ++i)
        moved += rects[i]->hasLandscapePlacement() ? 1 : 0;
    EXPECT_GT(moved, 50) << "few elements have a landscape place";

    turn(390, 844);
    ASSERT_FALSE(canvas.landscape());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const platform::CanvasRect now = rects[i]->worldRect();
        EXPECT_TRUE(now.min == upright[i].min && now.max == upright[i].max)
            << Where(rects[i]->node()) << " did not come back to its upright place";
    }
    Drop(game);
}

// Shown, as the player sees it: active, and no group above it faded out.
bool Shown(const platform::Node& node) {
    if (!node.activeInHierarchy()) return false;
    for (const platform::Node* n = &node; n; n = n->parent())
        if (const auto* group = n->GetComponent<platform::UiGroupAlpha>(); group && group->alpha < 0.01f)
            return false;
    return true;
}

// Every control a finger can press on the screen as it stands (buttons, switches, the shape strip, the
// cards that take touches), as last laid out: inside the screen, clear of a banner, and none over another
// unless one holds the other. A shown backdrop that takes every touch (a dialog's dimming) hides what was
// drawn before it. Returns how many banners were up.
int ExpectControlsOnScreenApart(scene::GameScene& game, const std::string& what) {
    const platform::UiCanvas& canvas = *game.hub().screens.canvas;
    const platform::CanvasRect screen{{0.0f, 0.0f}, canvas.scaling().screenSize};
    std::vector<std::pair<const char*, platform::CanvasRect>> banners;
    if (const platform::AdPresenter* ads = game.adPresenter()) {
        const float h = platform::AdPresenter::BANNER_HEIGHT;
        if (ads->VisibleBanner(true))
            banners.emplace_back("the top banner",
                                 platform::CanvasRect{{0.0f, screen.max.y - h}, screen.max});
        if (ads->VisibleBanner(false))
            banners.emplace_back("the bottom banner", platform::CanvasRect{{0.0f, 0.0f}, {screen.max.x, h}});
    }
    const auto overlaps = [](const platform::CanvasRect& a, const platform::CanvasRect& b) {
        return a.min.x < b.max.x - 1.0f && b.min.x < a.max.x - 1.0f && a.min.y < b.max.y - 1.0f &&
               b.min.y < a.max.y - 1.0f;
    };
    std::vector<platform::UiGraphic*> graphics;
    game.hub().canvas->GetComponentsInChildren<platform::UiGraphic>(graphics, false);
    std::vector<std::pair<const platform::Node*, platform::CanvasRect>> controls;
    for (const platform::UiGraphic* g : graphics) {
        const platform::Node& n = g->node();
        const auto* rect = n.GetComponent<platform::RectTransform>();
        if (!g->enabled || !g->raycastTarget || !rect || !Shown(n)) continue;
        if (rect->anchorMin != rect->anchorMax) {
            if (screen.Inside(rect->lastFrame().world(), 1.0f)) controls.clear();
            continue;
        }
        controls.emplace_back(&n, rect->lastFrame().world());
    }
    EXPECT_FALSE(controls.empty()) << what << ": no controls found";
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& [a, ra] = controls[i];
        EXPECT_TRUE(ra.Inside(screen, 1.0f)) << what << ": " << Where(*a) << " leaves the screen";
        for (const auto& [banner, rb] : banners)
            EXPECT_FALSE(overlaps(ra, rb)) << what << ": " << Where(*a) << " is under " << banner;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const auto& [b, rb] = controls[j];
            if (a->IsChildOf(b) || b->IsChildOf(a)) continue;
            EXPECT_FALSE(overlaps(ra, rb)) << what << ": " << Where(*a) << " and " << Where(*b) << " overlap";
        }
    }
    return static_cast<int>(banners.size());
}

// Each screen a player meets, on landscape and upright screens: the start menu, a run and its pause, the
// continue offer, game over in both modes, level complete, settings, rate us and the game services'
// panels, with the banners the ads put up.
TEST_F(LayoutFitTest, OnEveryScreenShapeEveryScreensControlsStayOnScreenAndApart) {
    constexpr float STEP = 1.0f / 60.0f;
    const ScreenSize SHAPES[] = {{844, 390}, {1280, 720}, {1280, 800}, {360, 640},
                                 {390, 844}, {720, 1280}, {768, 1024}};
    for (const ScreenSize& size : SHAPES) {
        for (const bool endless : {true, false}) {
            const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                   (endless ? " endless" : " levels");
            scene::GameSceneOptions options;
            options.seed = 3;
            options.ads = true;
            options.adFillRate = 1.0f;
            auto game = GameOn(size, options);
            // A first straight the run outlives untouched until the pause.
            game->controller().settings.firstPathLenght = 40.0f;
            auto seconds = [&](float s) {
                for (int i = 0; i < static_cast<int>(s / STEP + 0.5f); ++i)
                    game->Step(STEP);
            };
            UserData& data = Game::userData();
            data.endlessMode = endless;
            data.currentLevel = 2;
            data.completedTutorial = true;
            seconds(1.0f);
            // The sandbox networks answer on their own thread, by the wall clock: the start menu's banner
            // comes in a moment later on a busy machine.
            const platform::AdPresenter* ads = game->adPresenter();
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (ads && !ads->VisibleBanner(true) && !ads->VisibleBanner(false) &&
                   std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                game->Step(STEP);
            }
            ASSERT_EQ(game->hub().screens.canvas->landscape(), size.width > size.height);
            int banners = ExpectControlsOnScreenApart(*game, at + " start menu");

            // As the play button starts it: the menu fades out, the run comes in.
            UIManager& ui = *Game::UI();
            if (endless)
                ui.OnEndlessModePressed();
            else
                ui.OnLevelModePressed();
            seconds(2.0f);
            // A level waits on its tap-to-play.
            if (!endless) {
                game->engine().input().Tap({0.5f * size.width, 0.5f * size.height});
                seconds(0.5f);
            }
            banners += ExpectControlsOnScreenApart(*game, at + " run");
            ui.playScreen->OnPausePressed();
            seconds(0.5f);
            banners += ExpectControlsOnScreenApart(*game, at + " paused");
            ui.playScreen->OnResume();
            seconds(4.0f);

            Game::SetScore(5);
            Game::KillPlayer();
            seconds(1.0f);
            // Endless offers a continue; a level's death goes straight to game over.
            EXPECT_EQ(ui.continueMenu->visible(), endless) << at;
            if (ui.continueMenu->visible()) {
                banners += ExpectControlsOnScreenApart(*game, at + " continue offer");
                ui.continueMenu->OnCancelPressed();
            }
            for (int i = 0; i < 600 && !ui.gameOverScreen->isVisible(); ++i)
                game->Step(STEP);
            ASSERT_TRUE(ui.gameOverScreen->isVisible()) << at;
            seconds(1.5f);
            banners += ExpectControlsOnScreenApart(*game, at + " game over");
            ui.gameOverScreen->OnSettingsClicked();
            seconds(1.0f);
            banners += ExpectControlsOnScreenApart(*game, at + " settings");
            ui.settings->OnBackPressed();
            seconds(1.0f);
            ui.rateUsScreen->Show();
            seconds(1.0f);
            banners += ExpectControlsOnScreenApart(*game, at + " rate us");
            ui.rateUsScreen->OnLaterPressed();
            seconds(1.0f);
            // As at the end of a level's run: no menu bar, the card over the run.
            ui.gameOverScreen->Hide();
            ui.topMenu->SetActive(false);
            ui.levelCompletedScreen->Show();
            seconds(1.0f);
            banners += ExpectControlsOnScreenApart(*game, at + " level complete");
            // The game services' panels, opened from the start menu or the game-over screen.
            ui.levelCompletedScreen->Hide();
            ui.topMenu->SetActive(true);
            GameServicesPanels& panels = *game->hub().screens.servicesPanels;
            panels.ShowAchievements();
            seconds(0.5f);
            banners += ExpectControlsOnScreenApart(*game, at + " achievements");
            panels.ShowLeaderboards();
            seconds(0.5f);
            banners += ExpectControlsOnScreenApart(*game, at + " leaderboards");
            panels.Close();
            EXPECT_GT(banners, 0) << at << ": no banner was up to keep clear of";
            Drop(game);
        }
    }
}

// The achievements and leaderboards panels fill their texts when they open, and the achievements' rows
// take their size from the list's grid as it is laid out: opened on each screen, in every language, their
// texts fit, unbroken and readable, and the panel stays inside the screen.
TEST_F(LayoutFitTest, TheGameServicesPanelsFitWhenOpenedInEveryLanguage) {
    platform::TextSystem text;
    ASSERT_TRUE(text.LoadFonts(platform::FontSources::SystemDefaults()));
    for (const ScreenSize& size : SIZES) {
        auto game = GameOn(size);
        game->Step(1.0f / 60.0f);
        GameServicesPanels* panels = game->hub().screens.servicesPanels;
        ASSERT_NE(panels, nullptr);
        const platform::UiCanvas& canvas = *game->hub().screens.canvas;
        const float scale = canvas.scaling().scale;
        const platform::CanvasRect screen{{0.0f, 0.0f}, canvas.scaling().screenSize};
        for (int l = 0; l < Local::LANGUAGE_COUNT; ++l) {
            Local::SwitchLang();
            const char* lang = Local::LanguageName(Local::currentLang());
            text.fonts().SetLanguage(lang);
            for (const bool achievements : {true, false}) {
                if (achievements)
                    panels->ShowAchievements();
                else
                    panels->ShowLeaderboards();
                game->Step(1.0f / 60.0f);
                game->Step(1.0f / 60.0f);
                std::vector<platform::UiText*> texts;
                panels->node().GetComponentsInChildren<platform::UiText>(texts, false);
                EXPECT_FALSE(texts.empty());
                for (platform::UiText* t : texts) {
                    if (t->text().empty()) continue;
                    const auto* rect = t->node().GetComponent<platform::RectTransform>();
                    const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                             " " + lang + " " + Where(t->node()) + " '" + t->text() + "'";
                    EXPECT_TRUE(rect->lastFrame().world().Inside(screen, 1.0f))
                        << what << " leaves the screen";
                    t->Refresh(text, rect->rect().size());
                    EXPECT_TRUE(t->block().fits) << what << " overflows its box";
                    EXPECT_FALSE(t->block().brokeWord) << what << " breaks inside a word";
                    EXPECT_GE(t->drawnFontSize() * scale, MIN_CSS_PX)
                        << what << " is drawn at " << t->drawnFontSize() * scale << " px";
                }
                panels->Close();
            }
        }
        Drop(game);
    }
}

} // namespace
} // namespace scenario_test
