// The GL back end on a real ES 3 context: the sky fills the empty screen, a path-coloured box shows its
// colour, the glitch visibly changes the frame, shadows darken what lies under a caster, the interface lands
// on top, the first frame's every-kind program draws each kind as its own program does (and a kind shown
// only after it went still draws), and the draw calls
// match what the null back end counts for the same frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/gl/GlesRenderBackend.h"
#include "platform/render/null/NullRenderBackend.h"
#include "platform/scene/Node.h"
#include "tests/render_gl/EglContext.h"
#include "tests/render_gl/Pixels.h"

namespace render_gl_test {
namespace {

using namespace platform;

// Renders small scenes through the real GL ES back end into a 180 by 320 surface, reads each frame
// back and judges it by counts and regions of colour, with no stored reference pictures. A test
// places nodes in the fixture's engine, calls Frame() to run one step and capture it, and hands
// the result to the helpers in Pixels.h. The engine, camera and renderer live through the whole
// test, so a second Frame() shows the same scene plus whatever was changed in between, and the
// tests compare such pairs.
constexpr int W = 180;
constexpr int H = 320;
const Color SKY{0.42f, 0.81f, 0.96f, 1.0f};
const Color PATH{0.99f, 0.96f, 0.89f, 1.0f};

class GlSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp before any GL object exists. TearDown still runs, and its
        // resets then act on empty pointers.
        if (!context.valid()) GTEST_SKIP() << "no GL ES 3 context: " << context.failure();
        backend = std::make_unique<GlesRenderBackend>(W, H);
        ASSERT_TRUE(backend->ready());
        renderer = std::make_unique<Renderer>(*backend);
        engine.SetRenderStage(renderer.get());
        // Camera::main is static and outlasts this fixture, so the old value is kept here for
        // TearDown to put back.
        m_previousMain = Camera::main;
        Node* n = engine.scene().CreateNode("Camera");
        camera = n->AddComponent<Camera>();
        camera->backgroundColor = SKY;
        camera->orthographicSize = 5.0f;
        n->SetPosition({0, 0, -10});
        Camera::main = camera;
    }
    void TearDown() override {
        Camera::main = m_previousMain;
        // GL objects go while the context is still current.
        renderer.reset();
        // The back end goes second because the renderer was built on it.
        backend.reset();
    }

    MeshRenderer* Box(glm::vec3 at, glm::vec3 scale, Material* m) {
        Node* n = engine.scene().CreateNode("Box");
        n->SetPosition(at);
        n->SetLocalScale(scale);
        return n->AddComponent<MeshRenderer>(MeshKind::Box, m);
    }
    // Steps the engine by one sixtieth of a second and reads the picture back. A failed capture
    // marks the test as failed but does not stop it, so the caller still gets an image, possibly
    // an empty one.
    Image Frame() {
        engine.RunFrame(1.0f / 60.0f);
        Image img;
        EXPECT_TRUE(renderer->CaptureToMemory(img.rgba, img.width, img.height));
        return img;
    }

    // Declared first so that it is destroyed last: members go in reverse order, and the context
    // must outlive what was made in it.
    EglContext context{W, H};
    Engine engine;
    std::unique_ptr<GlesRenderBackend> backend;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
    Material path{"Path", "Gradient"};

private:
    Camera* m_previousMain = nullptr;
};

TEST_F(GlSmokeTest, SkyFillsTheScreenAndThePathBoxShowsItsColour) {
    path.SetColor("_Color", PATH);
    path.SetColor("_Color2", SKY);
    // Seen from the camera's side: the face toward it takes ambient plus the part of the light it faces.
    MeshRenderer* box = Box({0, 0, 0}, {3, 3, 3}, &path);
    box->node().SetEulerAngles({-30, 20, 0});
    const Image img = Frame();
    ASSERT_EQ(img.width, W);
    ASSERT_EQ(img.height, H);
    SaveShot(img, "smoke_box.png");
    for (auto [x, y] : {std::pair{2, 2}, std::pair{W - 3, 2}, std::pair{2, H - 3}, std::pair{W - 3, H - 3}})
        EXPECT_TRUE(Near(img.At(x, y), SKY, 2))
            << "corner " << x << "," << y << " is " << Describe(img.At(x, y));
    // The box's faces: the path colour, shaded no darker than the ambient share.
    EXPECT_GT(CountShadeOf(img, PATH, 0.45f, 24), W * H / 50)
        << "centre is " << Describe(img.At(W / 2, H / 2));
    EXPECT_FALSE(Near(img.At(W / 2, H / 2), SKY, 10));

    NullRenderBackend null(W, H);
    // This back end starts with no meshes, so the last library index is given an empty one before
    // the renderer's own last frame is replayed on it. Both counts then come from the same input.
    null.UploadMesh(MeshLibrary::Shared().count() - 1, MeshData{});
    null.Render(renderer->lastFrame());
    EXPECT_EQ(renderer->drawCalls(), null.drawCalls()) << "both back ends count the same draws";
}

