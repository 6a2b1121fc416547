// The run's texts read on every theme: drawn by the GL renderer over a run, each visible text's letters
// stand out from the pixels right round them by at least the 4.5:1 contrast texts need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/math/Contrast.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlesRenderBackend.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiText.h"
#include "run/Autopilot.h"
#include "scene/GameInterface.h"
#include "scene/GameScene.h"
#include "tests/render_gl/EglContext.h"
#include "tests/render_gl/GlGame.h"
#include "tests/render_gl/Pixels.h"
#include "ui/PlayScreen.h"
#include "ui/UIManager.h"

namespace render_gl_test {
namespace {

constexpr int W = 720;
constexpr int H = 1280;
constexpr float STEP = 1.0f / 60.0f;
constexpr float MIN_TEXT_CONTRAST = 4.5f;
// The texts a run shows over the scene.
const char* const HUD_TEXTS[] = {"Level", "Attempts", "Coins", "Score", "Tip", "TapToPlay"};

platform::Color ToColor(platform::Color32 p) {
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1.0f};
}

struct Reading {
    int letterPixels = 0;
    // The contrast a quarter of the letters' surroundings stay below.
    float lowQuartile = 0.0f;
};

// The letters are found in a frame where the texts are drawn in this colour instead (`marked`): no
// scenery is this colour, and the score box's veil cannot lighten scenery into it.
const platform::Color MARK{1.0f, 0.0f, 1.0f, 1.0f};

// Letter pixels are those in the marking ink where the scene alone (`bare`) is not. What rings them
// is every pixel exactly two pixels from the nearest letter pixel: past the one-pixel soft edge of the
// letters, where an outline (or else the scene) shows.
Reading Read(const Image& img, const Image& marked, const Image& bare, const platform::CanvasRect& rect,
             const platform::Color& ink) {
    const int x0 = std::max(0, static_cast<int>(rect.min.x) - 4);
    const int x1 = std::min(W - 1, static_cast<int>(rect.max.x) + 4);
    const int y0 = std::max(0, H - static_cast<int>(rect.max.y) - 4);
    const int y1 = std::min(H - 1, H - static_cast<int>(rect.min.y) + 4);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // 0: not a letter; 1: a letter; then the distance (Chebyshev) to the nearest letter, up to 2.
    std::vector<int> dist(static_cast<std::size_t>(w * h), 99);
    auto at = [&](int x, int y) -> int& { return dist[static_cast<std::size_t>((y - y0) * w + (x - x0))]; };
    Reading r;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (Near(marked.At(x, y), MARK, 40) && !Near(bare.At(x, y), MARK, 60)) {
                at(x, y) = 0;
                ++r.letterPixels;
            }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (at(x, y) != 0) continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    if (qx < x0 || qy < y0 || qx > x1 || qy > y1) continue;
                    int& d = at(qx, qy);
                    d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                }
        }
    std::vector<float> ring;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (at(x, y) == 2) ring.push_back(platform::ContrastRatio(ink, ToColor(img.At(x, y))));
    if (!ring.empty()) {
        const auto q = ring.begin() + static_cast<std::ptrdiff_t>(ring.size() / 4);
        std::nth_element(ring.begin(), q, ring.end());
        r.lowQuartile = *q;
    }
    return r;
}

