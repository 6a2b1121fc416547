// The render stage on the null back end: instanced batches and their order, the draw-call budget, culling
// and wasVisible, material values per instance, particles, lines, texts, the glitch switch and captures.
#include <cstdio>
#include <fstream>
#include <set>

#include "platform/log/Log.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/TextMesh.h"
#include "tests/platform/render/RenderFixture.h"
#include "tests/support/AllocationCount.h"

namespace render_test {
namespace {

// Engine, camera, renderer and the Mat, Mesh, Frame and frame() helpers come from RenderTest; this
// empty class only gives the tests their suite name. GoogleTest builds a new fixture object for
// each test, but cases looped inside one test share it, so they have to clear away what they made.
class RendererTest : public RenderTest {};

// Batches name their mesh by integer id, so tests compare b.mesh with this rather than with a
// MeshKind.
int BoxId() {
    return MeshLibrary::BuiltinId(MeshKind::Box);
}

// Each case draws two renderers that differ in the named respect and counts the batches. Mesh,
// shader, sorting order and shadow casting split a batch; a different material alone does not.
TEST_F(RendererTest, BatchesGroupByMeshShaderSortingOrderAndShadowCasting) {
    struct Case {
        const char* name;
        MeshKind meshB;
        const char* shaderB;
        bool otherMaterial;
        int orderB;
        bool castB;
        int batches;
    };
    const Case cases[] = {
        {"one mesh, one material", MeshKind::Box, "Standard", false, 0, true, 1},
        {"two materials of one shader share a batch", MeshKind::Box, "Standard", true, 0, true, 1},
        {"another shader", MeshKind::Box, "Gradient", true, 0, true, 2},
        {"another mesh", MeshKind::Cylinder, "Standard", false, 0, true, 2},
        {"another sorting order", MeshKind::Box, "Standard", false, 1, true, 2},
        {"one casts no shadow", MeshKind::Box, "Standard", false, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material* a = Mat("A", "Standard", Color::RED);
        // Without otherMaterial both renderers share A and shaderB is not used, which is why the
        // "another shader" case sets otherMaterial as well.
        Material* b = c.otherMaterial ? Mat("B", c.shaderB, Color::BLUE) : a;
        MeshRenderer* ra = Mesh({-1, 0, 10}, MeshKind::Box, a);
        MeshRenderer* rb = Mesh({1, 0, 10}, c.meshB, b);
        rb->sortingOrder = c.orderB;
        rb->castShadows = c.castB;
        Frame();
        EXPECT_EQ(renderer.batchCount(), c.batches);
        // Two in every case: splitting changes how many batches there are, never how many
        // instances they hold.
        EXPECT_EQ(renderer.instanceCount(), 2);
        // The renderers stay in the scene after their case. Left active, they would bring the
        // second case to four instances instead of two.
        ra->node().SetActive(false);
        rb->node().SetActive(false);
    }
}

TEST_F(RendererTest, ThreeHundredRenderersInAFewGroupsStayWithinTheDrawCallBudget) {
    Material* path = Mat("Path", "Gradient");
    Material* pillar = Mat("Pillar", "Gradient");
    Material* coin = Mat("Coin", "Standard");
    Material* obstacle = Mat("Obstacle", "Standard");
    // Half-transparent and on a blended shader, so this group adds a colour batch but no shadow
    // run.
    Material* arrow = Mat("Arrow", "Transparent", Color(1, 1, 1, 0.5f));
    struct Group {
        MeshKind kind;
        Material* material;
        int count;
    };
    // 120 + 60 + 50 + 40 + 30 = 300 renderers. The first two groups have the same mesh and shader,
    // so five groups make four batches.
    const Group groups[] = {{MeshKind::Box, path, 120},
                            {MeshKind::Box, pillar, 60},
                            {MeshKind::Cylinder, coin, 50},
                            {MeshKind::BevelBox, obstacle, 40},
                            {MeshKind::Quad, arrow, 30}};
    // Runs on across the groups, so all 300 fill one grid of 20 columns. Number 299 gets column 19
    // and row 14, which is x = 4.5 and y = 7.8. The grid has to stay inside the view, or culling
    // would lower the instance count checked below.
    int made = 0;
    for (const Group& g : groups)
        for (int i = 0; i < g.count; ++i, ++made)
            Mesh({-5.0f + 0.5f * static_cast<float>(made % 20), -9.0f + 1.2f * static_cast<float>(made / 20),
                  20.0f},
                 g.kind, g.material, glm::vec3(0.4f));
    Frame();
    EXPECT_EQ(renderer.instanceCount(), 300);
    EXPECT_EQ(renderer.batchCount(), 4) << "path and pillar share the gradient box batch";
    // With shadows off and no lines or effects in the scene, a draw call is exactly one batch.
    EXPECT_EQ(renderer.drawCalls(), 4);
    EXPECT_LE(renderer.drawCalls(), 60);

    // The same scene again, so any extra draw call comes from the shadow pass alone.
    renderer.useShadows = true;
    Frame();
    ASSERT_TRUE(frame().shadows);
    // One shadow run per casting mesh; the blended quads cast none.
    EXPECT_EQ(frame().shadowBatches.size(), 3u);
    // Four colour batches plus the shadow runs of the box, the cylinder and the bevel box.
    EXPECT_EQ(renderer.drawCalls(), 4 + 3);
}

// Instances lie in one flat array and a batch is a first/count range into it. The ranges must tile
// the array without gap or overlap, and each instance must keep the colour of its own material.
TEST_F(RendererTest, BatchesCoverEveryInstanceOnceInDrawOrder) {
    Material* glass = Mat("Glass", "Transparent", Color(1, 1, 1, 0.3f));
    Material* red = Mat("Red", "Standard", Color::RED);
    Material* sky = Mat("Sky", "Gradient", Color::BLUE);
    // Created first yet expected in the last batch, so creation order cannot pass for the right
    // draw order.
    Mesh({0, 0, 10}, MeshKind::Quad, glass);
    for (int i = 0; i < 5; ++i)
        Mesh({-2.0f + i, 1, 10}, MeshKind::Box, red);
    for (int i = 0; i < 3; ++i)
        Mesh({-2.0f + i, -1, 10}, MeshKind::Sphere, sky);
    // Shares its mesh with the red boxes and its material with the spheres, so it joins neither
    // and makes the fourth batch.
    Mesh({3, 3, 10}, MeshKind::Box, sky);
    Frame();
    const auto batches = frame().batches;
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches.back().shader, ShaderKind::Transparent) << "blended surfaces come last";
    // Index at which the next batch has to start. The batches hold 1, 5, 3 and 1 instances in some
    // order, so it ends at 10.
    int next = 0;
    for (const DrawBatch& b : batches) {
        EXPECT_EQ(b.first, next);
        next += b.count;
        for (int i = b.first; i < b.first + b.count; ++i) {
            const glm::vec4 c = frame().instances[static_cast<std::size_t>(i)].color;
            // Every instance of a batch carries its own material's colour.
            const glm::vec4 want = b.shader == ShaderKind::Standard   ? Color::RED.ToVec4()
                                   : b.shader == ShaderKind::Gradient ? Color::BLUE.ToVec4()
                                                                      : Color::WHITE.WithAlpha(0.3f).ToVec4();
            // Each shader here belongs to a single material, so the batch's shader is enough to
            // tell which colour to expect.
            EXPECT_EQ(c, want);
        }
    }
    EXPECT_EQ(next, 10);
}

TEST_F(RendererTest, CullingAgainstTheMainCameraSetsWasVisibleEveryFrame) {
    Material* m = Mat("M", "Standard");
    struct Case {
        const char* name;
        glm::vec3 at;
        glm::vec3 scale;
        bool visible;
    };
    // The box has sides of length 1 before scaling. Scaled by 6 around x = 8 it spans 5 to 11, so
    // its near side is in view although its centre is not. The one at y = 11 spans 10.5 to 11.5
    // and misses the top edge.
    const Case cases[] = {
        {"in front", {0, 0, 10}, glm::vec3(1), true},
        {"behind the camera", {0, 0, -5}, glm::vec3(1), false},
        {"far to the side", {40, 0, 10}, glm::vec3(1), false},
        {"past the far plane", {0, 0, 500}, glm::vec3(1), false},
        {"centre outside, body reaching in", {8, 0, 10}, glm::vec3(6), true},
        {"just above the top edge", {0, 11, 10}, glm::vec3(1), false},
    };
    // Filled in the order of the cases, so made[i] belongs to cases[i].
    std::vector<MeshRenderer*> made;
    for (const Case& c : cases)
        made.push_back(Mesh(c.at, MeshKind::Box, m, c.scale));
    // This one and the three after it stand where the first case is seen, so only their own state
    // can make the result differ.
    MeshRenderer* hidden = Mesh({0, 0, 10}, MeshKind::Box, m);
    hidden->visible = false;
    MeshRenderer* inactive = Mesh({0, 0, 10}, MeshKind::Box, m);
    inactive->node().SetActive(false);
    MeshRenderer* disabled = Mesh({0, 0, 10}, MeshKind::Box, m);
    disabled->SetEnabled(false);
    MeshRenderer* bare = Mesh({0, 0, 10}, MeshKind::Box, nullptr);
    // Set beforehand so that a false afterwards shows the frame cleared the flag, even for
    // renderers that are switched off or on an inactive node.
    for (MeshRenderer* r : {hidden, inactive, disabled})
        r->SetWasVisible(true);
    Frame();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(made[i]->wasVisible(), cases[i].visible);
    }
    EXPECT_FALSE(hidden->wasVisible());
    EXPECT_FALSE(inactive->wasVisible());
    EXPECT_FALSE(disabled->wasVisible());
    EXPECT_TRUE(bare->wasVisible()) << "in view, though with no material nothing is drawn";
    // The one in front and the large one reaching in. The renderer without a material is in view
    // but is not counted here.
    EXPECT_EQ(renderer.stats().visibleRenderers, 2);