// The first frame draws every kind through one program told the kind by a uniform; the frames after it move
// the kinds to their own programs one by one. The picture is the same either way, for every kind.
TEST_F(GlSmokeTest, EveryKindLooksTheSameOnTheFirstFrameAndOnceOnItsOwnProgram) {
    Material standard{"Standard", "Standard"}, unlit{"Unlit", "Unlit"}, stripes{"Stripes", "Scrolling"},
        glass{"Glass", "Transparent"};
    path.SetColor("_Color", PATH);
    path.SetColor("_Color2", Color{0.2f, 0.3f, 0.7f, 1.0f});
    standard.SetColor(Color{0.9f, 0.3f, 0.2f, 1.0f});
    unlit.SetColor(Color{0.2f, 0.8f, 0.3f, 1.0f});
    stripes.SetColor(Color{0.9f, 0.8f, 0.1f, 1.0f});
    stripes.SetColor("_Color2", Color{0.1f, 0.1f, 0.6f, 1.0f});
    stripes.SetTextureOffset("_MainTex", {0.3f, 0.0f});
    glass.SetColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
    const std::pair<Material*, glm::vec3> boxes[] = {
        {&standard, {-1.4f, 3.0f, 0}}, {&path, {1.4f, 3.0f, 0}},   {&unlit, {-1.4f, 0.0f, 0}},
        {&stripes, {1.4f, 0.0f, 0}},   {&glass, {0.0f, -3.0f, 0}},
    };
    for (const auto& [material, at] : boxes)
        Box(at, {1.4f, 1.4f, 1.4f}, material)->node().SetEulerAngles({-30, 20, 0});
    const Image first = Frame();
    // One frame for each kind to move, and one more for good measure.
    Image moved;
    for (int f = 0; f <= static_cast<int>(ShaderKind::COUNT); ++f)
        moved = Frame();
    SaveShot(first, "smoke_kinds_first.png");
    SaveShot(moved, "smoke_kinds_moved.png");
    EXPECT_EQ(DifferentPixels(first, moved), 0);
    // Every kind was drawn: none of the boxes' centres shows the sky (ten world units span the height).
    for (const auto& [material, at] : boxes) {
        const int x = W / 2 + static_cast<int>(at.x * H / 10.0f),
                  y = H / 2 - static_cast<int>(at.y * H / 10.0f);
        EXPECT_FALSE(Near(first.At(x, y), SKY, 6)) << material->name() << " at " << x << "," << y;
    }
}

// Once a frame draws the world without the every-kind program (each kind shown has its own, or shadows
// are on) it goes; a kind first shown after that (a run's obstacles, long after the menu, or any kind
// once shadows are switched off) draws straight away through its own program.
TEST_F(GlSmokeTest, AKindFirstShownAfterTheStartUpFramesStillDraws) {
    for (const bool shadowsFirst : {false, true}) {
        SCOPED_TRACE(shadowsFirst ? "shadows on for the first frames" : "no shadows");
        Material standard{"Standard", "Standard"}, unlit{"Unlit", "Unlit"}, glass{"Glass", "Transparent"};
        const Color green{0.2f, 0.8f, 0.3f, 1.0f};
        standard.SetColor(Color{0.9f, 0.3f, 0.2f, 1.0f});
        unlit.SetColor(green);
        glass.SetColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
        std::vector<MeshRenderer*> boxes{Box({0.0f, 3.0f, 0}, {1.4f, 1.4f, 1.4f}, &standard)};
        renderer->useShadows = shadowsFirst;
        // The standard kind moves, then a frame needs the every-kind program for nothing.
        for (int f = 0; f < 4; ++f)
            Frame();
        renderer->useShadows = false;
        boxes.push_back(Box({-1.4f, -1.0f, 0}, {1.4f, 1.4f, 1.4f}, &unlit));
        boxes.push_back(Box({1.4f, -1.0f, 0}, {1.4f, 1.4f, 1.4f}, &glass));
        const Image late = Frame();
        SaveShot(late, shadowsFirst ? "smoke_kinds_late_shadows.png" : "smoke_kinds_late.png");
        auto centre = [&](float x, float y) {
            return late.At(W / 2 + static_cast<int>(x * H / 10.0f), H / 2 - static_cast<int>(y * H / 10.0f));
        };
        EXPECT_TRUE(Near(centre(-1.4f, -1.0f), green, 4)) << Describe(centre(-1.4f, -1.0f));
        EXPECT_FALSE(Near(centre(1.4f, -1.0f), SKY, 6)) << "the glass box is drawn";
        EXPECT_FALSE(Near(centre(0.0f, 3.0f), SKY, 6)) << "the standard box is still drawn";
        EXPECT_EQ(DifferentPixels(late, Frame()), 0) << "nothing changes on the frames after";
        // The next case starts from a fresh back end, as a new session does.
        for (MeshRenderer* b : boxes)
            b->node().SetActive(false);
        renderer.reset();
        backend = std::make_unique<GlesRenderBackend>(W, H);
        ASSERT_TRUE(backend->ready());
        renderer = std::make_unique<Renderer>(*backend);
        engine.SetRenderStage(renderer.get());
    }
}

