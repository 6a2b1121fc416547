// The interface as a host sets it up (scene::GameInterface): presses routed by screen position to the canvas
// first, so a press on a button never reaches the run, and the road of a new player pressed that way: the
// start menu's play button, level 1's tutorial stop, level complete.
#include "tests/scenario/ScenarioFixture.h"

#include <optional>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/null/NullRenderBackend.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiCanvas.h"
#include "scene/GameInterface.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/TutorialScreen.h"

namespace scenario_test {
namespace {

constexpr int WIDTH = 780, HEIGHT = 1688;

class GameInterfaceTest : public ScenarioTest {
protected:
    // With a size, the atlas is first baked for a screen of that size before the interface is attached, as
    // the desktop host does while its window opens; the screen is WIDTH x HEIGHT when it is attached.
    void OpenGame(glm::ivec2 bakedFor = {0, 0}) {
        scene::GameSceneOptions options;
        options.seed = 3;
        game = std::make_unique<scene::GameScene>(options);
        text = std::make_unique<platform::TextSystem>();
        text->LoadFonts(platform::FontSources::SystemDefaults());
        std::optional<scene::GameInterface::TextBake> baked;
        if (bakedFor.x > 0) {
            game->engine().screen().width = bakedFor.x;
            game->engine().screen().height = bakedFor.y;
            baked = scene::GameInterface::BakeText(*game, *text);
        }
        revisionBeforeAttach = text->atlas().revision();
        game->engine().screen().width = WIDTH;
        game->engine().screen().height = HEIGHT;
        backend = std::make_unique<platform::NullRenderBackend>(WIDTH, HEIGHT);
        renderer = std::make_unique<platform::Renderer>(*backend);
        ui = std::make_unique<scene::GameInterface>(*game, *renderer, *text);
        ui->Attach(baked ? &*baked : nullptr);
        Frames(2);
    }
    void TearDown() override {
        game.reset();
        ui.reset();
        text.reset();
        renderer.reset();
        ScenarioTest::TearDown();
    }
    // The centre of a node's rect as last drawn, in screen pixels.
    glm::vec2 CentreOf(const char* path) {
        platform::Node* n = game->hub().canvas->Find(path);
        EXPECT_NE(n, nullptr) << path;
        if (!n) return {};
        return n->GetComponent<platform::RectTransform>()->lastFrame().world().center() *
               ui->canvas()->scale();
    }
    // A finger down and up at `at`, in one frame, as a quick tap in the browser arrives.
    void TapAt(glm::vec2 at) {
        ui->RoutePointer(platform::InputEvent::Type::PointerDown, at);
        ui->RoutePointer(platform::InputEvent::Type::PointerUp, at);
        Frame();
    }

    std::unique_ptr<platform::NullRenderBackend> backend;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<platform::TextSystem> text;
    std::unique_ptr<scene::GameInterface> ui;
    int revisionBeforeAttach = 0;
};

TEST_F(GameInterfaceTest, ANewPlayerPressesIntoLevelOneThroughTheTutorialToLevelComplete) {
    OpenGame();
    EXPECT_EQ(ui->bakes(), 1);
    ASSERT_TRUE(C().intro.isShowingIntro);
    TapAt(CentreOf("StartPanel/PlayButton"));
    ASSERT_TRUE(AdvanceUntil([&] { return !C().intro.isShowingIntro; }, 120));
    EXPECT_FALSE(Game::userData().endlessMode);

    // The tutorial's stop: pressed as soon as its tap area shows, the player turns and slides on.
    TutorialScreen& tutorial = *UI().tutorialScreen;
    ASSERT_TRUE(AdvanceUntil([&] {
        return tutorial.visible() && tutorial.elements.playButton.active &&
               tutorial.elements.playButton.interactable;
    }));
    TapAt({0.5f * WIDTH, 0.5f * HEIGHT});
    EXPECT_FALSE(tutorial.visible());
    EXPECT_EQ(C().state.closestRope, 1);
    Seconds(1.0f);
    EXPECT_GT(C().settings.speed * C().state.damp, 1.0f) << "the player slides on after the tutorial's tap";

    ASSERT_TRUE(AdvanceUntil([&] { return UI().levelCompletedScreen->visible(); }, 10 * 60));
    EXPECT_EQ(ui->bakes(), 1) << "no bake during the run";
}

// A press on a button goes to the interface alone, down, hold and release; the run never sees it.
TEST_F(GameInterfaceTest, APressOnAnElementNeverReachesTheRun) {
    OpenGame();
    const glm::vec2 settings = CentreOf("TopMenu/Settings");
    ui->RoutePointer(platform::InputEvent::Type::PointerDown, settings);
    Frame();
    EXPECT_FALSE(game->engine().input().GetMouseButton(0)) << "the run saw the press on the settings button";
    ui->RoutePointer(platform::InputEvent::Type::PointerUp, settings);
    Frame();
    EXPECT_FALSE(game->engine().input().GetMouseButtonUp(0));
    EXPECT_TRUE(AdvanceUntil([&] { return UI().settings->visible(); }, 60))
        << "the settings button took the press";
}

// An atlas baked before the interface is attached stands while the screen is the one it was baked for, and
// is baked again for another: either way the labels find their glyphs at the sizes they are drawn at.
TEST_F(GameInterfaceTest, AnAtlasBakedBeforeAttachStandsOnlyForTheScreenItWasBakedFor) {
    OpenGame();
    const int glyphs = text->atlas().glyphCount();
    std::vector<float> tiers;
    for (int t = 0; t < text->atlas().tierCount(); ++t)
        tiers.push_back(text->atlas().tierPixelSize(t));
    TearDown();

    struct Case {
        const char* what;
        glm::ivec2 bakedFor;
        bool bakedAgain;
    };
    const Case cases[] = {
        {"the screen it was baked for", {WIDTH, HEIGHT}, false},
        {"a window that came out larger", {WIDTH / 2, HEIGHT / 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        OpenGame(c.bakedFor);
        EXPECT_EQ(text->atlas().revision() != revisionBeforeAttach, c.bakedAgain);
        EXPECT_EQ(ui->bakes(), 1);
        EXPECT_EQ(text->atlas().glyphCount(), glyphs);
        std::vector<float> now;
        for (int t = 0; t < text->atlas().tierCount(); ++t)
            now.push_back(text->atlas().tierPixelSize(t));
        EXPECT_EQ(now, tiers) << "the sizes the labels are drawn at";
        EXPECT_EQ(text->atlas().misses(), 0);
        TearDown();
    }
}

} // namespace
} // namespace scenario_test
