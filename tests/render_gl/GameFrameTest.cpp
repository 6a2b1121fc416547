// The whole game drawn by the GL renderer at phone size: the title, a run played by the autopilot, and one
// frame of every theme. Each picture shows the theme's sky round the path and the path's own colour; the
// frames stay within the draw-call budget. The pictures are saved where QF_RENDER_SHOTS points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "actors/RopeBase.h"
#include "actors/Teleport.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/math/ColorVision.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlesRenderBackend.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "run/Autopilot.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "tests/render_gl/EglContext.h"
#include "tests/render_gl/GlGame.h"
#include "tests/render_gl/Pixels.h"

namespace render_gl_test {
namespace {

constexpr int W = 720;
constexpr int H = 1280;
constexpr float STEP = 1.0f / 60.0f;
constexpr int DRAW_CALL_BUDGET = 60;

class GameFrameTest : public ::testing::Test, protected GlGame {
protected:
    void SetUp() override {
        if (!context.valid()) GTEST_SKIP() << "no GL ES 3 context: " << context.failure();
        platform::SetLogQuiet(true);
        ASSERT_TRUE(StartGame(W, H));
    }
    void TearDown() override {
        EndGame();
        platform::SetLogQuiet(false);
    }

    Image Steps(int frames, Autopilot* pilot = nullptr) {
        int worst = 0;
        for (int i = 0; i < frames; ++i) {
            if (pilot) pilot->Think(game->engine(), game->controller());
            game->Step(STEP);
            worst = std::max(worst, renderer->drawCalls());
        }
        EXPECT_LE(worst, DRAW_CALL_BUDGET);
        Image img;
        EXPECT_TRUE(renderer->CaptureToMemory(img.rgba, img.width, img.height));
        return img;
    }
    void Report(const char* what) {
        std::printf("%s: %d draw calls, %d batches, %d instances (%d of %d mesh renderers visible)\n", what,
                    renderer->drawCalls(), renderer->batchCount(), renderer->instanceCount(),
                    renderer->stats().visibleRenderers, renderer->stats().meshRenderers);
    }
    // The path's colour, lit or in shade, covers a fair part of the picture, and the sky is the theme's. A
    // deep path lightens toward a pale sky in the fog, so only its nearer part keeps its own shade.
    void ExpectThemeSeen(const Image& img, const Theme& theme) {
        EXPECT_GT(CountShadeOf(img, theme.path, 0.5f, 30), W * H / 200)
            << "the path's colour " << Describe(theme.path.ToColor32());
        EXPECT_EQ(renderer->lastFrame().background, theme.camera);
    }
    // Where nothing stands in front of it, the sky shows: the top corners of the title.
    void ExpectSkyAtTheTop(const Image& img, const Theme& theme) {
        EXPECT_TRUE(Near(img.At(4, 4), theme.camera, 6) && Near(img.At(W - 5, 4), theme.camera, 6))
            << "sky " << Describe(theme.camera.ToColor32()) << " top " << Describe(img.At(4, 4));
    }

