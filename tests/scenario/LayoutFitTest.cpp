// Every text of every screen, laid out in all 24 languages on the screens players use: none overflows its
// box, none breaks inside a word, none is drawn smaller than 11 CSS px (a window pixel here).
#include <gtest/gtest.h>

#include <memory>
#include <string>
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
#include "platform/ui/UiText.h"
#include "scene/GameScene.h"
#include "services/Local.h"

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

std::string Where(const platform::Node& node) {
    std::string path = node.name();
    for (const platform::Node* n = node.parent(); n && n->parent(); n = n->parent())
        path = n->name() + "/" + path;
    return path;
}

TEST(LayoutFitTest, EveryTextFitsItsBoxUnbrokenAndReadableInEveryLanguage) {
    platform::SetLogQuiet(true);
    platform::TextSystem text;
    ASSERT_TRUE(text.LoadFonts(platform::FontSources::SystemDefaults()));
    for (const ScreenSize& size : SIZES) {
        scene::GameSceneOptions options;
        auto game = std::make_unique<scene::GameScene>(options);
        game->engine().screen().width = size.width;
        game->engine().screen().height = size.height;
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
        game.reset();
        platform::Camera::main = nullptr;
    }
    platform::SetLogQuiet(false);
}

// A phone turned on its side and back: the same screens, not rebuilt, take the landscape arrangement at a
// readable scale and every element returns exactly to its upright place.
TEST(LayoutFitTest, TheLayoutFollowsTheScreenTurningAndBack) {
    platform::SetLogQuiet(true);
    scene::GameSceneOptions options;
    auto game = std::make_unique<scene::GameScene>(options);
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
    game.reset();
    platform::Camera::main = nullptr;
    platform::SetLogQuiet(false);
}

} // namespace
} // namespace scenario_test