TEST_F(GlSmokeTest, TheGlitchSplitsAndTearsTheFrameWhileOn) {
    path.SetColor("_Color", Color(0.9f, 0.2f, 0.3f));
    // The boxes climb from (-2, -3) to (2, 3), so rows at many heights hold edges that a sideways
    // shift would change.
    for (int i = 0; i < 5; ++i)
        Box({-2.0f + i, -3.0f + 1.5f * i, 0}, {0.6f, 0.6f, 0.6f}, &path);
    const Image plain = Frame();
    EXPECT_EQ(DifferentPixels(plain, Frame()), 0) << "an untouched frame repeats exactly";
    Node* glitch = engine.scene().CreateNode("Glitch", &camera->node());
    glitch->AddComponent<GlitchEffect>();
    const Image glitched = Frame();
    SaveShot(glitched, "smoke_glitch.png");
    EXPECT_GT(DifferentPixels(plain, glitched), 200);
    // Switching the node off must be enough to stop the effect; the component itself stays in
    // place.
    glitch->SetActive(false);
    EXPECT_EQ(DifferentPixels(plain, Frame()), 0) << "off again: the straight copy";
}

// Over a second of frames the tearing changes no more than three times: faster is a flash some players
// cannot bear. The calm form fades in and then holds one darker picture: no tearing, nothing flickers.
TEST_F(GlSmokeTest, TheGlitchChangesAtMostThreeTimesASecondAndItsCalmFormHoldsStill) {
    path.SetColor("_Color", Color(0.9f, 0.2f, 0.3f));
    for (int i = 0; i < 5; ++i)
        Box({-2.0f + i, -3.0f + 1.5f * i, 0}, {0.6f, 0.6f, 0.6f}, &path);
    const Image plain = Frame();
    Node* node = engine.scene().CreateNode("Glitch", &camera->node());
    auto* glitch = node->AddComponent<GlitchEffect>();
    const auto changesOverASecond = [&] {
        Image last = Frame();
        int changes = 0;
        for (int i = 0; i < 60; ++i) {
            Image next = Frame();
            if (DifferentPixels(last, next) > 0) ++changes;
            last = std::move(next);
        }
        return changes;
    };
    EXPECT_LE(changesOverASecond(), 3);

    node->SetActive(false);
    glitch->plainFade = true;
    node->SetActive(true);
    const Image start = Frame();
    for (int i = 0; i < 30; ++i)
        Frame();
    const Image faded = Frame();
    SaveShot(faded, "smoke_glitch_calm.png");
    EXPECT_GT(DarkerPixels(start, faded, 6), W * H / 2) << "it fades in";
    EXPECT_EQ(changesOverASecond(), 0) << "then holds";
    // Every pixel darker than the straight picture, where it was: dimmed, never torn sideways.
    EXPECT_GT(DarkerPixels(plain, faded, 30), W * H * 9 / 10);
    const Color32 sky = faded.At(2, 2);
    for (auto [x, y] : {std::pair{W - 3, 2}, std::pair{2, H - 3}, std::pair{W - 3, H - 3}})
        EXPECT_EQ(Describe(faded.At(x, y)), Describe(sky)) << "one even tone of sky at " << x << "," << y;
    node->SetActive(false);
    EXPECT_EQ(DifferentPixels(plain, Frame()), 0) << "off again: the straight copy";
}

