// The camera shows the way: over whole autopilot runs at phone, tablet and landscape shapes, the corners
// the player is about to reach project inside the screen, clear of the heads-up display and a banner; so
// does the first corner while a run waits for its first tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "run/Autopilot.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "ui/PlayScreen.h"

namespace scenario_test {
namespace {

constexpr float STEP = 1.0f / 60.0f;
// Corners this far ahead along the path (0.8 s of running) must be in view: a corner at the far end of a
// long segment cannot be, on a narrow phone, with the path drawn large enough to play on.
constexpr float HORIZON = 8.0f;
// Canvas units kept clear between a corner and an edge, a banner or a piece of the display.
constexpr float MARGIN = 16.0f;
// What covers the path in play: the pause button, the score box and the texts round it.
const char* const HUD_PARTS[] = {"Pause", "Circle", "Score", "Level", "Coins", "CoinIcon", "Attempts"};

struct Shape {
    const char* name;
    int width;
    int height;
};
const Shape SHAPES[] = {
    {"9:19.5 phone", 360, 780},
    {"9:16 phone", 720, 1280},
    {"3:4 tablet", 768, 1024},
    {"16:9 landscape", 1280, 720},
    {"19.5:9 phone on its side", 844, 390},
};

struct RunCase {
    const char* name;
    bool endless;
    int level;
    float seconds;
    // Frames the player must have run for the case to mean something (a short level ends soon).
    int minMoving;
};
const RunCase RUNS[] = {
    {"endless", true, 1, 60.0f, 1800},
    {"level 2", false, 2, 30.0f, 150},
    {"level 9 (long segments)", false, 9, 40.0f, 600},
};

struct Miss {
    int frame = -1;
    float ahead = 0.0f;
    std::string where;
};

class CameraViewTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetLogQuiet(true); }
    void TearDown() override {
        game.reset();
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }

    void Start(const RunCase& run, const Shape& shape) {
        scene::GameSceneOptions options;
        options.seed = 11;
        game = std::make_unique<scene::GameScene>(options);
        game->engine().screen().width = shape.width;
        game->engine().screen().height = shape.height;
        platform::Camera::main->aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
        UserData& data = Game::userData();
        data.endlessMode = run.endless;
        data.currentLevel = run.level;
        data.completedTutorial = true;
        Game::StartRun();
        platform::Node& screen = game->hub().playScreen->node();
        hud.clear();
        for (const char* name : HUD_PARTS)
            if (platform::Node* n = screen.FindDeep(name))
                if (auto* rect = n->GetComponent<platform::RectTransform>()) hud.emplace_back(name, rect);
        ASSERT_EQ(hud.size(), std::size(HUD_PARTS)) << "a part of the display was renamed";
    }

    // Where a world point lands, in canvas units from the screen's bottom left.
    glm::vec2 ToCanvas(const glm::vec3& world) const {
        const platform::Camera& cam = *platform::Camera::main;
        const glm::vec4 clip = cam.Projection() * cam.View() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return (ndc * 0.5f + 0.5f) * game->hub().screens.canvas->scaling().screenSize;
    }

    // Empty when the point is in the safe area, else what it is under.
    std::string Blocked(glm::vec2 p) const {
        const glm::vec2 size = game->hub().screens.canvas->scaling().screenSize;
        const float banner = platform::AdPresenter::BANNER_HEIGHT;
        if (p.x < MARGIN || p.x > size.x - MARGIN || p.y > size.y - MARGIN) return "off the screen";
        if (p.y < banner + MARGIN) return p.y < MARGIN ? "off the screen" : "the banner";
        for (const auto& [name, rect] : hud) {
            if (!rect->node().activeInHierarchy()) continue;
            const platform::CanvasRect r = rect->worldRect();
            if (p.x > r.min.x - MARGIN && p.x < r.max.x + MARGIN && p.y > r.min.y - MARGIN &&
                p.y < r.max.y + MARGIN)
                return name;
        }
        return {};
    }

    std::unique_ptr<scene::GameScene> game;
    std::vector<std::pair<const char*, platform::RectTransform*>> hud;
};