    EglContext context{W, H};
};

TEST_F(GameFrameTest, TitleAndRunReadAtPhoneSize) {
    const Image title = Steps(30);
    SaveShot(title, "game_title.png");
    Report("title");
    ExpectThemeSeen(title, Game::instance()->currentTheme);
    ExpectSkyAtTheTop(title, Game::instance()->currentTheme);

    Game::userData().endlessMode = true;
    Game::StartRun();
    Autopilot pilot(Autopilot::Skill::Perfect, 7);
    const Image run = Steps(150, &pilot);
    SaveShot(run, "game_run.png");
    Report("run");
    ExpectThemeSeen(run, Game::instance()->currentTheme);
    for (int shot = 1; shot <= 2; ++shot)
        SaveShot(Steps(90, &pilot), "game_run_" + std::to_string(shot) + ".png");
    renderer->useShadows = true;
    SaveShot(Steps(30, &pilot), "game_run_shadows.png");
    Report("run with shadows");
}

// Every object the path carries, set out on slabs of path away from the run, drawn as the camera sees it.
TEST_F(GameFrameTest, ThePathsObjectsReadAtAGlance) {
    Steps(2);
    platform::Scene& scene = game->engine().scene();
    const Controller::Templates& t = game->controller().settings.templates;
    std::vector<const platform::Node*> objects = {&t.coin->node(), &t.teleport->node(), t.arrow,
                                                  t.pillarSpike};
    for (const Obstacle* o : t.obstacles)
        objects.push_back(&o->node());
    platform::Node& cam = game->controller().camera.camTransform ? *game->controller().camera.camTransform
                                                                 : platform::Camera::main->node();
    const glm::vec3 away(1000.0f, 0.0f, 1000.0f);
    cam.SetPosition(away + glm::vec3(-14.3f, 23.0f, 0.0f));
    const glm::vec3 eye = cam.position(), fwd = cam.forward();
    const glm::vec3 focus = eye + fwd * (-eye.y / fwd.y);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Two columns across the screen, rows up it; each object on a short slab of path.
        const glm::vec3 at =
            focus + glm::vec3(-9.0f + 3.6f * static_cast<float>(i / 2), 0.0f, (i % 2 == 0 ? 2.2f : -2.2f));
        platform::Node* slab = scene.CreateNode("Slab");
        slab->SetPosition(at - glm::vec3(0.0f, 0.3f, 0.0f));
        slab->SetLocalScale({2.6f, 0.6f, 1.4f});
        // Turned like the path's two headings.
        const glm::vec3 heading(0.0f, i % 2 == 0 ? 45.0f : -45.0f, 0.0f);
        slab->SetEulerAngles(heading);
        slab->AddComponent<platform::MeshRenderer>(platform::MeshKind::Box, game->materials().pathMat.get());
        platform::Node* copy = scene.Instantiate(*objects[i]);
        // Coins float over the path; a pillar hangs below it with its blade at the player's height.
        const float lift = objects[i] == &t.coin->node() ? 0.5f
                           : objects[i] == t.pillarSpike ? RopeBase::PILLAR_HEIGHT
                                                         : 0.0f;
        copy->SetPosition(at + glm::vec3(0.0f, lift, 0.0f));
        copy->SetEulerAngles(heading);
    }
    // Drawn without a game step, so nothing moves the camera or the copies.
    renderer->Run(game->engine());
    Image img;
    ASSERT_TRUE(renderer->CaptureToMemory(img.rgba, img.width, img.height));
    SaveShot(img, "game_objects.png");
    const Theme& theme = Game::instance()->currentTheme;
    EXPECT_GT(CountShadeOf(img, theme.coin, 0.5f, 30), 200) << "the coins' colour";
    EXPECT_GT(CountShadeOf(img, theme.obstacle0, 0.5f, 30), 500) << "the obstacles' colour";
    EXPECT_LE(renderer->drawCalls(), DRAW_CALL_BUDGET);
}

TEST_F(GameFrameTest, EveryThemeShowsItsSkyAndPath) {
    Steps(2);
    Game::userData().endlessMode = true;
    Game::StartRun();
    Autopilot pilot(Autopilot::Skill::Perfect, 3);
    Steps(90, &pilot);
    const std::vector<Theme> themes = Game::instance()->themes;
    ASSERT_GE(themes.size(), 8u);
    for (const Theme& theme : themes) {
        SCOPED_TRACE(theme.name);
        Game::SetTheme(theme);
        const Image img = Steps(20, &pilot);
        SaveShot(img, "theme_" + theme.name + ".png");
        ExpectThemeSeen(img, theme);
    }
}

// The lit top of the path, as drawn, stands off the sky as far as the theme's own colours say: the light,
// the sky's tint in the ambient and the gradient leave a top as the file gives it, shadows on or off.
TEST_F(GameFrameTest, LitPathTopsKeepTheirContrastWithTheSky) {
    Steps(2);
    platform::Scene& scene = game->engine().scene();
    platform::Node& cam = game->controller().camera.camTransform ? *game->controller().camera.camTransform
                                                                 : platform::Camera::main->node();
    const glm::vec3 away(1000.0f, 0.0f, 1000.0f);
    cam.SetPosition(away + glm::vec3(-14.3f, 23.0f, 0.0f));
    const glm::vec3 eye = cam.position(), fwd = cam.forward();
    const glm::vec3 focus = eye + fwd * (-eye.y / fwd.y);
    platform::Node* slab = scene.CreateNode("Slab");
    slab->SetPosition(focus - glm::vec3(0.0f, 0.3f, 0.0f));
    slab->SetLocalScale({4.0f, 0.6f, 1.4f});
    slab->SetEulerAngles({0.0f, 45.0f, 0.0f});
    slab->AddComponent<platform::MeshRenderer>(platform::MeshKind::Box, game->materials().pathMat.get());
    const std::vector<Theme> themes = Game::instance()->themes;
    for (const bool shadows : {false, true}) {
        renderer->useShadows = shadows;
        for (const Theme& theme : themes) {
            SCOPED_TRACE(theme.name + (shadows ? " with shadows" : ""));
            Game::SetTheme(theme);
            renderer->Run(game->engine());
            Image img;
            ASSERT_TRUE(renderer->CaptureToMemory(img.rgba, img.width, img.height));
            const glm::vec4 clip = renderer->lastFrame().viewProjection * glm::vec4(focus, 1.0f);
            const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(W));
            const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(H));
            const platform::Color top = platform::Color::FromColor32(img.At(x, y));
            const platform::Color sky = platform::Color::FromColor32(img.At(4, 4));
            const float drawn = platform::ContrastRatio(top, sky);
            const float given = platform::ContrastRatio(theme.path, theme.camera);
            EXPECT_NEAR(drawn / given, 1.0f, 0.1f)
                << "path top " << Describe(img.At(x, y)) << " on sky " << Describe(img.At(4, 4)) << ": "
                << drawn << " drawn, " << given << " in the file";
        }
    }
    renderer->useShadows = false;
}

} // namespace
} // namespace render_gl_test