TEST_F(GlSmokeTest, ShadowsDarkenWhatLiesUnderACaster) {
    // Twelve up and twelve back with a 45 degree pitch aims the camera at the origin, where the
    // block stands.
    camera->node().SetPosition({0, 12, -12});
    camera->node().SetEulerAngles({45, 0, 0});
    path.SetColor("_Color", PATH);
    path.SetColor("_Color2", SKY);
    // Centred at -0.5 and 1 high, the floor has its top at y 0. The block below is centred at 1.5
    // and 3 high, so it rests exactly on it.
    Box({0, -0.5f, 0}, {14, 1, 14}, &path);
    Material block{"Block", "Standard"};
    block.SetColor(Color(0.2f, 0.4f, 0.9f));
    Box({0, 1.5f, 0}, {1.5f, 3, 1.5f}, &block);
    renderer->light.direction = {0.3f, -1.0f, 0.4f};
    const Image lit = Frame();
    const int litCalls = renderer->drawCalls();
    // This switch is the one thing that differs between the two frames, so the extra draws and the
    // dark pixels can be put down to shadows.
    renderer->useShadows = true;
    const Image shaded = Frame();
    SaveShot(shaded, "smoke_shadow.png");
    EXPECT_GT(renderer->drawCalls(), litCalls) << "the shadow pass adds its draws";
    EXPECT_GT(DarkerPixels(lit, shaded, 20), 100);
    // With the arguments swapped the same helper counts pixels that became brighter.
    EXPECT_EQ(DarkerPixels(shaded, lit, 20), 0) << "a shadow only ever darkens";
}

TEST_F(GlSmokeTest, TextMeshesAndDigitsAreDrawnFromStrokes) {
    Material ink{"Text", "Unlit"};
    ink.SetColor(Color(0.1f, 0.1f, 0.3f));
    Node* title = engine.scene().CreateNode("Title");
    title->SetPosition({0, 2, 0});
    auto* text = title->AddComponent<TextMesh>();
    text->material = &ink;
    text->characterSize = 0.5f;
    text->SetText("QUILLFEN\nTAP TO PLAY");
    Node* digit = engine.scene().CreateNode("Digit");
    digit->SetPosition({0, -1.5f, 0});
    digit->SetLocalScale(glm::vec3(1.5f));
    auto* seven = digit->AddComponent<MeshRenderer>(MeshKind::Custom, &ink);
    seven->customMesh = "digit_7";
    const Image img = Frame();
    SaveShot(img, "smoke_text.png");
    EXPECT_GT(CountShadeOf(img, Color(0.1f, 0.1f, 0.3f), 0.9f, 6), 400);
    int topHalf = 0;
    for (int y = 0; y < H / 2; ++y)
        for (int x = 0; x < W; ++x)
            topHalf += Near(img.At(x, y), Color(0.1f, 0.1f, 0.3f), 6) ? 1 : 0;
    EXPECT_GT(topHalf, 200) << "the title's strokes";
}

TEST_F(GlSmokeTest, TheInterfaceIsDrawnOnTopWithTexturesAndAtlasCoverage) {
    path.SetColor("_Color", PATH);
    Box({0, 0, 0}, {6, 6, 6}, &path);
    UiDrawList& ui = renderer->ui();
    // A canvas as large as the surface makes one interface unit one pixel, so the checks can read
    // rectangle centres directly: x 10 plus half of 40 is 30, y 10 plus half of 30 is 25.
    ui.SetCanvasSize(W, H);
    ui.AddRect({10, 10, 40, 30}, Color(1, 0, 0, 1));
    // A 2 x 1 coverage atlas: left texel opaque, right texel empty.
    const std::uint8_t coverage[2] = {255, 0};
    const int atlas = renderer->CreateTexture(2, 1, TextureFormat::Alpha8, coverage);
    ASSERT_GT(atlas, 0);
    // The two texel centres lie at u 0.25 and 0.75. Staying on the outer side of a centre keeps
    // the neighbouring texel from blending in.
    ui.AddGlyph({60, 10, 40, 30}, {0.0f, 0.0f, 0.25f, 1.0f}, Color(0, 1, 0, 1), atlas);
    ui.AddGlyph({110, 10, 40, 30}, {0.75f, 0.0f, 1.0f, 1.0f}, Color(0, 1, 0, 1), atlas);
    const Image img = Frame();
    SaveShot(img, "smoke_ui.png");
    EXPECT_TRUE(Near(img.At(30, 25), Color(1, 0, 0), 2)) << Describe(img.At(30, 25));
    EXPECT_TRUE(Near(img.At(80, 25), Color(0, 1, 0), 2)) << Describe(img.At(80, 25));
    EXPECT_TRUE(Near(img.At(130, 25), SKY, 2)) << "empty coverage shows what is under it";
    // The list is emptied before the atlas goes, since two of its glyphs name that texture.
    ui.Clear();
    renderer->DestroyTexture(atlas);
}