TEST_F(CameraViewTest, TheNextTwoCornersStayInTheSafeAreaThroughWholeRuns) {
    for (const Shape& shape : SHAPES) {
        for (const RunCase& run : RUNS) {
            SCOPED_TRACE(std::string(shape.name) + ", " + run.name);
            Start(run, shape);
            Controller& c = game->controller();
            Autopilot pilot(Autopilot::Skill::Perfect, 11);
            Miss first;
            int moving = 0;
            const int frames = static_cast<int>(run.seconds / STEP);
            for (int f = 0; f < frames && Game::instance(); ++f) {
                pilot.Think(game->engine(), c);
                game->Step(STEP);
                if (!c.active() || c.settings.player->dead() || c.settings.player->dropped()) continue;
                ++moving;
                const int n = static_cast<int>(c.state.ropePool.size());
                RopeBase* seg = c.GetClosestRope();
                const glm::vec3 at = c.settings.player->cachedTransform()->position();
                // Path still to run from the player to the corner in question.
                float ahead = seg->outPoint()->localPosition().x -
                              c.settings.player->cachedTransform()->localPosition().x;
                for (int k = 0; k < 2 && seg && seg->node().activeSelf(); ++k) {
                    if (ahead > HORIZON) break;
                    const glm::vec3 corner = seg->outPoint()->position();
                    const std::string blocked = Blocked(ToCanvas(corner));
                    if (!blocked.empty() && first.frame < 0) {
                        const glm::vec2 p = ToCanvas(corner);
                        first = {f, ahead,
                                 "corner " + std::to_string(k + 1) + " under " + blocked + " at (" +
                                     std::to_string(static_cast<int>(p.x)) + ", " +
                                     std::to_string(static_cast<int>(p.y)) + "), player at " +
                                     std::to_string(static_cast<int>(ToCanvas(at).x)) + ", " +
                                     std::to_string(static_cast<int>(ToCanvas(at).y))};
                    }
                    const int next =
                        (static_cast<int>(std::find(c.state.ropePool.begin(), c.state.ropePool.end(), seg) -
                                          c.state.ropePool.begin()) +
                         1) %
                        n;
                    seg = c.state.ropePool[static_cast<std::size_t>(next)];
                    ahead += seg->length();
                }
            }
            EXPECT_GT(moving, run.minMoving) << "the run hardly moved";
            std::printf("%s, %s: %d frames moving, level %d\n", shape.name, run.name, moving,
                        Game::userData().currentLevel);
            EXPECT_LT(first.frame, 0)
                << "frame " << first.frame << ", " << first.ahead << " ahead: " << first.where;
            game.reset();
            platform::Camera::main = nullptr;
        }
    }
}

// A run that waits for its first tap (after a retry or a completed level) shows where the first turn is.
TEST_F(CameraViewTest, TheFirstCornerShowsWhileARunWaitsForItsFirstTap) {
    for (const Shape& shape : SHAPES) {
        for (const RunCase& run : RUNS) {
            SCOPED_TRACE(std::string(shape.name) + ", " + run.name);
            Start(run, shape);
            Controller& c = game->controller();
            c.SetActive(false);
            // Long enough for the camera to settle on the player.
            for (int f = 0; f < 90; ++f)
                game->Step(STEP);
            ASSERT_FALSE(c.state.ropePool.empty());
            const glm::vec2 p = ToCanvas(c.state.ropePool.front()->outPoint()->position());
            EXPECT_EQ(Blocked(p), "") << "the first corner at (" << p.x << ", " << p.y << ")";
            game.reset();
            platform::Camera::main = nullptr;
        }
    }
}

// The prompts that show over a run (tap to play, tap to continue, the tutorial's tap here, the first-run
// tip and message) never cover the player or the score box, at any screen shape.
TEST_F(CameraViewTest, PromptsStayClearOfThePlayerAndTheScoreBox) {
    const char* const PROMPTS[] = {"TapToPlay", "ContinueArea/Caption", "TapText", "Tip", "Message"};
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.name);
        Start(RUNS[1], shape);
        game->Step(STEP);
        Controller& c = game->controller();
        // The player's box on screen, from its eight corners.
        const glm::vec3 at = c.settings.player->cachedTransform()->position();
        const glm::vec3 half = 0.5f * c.settings.player->meshSize();
        platform::CanvasRect player{ToCanvas(at), ToCanvas(at)};
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner = at + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? 2.0f * half.y : 0.0f,
                                                    i & 4 ? half.z : -half.z);
            const glm::vec2 p = ToCanvas(corner);
            player.min = glm::min(player.min, p);
            player.max = glm::max(player.max, p);
        }
        platform::Node& root = *game->hub().canvas;
        const platform::Node* circle = root.FindDeep("Circle");
        ASSERT_NE(circle, nullptr);
        const platform::CanvasRect score = circle->GetComponent<platform::RectTransform>()->worldRect();
        auto overlaps = [](const platform::CanvasRect& a, const platform::CanvasRect& b) {
            return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
        };
        for (const char* path : PROMPTS) {
            std::string name = path;
            const platform::Node* n = &root;
            for (std::size_t from = 0; n && from <= name.size();) {
                const std::size_t to = std::min(name.find('/', from), name.size());
                n = n->FindDeep(name.substr(from, to - from));
                from = to + 1;
            }
            ASSERT_NE(n, nullptr) << path;
            const platform::CanvasRect r = n->GetComponent<platform::RectTransform>()->worldRect();
            EXPECT_FALSE(overlaps(r, player)) << path << " covers the player";
            EXPECT_FALSE(overlaps(r, score)) << path << " covers the score box";
        }
        game.reset();
        platform::Camera::main = nullptr;
    }
}

} // namespace
} // namespace scenario_test