class HudContrastTest : public ::testing::Test, protected GlGame {
protected:
    void SetUp() override {
        if (!context.valid()) GTEST_SKIP() << "no GL ES 3 context: " << context.failure();
        platform::SetLogQuiet(true);
        text = std::make_unique<platform::TextSystem>();
        ASSERT_TRUE(text->LoadFonts(platform::FontSources::SystemDefaults()));
    }
    void TearDown() override {
        End();
        platform::SetLogQuiet(false);
    }
    // A new game on the GL renderer with its interface, so each case starts from the same first frame.
    void Fresh() {
        End();
        ASSERT_TRUE(StartGame(W, H));
        ui = std::make_unique<scene::GameInterface>(*game, *renderer, *text);
        ui->Attach();
        ui->ScreenResized();
    }
    void End() {
        ui.reset();
        EndGame();
    }
    Image Steps(int frames, Autopilot* pilot = nullptr) {
        for (int i = 0; i < frames; ++i) {
            if (pilot) pilot->Think(game->engine(), game->controller());
            ui->BeforeStep();
            game->Step(STEP);
        }
        Image img;
        EXPECT_TRUE(renderer->CaptureToMemory(img.rgba, img.width, img.height));
        return img;
    }
    // The frame as it stands after `change`, drawn again without moving anything.
    template <class F> Image Redraw(F change) {
        change();
        game->hub().screens.canvas->Run(game->engine());
        renderer->Run(game->engine());
        Image img;
        EXPECT_TRUE(renderer->CaptureToMemory(img.rgba, img.width, img.height));
        return img;
    }
    // Every shown text of the run checked on `img`; returns how many were shown.
    int ExpectReadable(const Image& img, const Image& marked, const Image& bare, const std::string& when) {
        int shown = 0;
        platform::Node& screen = game->hub().playScreen->node();
        for (const char* name : HUD_TEXTS) {
            platform::Node* n = screen.FindDeep(name);
            if (!n) {
                ADD_FAILURE() << "no text named " << name << " on the play screen";
                continue;
            }
            auto* text = n->GetComponent<platform::UiText>();
            auto* rect = n->GetComponent<platform::RectTransform>();
            if (!text || !rect || !n->activeInHierarchy() || text->color.a < 0.9f || text->text().empty())
                continue;
            const Reading r = Read(img, marked, bare, rect->worldRect(), text->color);
            if (r.letterPixels < 30) continue;
            ++shown;
            EXPECT_GE(r.lowQuartile, MIN_TEXT_CONTRAST)
                << when << ": '" << text->text() << "' (" << name << ") in "
                << Describe(text->color.ToColor32()) << ", " << r.letterPixels << " letter pixels";
        }
        return shown;
    }

    EglContext context{W, H};
    std::unique_ptr<platform::TextSystem> text;
    std::unique_ptr<scene::GameInterface> ui;
};

TEST_F(HudContrastTest, EveryTextOfTheRunReadsOnEveryTheme) {
    Fresh();
    const std::vector<Theme> themes = Game::instance()->themes;
    ASSERT_GE(themes.size(), 8u);
    for (const bool endless : {false, true}) {
        for (const Theme& theme : themes) {
            const std::string when = theme.name + (endless ? ", endless" : ", level");
            SCOPED_TRACE(when);
            Fresh();
            Steps(2);
            Game::SetTheme(theme);
            Game::userData().endlessMode = endless;
            Game::userData().completedTutorial = true;
            // As a player starts one: PLAY on the start menu, then the autopilot's taps.
            Game::UI()->OnPlayPressed();
            Autopilot pilot(Autopilot::Skill::Perfect, 3);
            const Image img = Steps(75, &pilot);
            SaveShot(img, "hud_" + theme.name + (endless ? "_endless" : "_level") + ".png");
            // The same moment drawn again without a step: once with the marking ink, once without the
            // interface.
            std::vector<std::pair<platform::UiText*, platform::Color>> inks;
            const Image marked = Redraw([this, &inks] {
                for (const char* name : HUD_TEXTS)
                    if (platform::Node* n = game->hub().playScreen->node().FindDeep(name))
                        if (auto* t = n->GetComponent<platform::UiText>()) {
                            inks.emplace_back(t, t->color);
                            t->color = platform::Color{MARK.r, MARK.g, MARK.b, t->color.a};
                        }
            });
            for (auto& [t, c] : inks)
                t->color = c;
            platform::Node* canvas = game->hub().canvas;
            const Image bare = Redraw([canvas] { canvas->SetActive(false); });
            canvas->SetActive(true);
            EXPECT_GE(ExpectReadable(img, marked, bare, when), 2)
                << "the run's texts were not found on screen";
        }
    }
}

} // namespace
} // namespace render_gl_test