// The world is not drawn under an opaque banner across the bottom, and all of it still shows above: the
// frame matches the one under a banner a shade short of opaque, which hides nothing.
TEST_F(GlSmokeTest, AnOpaqueBannerSparesTheWorldUnderItAndOnlyThere) {
    path.SetColor("_Color", PATH);
    Box({0, 0, 0}, {12, 12, 3}, &path);
    const int band = H / 8;
    Image shown[2];
    for (int i = 0; i < 2; ++i) {
        UiDrawList& ui = renderer->ui();
        ui.Clear();
        ui.SetCanvasSize(W, H);
        ui.AddRect({0, static_cast<float>(H - band), static_cast<float>(W), static_cast<float>(band)},
                   Color(0.9f, 0.9f, 0.95f, i == 0 ? 1.0f : 0.999f));
        EXPECT_EQ(ui.coveredFromRow() < static_cast<float>(H), i == 0);
        shown[i] = Frame();
        SaveShot(shown[i], i == 0 ? "smoke_banner.png" : "smoke_banner_translucent.png");
    }
    int above = 0, under = 0, world = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const platform::Color32 a = shown[0].At(x, y), b = shown[1].At(x, y);
            const bool same =
                std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
            if (y < H - band && !same) ++above;
            if (y >= H - band && !same) ++under;
            // The box reaches the banner's top.
            if (y == H - band - 1 && !Near(a, SKY, 8)) ++world;
        }
    ASSERT_GT(world, W / 2) << "the box shows right above the banner";
    EXPECT_EQ(above, 0) << "the world above the banner is drawn as ever";
    EXPECT_EQ(under, 0) << "the banner hides what is not drawn";
    renderer->ui().Clear();
}

// A cell of one lit column with a full neighbour packed beside it (each with its blank border, as the atlas
// packs them), ringed with taps that reach past its border into the neighbour's bitmap.
TEST_F(GlSmokeTest, AnOutlineRingsItsGlyphAndNeverReadsTheAtlasNeighbour) {
    constexpr int TW = 12, TH = 8;
    std::uint8_t coverage[TW * TH] = {};
    for (int y = 2; y <= 5; ++y)
        coverage[y * TW + 2] = 255;
    for (int y = 1; y <= 6; ++y)
        for (int x = 7; x <= 10; ++x)
            coverage[y * TW + x] = 255;
    const int atlas = renderer->CreateTexture(TW, TH, TextureFormat::Alpha8, coverage);
    ASSERT_GT(atlas, 0);
    // The column's bitmap: texels 1..4 by 1..6, drawn 10 pixels a texel from (100, 100); reach 2 texels.
    const float px = 10.0f, reach = 2.0f, grow = reach + 1.0f;
    const Color ring(0.0f, 0.0f, 1.0f, 1.0f);
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "filtered" : "nearest texel");
        UiDrawList& ui = renderer->ui();
        ui.Clear();
        ui.SetCanvasSize(W, H);
        const float u = 1.0f / TW, v = 1.0f / TH;
        ui.AddGlyphOutline({100.0f - grow * px, 100.0f - grow * px, (4 + 2 * grow) * px, (6 + 2 * grow) * px},
                           {(1 - grow) * u, (1 - grow) * v, (5 + grow) * u, (7 + grow) * v},
                           {0.5f * u, 0.5f * v, 5.5f * u, 7.5f * v}, {reach * u, reach * v}, ring, filtered,
                           atlas);
        const Image img = Frame();
        SaveShot(img, filtered ? "smoke_outline_filtered.png" : "smoke_outline.png");
        // Texel x = 4 (two right of the column, at x = 2), mid height: the ring.
        EXPECT_TRUE(Near(img.At(135, 130), ring, 8)) << Describe(img.At(135, 130));
        // Texel x = 6, as near the neighbour (from x = 7) as the ring reaches: nothing.
        EXPECT_TRUE(Near(img.At(155, 130), SKY, 2)) << Describe(img.At(155, 130));
        // Above the column's top (y = 2) by more than the reach: nothing.
        EXPECT_TRUE(Near(img.At(115, 80), SKY, 2)) << Describe(img.At(115, 80));
    }
    renderer->ui().Clear();
    renderer->DestroyTexture(atlas);
}

} // namespace
} // namespace render_gl_test