    // One mesh leaves the view while another enters it, so the flag has to change in both
    // directions on the very next frame.
    made[0]->node().SetPosition({0, 0, -50});
    made[1]->node().SetPosition({0, 0, 10});
    Frame();
    EXPECT_FALSE(made[0]->wasVisible());
    EXPECT_TRUE(made[1]->wasVisible());
}

// Materials of one shader share a batch, so what differs between them must sit in the instance:
// _Color in color, _Color2 in color2, _OffsetX in params.x and the texture offset in params.y and
// params.z.
TEST_F(RendererTest, MaterialValuesTravelWithEachInstanceAndFollowSharedChanges) {
    Material* path = Mat("Path", "Gradient", Color(1, 1, 0.9f));
    path->SetColor("_Color2", Color(0.1f, 0.2f, 0.3f));
    path->SetFloat("_OffsetX", 2.0f);
    // Sets no _Color2, which leaves the renderer to fill in the camera's background colour.
    Material* ground = Mat("Ground", "Gradient", Color::GREEN);
    Material* gate = Mat("Gate", "Scrolling");
    gate->SetTextureOffset("_MainTex", {0.25f, 0.5f});
    Mesh({-2, 0, 10}, MeshKind::Box, path);
    Mesh({2, 0, 10}, MeshKind::Cylinder, ground);
    Mesh({0, 3, 10}, MeshKind::Torus, gate);
    // Finds the first instance of the batch with this shader and mesh. The result refers into the
    // frame's instance data, so p and g are read before the next Frame(). A miss is recorded as a
    // failure and instance 0 is returned, because the lambda has to return some reference; that
    // needs at least one instance in the frame.
    auto instanceOf = [this](ShaderKind shader, int mesh) -> const InstanceData& {
        for (const DrawBatch& b : frame().batches)
            if (b.shader == shader && b.mesh == mesh)
                return frame().instances[static_cast<std::size_t>(b.first)];
        ADD_FAILURE() << "no batch of " << ShaderKindName(shader);
        return frame().instances[0];
    };
    Frame();
    const InstanceData& p = instanceOf(ShaderKind::Gradient, BoxId());
    EXPECT_EQ(p.color2, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(p.params.x, 2.0f);
    EXPECT_EQ(instanceOf(ShaderKind::Gradient, MeshLibrary::BuiltinId(MeshKind::Cylinder)).color2,
              camera->backgroundColor.ToVec4())
        << "a gradient with no far colour fades to the sky";
    const InstanceData& g = instanceOf(ShaderKind::Scrolling, MeshLibrary::BuiltinId(MeshKind::Torus));
    EXPECT_EQ(glm::vec2(g.params.y, g.params.z), glm::vec2(0.25f, 0.5f));

    // A theme change recolours every user of the material in the next frame.
    path->SetColor("_Color", Color::RED);
    // A second box on the same material, added after the colour change, so both an old and a new
    // user are checked.
    Mesh({-3, 2, 10}, MeshKind::Box, path);
    Frame();
    // Counts the boxes checked, since the loop would also pass if no box batch were found.
    int recoloured = 0;
    for (const DrawBatch& b : frame().batches) {
        // Only the boxes use the changed material; the cylinder and the torus keep their own
        // colours.
        if (b.mesh != BoxId()) continue;
        for (int i = 0; i < b.count; ++i) {
            EXPECT_EQ(frame().instances[static_cast<std::size_t>(b.first + i)].color, Color::RED.ToVec4());
            ++recoloured;
        }
    }
    EXPECT_EQ(recoloured, 2);
}

TEST_F(RendererTest, ParticlesLinesAndTextsJoinTheFrame) {
    Material* paint = Mat("Paint", "Unlit", Color(1, 0, 0.5f));
    Node* fx = engine.scene().CreateNode("Splash");
    fx->SetPosition({0, 0, 10});
    auto* ps = fx->AddComponent<ParticleSystem>(16);
    ps->material = paint;
    // Without a start speed the particles are not carried away from the emitter and out of view.
    ps->settings.startSpeed = {0.0f, 0.0f};
    ps->Emit(5);
    auto* line = engine.scene().CreateNode("Trail")->AddComponent<LineRenderer>(8);
    line->material = paint;
    const glm::vec3 points[] = {{-2, 0, 10}, {0, 1, 10}, {2, 0, 10}};
    line->SetPositions(points);
    Node* title = engine.scene().CreateNode("Title");
    title->SetPosition({0, 4, 10});
    auto* text = title->AddComponent<TextMesh>();
    text->material = paint;
    text->SetText("11");
    Frame();

    // All three sources use one unlit material, so the mesh tells them apart: particles are quads
    // and text strokes are boxes. Lines have no instances and go into lineVertices.
    const int quad = MeshLibrary::BuiltinId(MeshKind::Quad);
    int particles = 0, strokes = 0;
    for (const DrawBatch& b : frame().batches) {
        EXPECT_EQ(b.shader, ShaderKind::Unlit);
        if (b.mesh == quad) particles += b.count;
        if (b.mesh == BoxId()) strokes += b.count;
    }
    EXPECT_EQ(particles, 5);
    EXPECT_EQ(strokes, 4) << "two strokes per '1'";
    // Two segments, two triangles each.
    EXPECT_EQ(frame().lineVertices.size(), 12u);
    // One batch of quads, one batch of boxes and one call for the line.
    EXPECT_EQ(renderer.drawCalls(), 2 + 1);

    // The components stay active and only their contents go, so an empty source must not cost a
    // draw call.
    line->Clear();
    text->SetText("");
    ps->Clear();
    Frame();
    EXPECT_EQ(renderer.drawCalls(), 0) << "nothing is left to draw";
}

TEST_F(RendererTest, BillboardParticlesFaceTheCamera) {
    // An unturned quad would already face a camera looking along +z. Pitch and yaw together make
    // the test fail if the particle is not really rotated.
    camera->node().SetEulerAngles({50, 90, 0});
    camera->node().SetPosition({-14, 23, 0});
    Material* m = Mat("Splash", "Unlit");
    Node* fx = engine.scene().CreateNode("Splash");
    // Twenty units straight ahead, so the particle is in the middle of the view whatever the
    // camera's angles are.
    fx->SetPosition(camera->node().position() + 20.0f * camera->node().forward());
    auto* ps = fx->AddComponent<ParticleSystem>(4);
    ps->material = m;
    ps->settings.startSize = {0.5f, 0.5f};
    ps->Emit(1);
    Frame();
    ASSERT_EQ(frame().instances.size(), 1u);
    const glm::mat4& model = frame().instances[0].model;
    // The quad's front (-z) points back at the camera.
    const glm::vec3 front = glm::normalize(glm::vec3(model * glm::vec4(0, 0, -1, 0)));
    // Both vectors have length 1, so a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(front, -camera->node().forward()), 1.0f, 1e-4f);
    // The first column of the matrix is the quad's x axis, and its length is the scale, here the
    // start size.
    EXPECT_NEAR(glm::length(glm::vec3(model[0])), 0.5f, 1e-4f);
}

// Two rules are checked together: things wholly under the ground's top are not drawn, and the
// ground itself is skipped when drawing it would only repeat the sky's colour. Shading or shadows
// on the ground make it worth drawing again.
TEST_F(RendererTest, TheGroundHidesWhatLiesWhollyBelowItAndIsLeftOutWhereItWouldDrawTheSky) {
    struct Case {
        const char* name;
        const char* shader;
        bool skyColoured;
        bool shadows;
        bool groundDrawn;
    };
    const Case cases[] = {
        {"unlit in the sky's colour", "Unlit", true, false, false},
        {"unlit in a colour of its own", "Unlit", false, false, true},
        {"in the sky's colour, with shadows to show", "Unlit", true, true, true},
        {"lit, so its faces shade", "Standard", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material* fog = Mat("Fog", c.shader, c.skyColoured ? camera->backgroundColor : Color::RED);
        // One unit high around y = -5, so its top lies at -4.5, the groundTop expected below.
        MeshRenderer* ground = Mesh({0, -5, 10}, MeshKind::Box, fog, {30, 1, 30});
        ground->ground = true;
        // A column reaching into the ground, a box under it, and a splash under it.
        MeshRenderer* pillar = Mesh({0, -5, 12}, MeshKind::Box, Mat("Pillar", "Gradient"), {1, 8, 1});
        // Spans y = -8.5 to -7.5 and is wholly below -4.5. The pillar spans -9 to -1, crosses the
        // top and is still drawn.
        MeshRenderer* buried = Mesh({2, -8, 12}, MeshKind::Box, Mat("Buried", "Standard"));
        Node* fx = engine.scene().CreateNode("Splash");
        fx->SetPosition({-2, -8, 12});
        auto* ps = fx->AddComponent<ParticleSystem>(4);
        ps->material = Mat("Paint", "Unlit", Color::BLUE);
        // No speed and a small size keep both particles wholly below the ground's top.
        ps->settings.startSpeed = {0.0f, 0.0f};
        ps->settings.startSize = {0.2f, 0.2f};
        ps->Emit(2);
        renderer.useShadows = c.shadows;

        // The first frame finds the ground; from the next one it hides what is under its top.
        Frame();
        EXPECT_EQ(frame().groundTop, -4.5f);
        Frame();
        EXPECT_EQ(frame().groundTop, -4.5f);
        // The buried box and the two particles, each particle counted by itself.
        EXPECT_EQ(renderer.stats().belowGround, 3);
        // The pillar is always drawn; the ground is the second instance where it is not left out.
        EXPECT_EQ(renderer.instanceCount(), c.groundDrawn ? 2 : 1);
        EXPECT_EQ(renderer.stats().groundsLeftOut, c.groundDrawn ? 0 : 1);
        // Left out, not unseen: game code that waits for a mesh to leave the view is not fooled.
        EXPECT_TRUE(buried->wasVisible());
        EXPECT_TRUE(ground->wasVisible());

        // Hiding works from the ground found a frame earlier, so two frames are run before the
        // buried things are expected back.
        ground->node().SetActive(false);
        Frame();
        Frame();
        EXPECT_EQ(frame().groundTop, SceneCollector::NO_GROUND) << "no ground, nothing hidden";
        // The pillar, the buried box and the two particles.
        EXPECT_EQ(renderer.instanceCount(), 4);
        // The ground is already inactive. With these off as well, and shadows off, the next case
        // starts with nothing left to draw.
        for (Node* n : {&pillar->node(), &buried->node(), fx})
            n->SetActive(false);
        renderer.useShadows = false;
    }
}

// The scene holds no meshes, so the only draw call that can appear is the effect's own pass.
TEST_F(RendererTest, TheGlitchIsOnWhileItsNodeIsActive) {
    Node* glitchNode = engine.scene().CreateNode("Glitch", &camera->node());
    auto* glitch = glitchNode->AddComponent<GlitchEffect>();
    glitch->intensity = 0.8f;
    Frame();
    EXPECT_FLOAT_EQ(frame().glitch, 0.8f);
    EXPECT_EQ(renderer.drawCalls(), 1) << "the full-screen pass that glitches the frame";
    glitchNode->SetActive(false);
    Frame();
    EXPECT_EQ(frame().glitch, 0.0f);
    EXPECT_EQ(renderer.drawCalls(), 0) << "without the glitch the world goes straight to the screen";
}

TEST_F(RendererTest, WithoutAMainCameraNothingIsDrawnAndNoMeshIsVisible) {
    MeshRenderer* r = Mesh({0, 0, 10}, MeshKind::Box, Mat("M", "Standard"));
    // Starts as true, so the check below shows that a frame without a camera still clears the
    // flag.
    r->SetWasVisible(true);
    Camera::main = nullptr;
    LogCapture log;
    Frame();
    // A second frame, because the missing camera must be logged once and not on every frame.
    Frame();
    EXPECT_FALSE(r->wasVisible());
    EXPECT_EQ(renderer.batchCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(RendererTest, CapturesAreWrittenOnceTheFrameIsDrawn) {
    const std::string path = ::testing::TempDir() + "/render_capture.png";
    // Removes a file left by an earlier run, which would otherwise pass for a fresh capture.
    std::remove(path.c_str());
    // Bytes 1 to 3 of a PNG file spell its name. A missing file or one shorter than four bytes
    // fails the read and gives false.
    auto isPng = [&path] {
        std::ifstream in(path, std::ios::binary);
        char sig[4] = {};
        in.read(sig, 4);
        return in && sig[1] == 'P' && sig[2] == 'N' && sig[3] == 'G';
    };

    // A small frame keeps the PNG quick to write.
    renderer.Resize(90, 160);
    ScreenCapture::CaptureScreenshot(path);
    EXPECT_FALSE(isPng()) << "not before the frame is drawn";
    Frame();
    EXPECT_TRUE(isPng());
    // With the file gone, the next frame would have to write it again if the request were still
    // pending.
    std::remove(path.c_str());
    Frame();
    EXPECT_FALSE(isPng()) << "a request is served once";

    // Asked for after the frame was drawn (an end-of-frame routine): served by EndFrame, before the swap.
    ScreenCapture::CaptureScreenshot(path);
    renderer.EndFrame();
    EXPECT_TRUE(isPng());
    std::remove(path.c_str());

    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    // Has to hold before pixels is indexed. The first four bytes are the red, green, blue and
    // alpha of one pixel.
    ASSERT_TRUE(renderer.CaptureToMemory(pixels, w, h));
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    // Converted to 8 bits per channel, the form in which the captured pixels arrive.
    const Color32 sky = camera->backgroundColor.ToColor32();
    EXPECT_EQ(Color32(pixels[0], pixels[1], pixels[2], pixels[3]), sky) << "the null frame is all sky";
}

// Everything is built and drawn once before counting starts. Then 30 frames change the line, the
// text and the materials and must not allocate.
TEST_F(RendererTest, AFrameAllocatesNothingOnceSetUp) {
    Material* path = Mat("Path", "Gradient");
    Material* paint = Mat("Paint", "Unlit");
    Material* gate = Mat("Gate", "Scrolling");
    // Of the 300 meshes 100 are boxes and 200 cylinders, and 43 of them use the scrolling
    // material, so several batches are built in each frame.
    for (int i = 0; i < 300; ++i)
        Mesh({-5.0f + 0.5f * static_cast<float>(i % 20), -9.0f + 1.2f * static_cast<float>(i / 20), 20.0f},
             i % 3 == 0 ? MeshKind::Box : MeshKind::Cylinder, i % 7 == 0 ? gate : path, glm::vec3(0.4f));
    Node* fx = engine.scene().CreateNode("Splash");
    fx->SetPosition({0, 0, 10});
    auto* ps = fx->AddComponent<ParticleSystem>(64);
    ps->material = paint;
    // Looping at 120 particles a second keeps new ones being born while the allocations are
    // counted.
    ps->settings.looping = true;
    ps->settings.rateOverTime = 120.0f;
    ps->Play();
    auto* line = engine.scene().CreateNode("Line")->AddComponent<LineRenderer>(64);
    line->material = paint;
    auto* text = engine.scene().CreateNode("Text")->AddComponent<TextMesh>();
    text->material = paint;
    renderer.useShadows = true;
    renderer.ui().AddRect({0, 0, 100, 100}, Color::RED);
    // A material's property is made the first time it is set (start-up); later sets only write.
    gate->SetTextureOffset("_MainTex", {0.0f, 0.0f});
    // Warm-up frame: whatever is allocated on first use is allocated here, before the counter
    // exists.
    Frame();
    testsupport::AllocationCount count;
    for (int f = 0; f < 30; ++f) {
        const glm::vec3 points[] = {{-2, 0, 10}, {0, 0.1f * f, 10}, {2, 0, 10}};
        line->SetPositions(points);
        // Runs from 0 to 29 * 37 = 1073, so the text grows from one digit to four while being
        // counted.
        text->SetNumber(f * 37);
        path->SetColor("_Color", Color(0.01f * f, 0.5f, 0.5f));
        gate->SetTextureOffset("_MainTex", {0.1f * f, 0.1f * f});
        Frame();
    }
    EXPECT_EQ(count.count(), 0);
    // Shows that particles were really alive, so the zero above does not come from an idle system.
    EXPECT_GT(renderer.stats().particles, 0);
}

TEST(RenderListTest, AFullListDropsTheRestAndSaysSoOnce) {
    // Room for four instances. Six are added below, so two are dropped with a single error between
    // them.
    RenderList list(4);
    LogCapture log;
    list.Begin();
    for (int i = 0; i < 6; ++i)
        list.Add(0, ShaderKind::Standard, 0, true, InstanceData{});
    // Called before the batches are read. The four kept instances have equal keys and end up in
    // one batch.
    list.Finish();
    EXPECT_EQ(list.instanceCount(), 4);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].count, 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Begin starts from nothing, so an overfull frame leaves no instances behind for the next one.
    list.Begin();
    list.Finish();
    EXPECT_EQ(list.instanceCount(), 0);
    EXPECT_TRUE(list.batches().empty());
}

} // namespace
} // namespace render_test
