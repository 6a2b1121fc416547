// The actors' scene set-up and its tuning file: what BuildActors makes and wires, and how bad tuning is
// reported and replaced by the built-in values.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "actors/HighscoreFlag.h"
#include "actors/Number3D.h"
#include "actors/ParticleEffect.h"
#include "actors/Player.h"
#include "actors/ProceduralGround.h"
#include "actors/Text3D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "run/Controller.h"
#include "run/TrajectoryRecorder.h"
#include "scene/ActorsSetup.h"
#include "scene/GameMaterials.h"
#include "tests/actors/ActorKit.h"

namespace actors_test {
namespace {

using scene::ActorsTuning;

// Checks two stages in turn: reading the tuning from JSON, then BuildActors turning that tuning
// into scene objects. The tuning tests need no engine and compare what was parsed with a
// default-constructed ActorsTuning, which holds the built-in values. The set-up tests share a
// fixture's engine and materials, build from the assets directory and mostly check the result
// against the tuning that the set-up itself returns. That directory is QF_ASSETS when the variable
// is set, otherwise a path relative to where this source stood when it was compiled.
std::string AssetsDir() {
    if (const char* env = std::getenv("QF_ASSETS")) return env;
    return (std::filesystem::path(__FILE__).parent_path() / "../../assets").string();
}

// A file that cannot be opened raises nothing here and comes back as an empty string, so a wrong
// assets path shows up in the caller's check of the parse.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The controller's fields may hold the flag or its node, a particle system or an effect around one.
[[maybe_unused]] HighscoreFlag* FlagOf(HighscoreFlag* flag) {
    return flag;
}
// Overload resolution picks the version that fits the declared type of the controller's field, and
// the attribute silences the warning about the one left over. A null node gives a null flag, so an
// unwired field is compared as null instead of being dereferenced.
[[maybe_unused]] HighscoreFlag* FlagOf(platform::Node* node) {
    return node ? node->GetComponent<HighscoreFlag>() : nullptr;
}
platform::ParticleSystem* SystemOf(const ParticleEffect& effect) {
    return effect.particleSystem();
}

TEST(ActorsTuningTest, TheShippedFileReadsWithoutAComplaint) {
    platform::LogCapture log;
    ActorsTuning tuning;
    ASSERT_TRUE(scene::ParseActorsTuning(ReadFile(AssetsDir() + "/actors.json"), tuning));
    // Each captured line becomes a non-fatal failure with the logged text, so one run shows every
    // complaint about the file.
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
    // These three values are pinned to the shipped file and have to change together with it.
    EXPECT_EQ(tuning.confetti.settings.startColorCount, 6);
    EXPECT_TRUE(tuning.playerTrail.settings.playOnAwake);
    EXPECT_EQ(tuning.killSplash.mesh, platform::MeshKind::Box);
}

TEST(ActorsTuningTest, AMissingFileGivesTheBuiltInTuning) {
    // The error is expected, so it is kept out of the test output; the capture still has to
    // receive it while logging is quiet. These tests have no ActorTest fixture to switch quiet on
    // and off for them.
    platform::SetLogQuiet(true);
    platform::LogCapture log;
    const ActorsTuning tuning = scene::LoadActorsTuning("/nonexistent/actors.json");
    platform::SetLogQuiet(false);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "cannot be read"));
    const ActorsTuning builtIn;
    EXPECT_EQ(tuning.groundTileSize, builtIn.groundTileSize);
    EXPECT_EQ(tuning.turnSplash.settings.bursts[0].count, builtIn.turnSplash.settings.bursts[0].count);
}

// One row of bad input. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. The reader returns float whatever the field's type, with enums and counts
// cast, so that one comparison serves all rows; it must be a lambda without captures to convert to
// a function pointer.
struct BadTuning {
    const char* name;
    const char* text;
    const char* complaint;
    // The value the bad input would have changed.
    float (*read)(const ActorsTuning&);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadTuning's namespace;
// without it a failing row would be printed as raw bytes.
void PrintTo(const BadTuning& b, std::ostream* os) {
    *os << b.name;
}

class BadTuningTest : public ::testing::TestWithParam<BadTuning> {};

// The complaint is matched as a substring, which for a bad field begins with its full dotted path,
// so an error about another field does not satisfy the row. The parse result is ignored on
// purpose: the log and the kept value are what is checked.
TEST_P(BadTuningTest, IsLoggedAndKeepsTheBuiltInValue) {
    platform::SetLogQuiet(true);
    platform::LogCapture log;
    ActorsTuning tuning;
    scene::ParseActorsTuning(GetParam().text, tuning);
    platform::SetLogQuiet(false);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, GetParam().complaint));
    EXPECT_EQ(GetParam().read(tuning), GetParam().read(ActorsTuning()));
}

// Each reader must look at something the bad text would have changed, or the row proves nothing.
// ReversedRange reads the minimum lifetime, which [2, 1] would set to 2; ShortDigitWidths reads
// width 1, which would also become 2; TooManyBursts reads the count, which five entries would
// raise to 5. The last lambda turns the row's name into the test's suffix, such as "/NotJson".
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadTuningTest,
    ::testing::Values(
        BadTuning{"NotJson", "{ground", "not a JSON object",
                  [](const ActorsTuning& t) { return t.groundTileSize; }},
        BadTuning{"NegativeTile", R"({"ground": {"tileSize": -3}})", "'ground.tileSize' must be",
                  [](const ActorsTuning& t) { return t.groundTileSize; }},
        BadTuning{"SectionNotObject", R"({"effects": [1, 2]})", "'effects' must be an object",
                  [](const ActorsTuning& t) { return t.confetti.settings.startSpeed.max; }},
        BadTuning{
            "NegativeBurst", R"({"effects": {"confetti": {"bursts": [[0, -1]]}}})",
            "'effects.confetti.bursts' must be",
            [](const ActorsTuning& t) { return static_cast<float>(t.confetti.settings.bursts[0].count); }},
        BadTuning{"TooManyBursts",
                  R"({"effects": {"coinSplash": {"bursts": [[0,1],[0,1],[0,1],[0,1],[0,1]]}}})",
                  "'effects.coinSplash.bursts' must be",
                  [](const ActorsTuning& t) { return static_cast<float>(t.coinSplash.settings.burstCount); }},
        BadTuning{"ReversedRange", R"({"effects": {"turnSplash": {"lifetime": [2, 1]}}})",
                  "'effects.turnSplash.lifetime' must be",
                  [](const ActorsTuning& t) { return t.turnSplash.settings.startLifetime.min; }},
        BadTuning{"UnknownShape", R"({"effects": {"killSplash": {"shape": "cube"}}})",
                  "'effects.killSplash.shape' must be",
                  [](const ActorsTuning& t) { return static_cast<float>(t.killSplash.settings.shape); }},
        BadTuning{"UnknownMesh", R"({"effects": {"killSplash": {"mesh": "Teapot"}}})",
                  "'effects.killSplash.mesh' must be",
                  [](const ActorsTuning& t) { return static_cast<float>(t.killSplash.mesh); }},
        BadTuning{"HugeCapacity", R"({"effects": {"playerTrail": {"capacity": 100000}}})",
                  "'effects.playerTrail.capacity' must be",
                  [](const ActorsTuning& t) { return static_cast<float>(t.playerTrail.capacity); }},
        BadTuning{"BadColour", R"({"trajectory": {"color": "#GG0000"}})", "'trajectory.color' must be",
                  [](const ActorsTuning& t) { return t.trajectoryColor.r; }},
        BadTuning{"ShortDigitWidths", R"({"flag": {"digitWidths": [1, 2]}})", "'flag.digitWidths' must be",
                  [](const ActorsTuning& t) { return t.digitWidths[1]; }},
        BadTuning{"EmptyCurve", R"({"flag": {"scale": []}})", "'flag.scale' must be",
                  [](const ActorsTuning& t) { return t.flagScale.Evaluate(0.6f); }}),
    [](const ::testing::TestParamInfo<BadTuning>& info) { return std::string(info.param.name); });

class ActorsSetupTest : public ActorTest {
protected:
    // A shape template under an inactive holder, as the hub makes them.
    platform::Node* ShapeTemplates() {
        platform::Scene& s = engine.scene();
        platform::Node* shapes = s.CreateNode("ShapeTemplates");
        shapes->SetActive(false);
        platform::Node* shape = s.CreateNode("Player_Cube", shapes);
        shape->AddComponent<platform::Rigidbody>()->SetKinematic(true);
        // Player::Init takes half the collider as its mesh size, so a copy of this shape measures
        // (0.5, 0.4, 0.5).
        shape->AddComponent<platform::BoxCollider>(glm::vec3(1.0f, 0.8f, 1.0f));
        shape->AddComponent<Player>();
        return shapes;
    }

    // The built effects point at materials owned here. As a fixture member it outlives the
    // ActorsSetup local to each test, but it is destroyed before the engine, which belongs to the
    // base class.
    scene::GameMaterials materials;
};

TEST_F(ActorsSetupTest, BuildsTheGroundOnTheGroundLayerAtTheTunedHeight) {
    scene::ActorsSetup actors = scene::BuildActors(engine, materials, AssetsDir());
    ProceduralGround& ground = *actors.ground;
    ground.Init();
    ASSERT_TRUE(ground.initialised());
    EXPECT_FLOAT_EQ(ground.tileSize, actors.tuning.groundTileSize);
    platform::Node* tile = ground.GetCenterTile();
    EXPECT_EQ(tile->layer(), platform::Layers::NameToLayer("Ground"));
    EXPECT_NE(tile->GetComponent<platform::BoxCollider>(), nullptr);
    // The tuning gives the height of the surface, while a node's position is its centre, hence the
    // added half height: a tile 2 high centred at -3 has its top at -3 + 0.5 * 2 = -2.
    EXPECT_FLOAT_EQ(tile->position().y + 0.5f * tile->localScale().y, actors.tuning.groundTop);
}

TEST_F(ActorsSetupTest, MakesTheFourEffectsReadyButIdle) {
    scene::ActorsSetup actors = scene::BuildActors(engine, materials, AssetsDir());
    // The rows refer into actors.tuning and to raw pointers, so they are valid only while actors
    // lives. Three materials come from the shared set; the confetti's own one belongs to the
    // set-up.
    const struct {
        platform::ParticleSystem* system;
        const scene::EffectTuning& tuning;
        platform::Material* material;
    } effects[] = {{actors.turnSplash, actors.tuning.turnSplash, materials.paintMat.get()},
                   {actors.killSplash, actors.tuning.killSplash, materials.playerMat.get()},
                   {actors.coinSplash, actors.tuning.coinSplash, materials.coinMat.get()},
                   {actors.confetti, actors.tuning.confetti, actors.confettiMat.get()}};
    for (const auto& e : effects) {
        ASSERT_NE(e.system, nullptr);
        EXPECT_EQ(e.system->capacity(), e.tuning.capacity);
        EXPECT_EQ(e.system->material, e.material);
        EXPECT_FALSE(e.system->isPlaying());
        // Idle means not playing, yet active in the scene, so that Play works without anyone
        // activating the node first.
        EXPECT_TRUE(e.system->node().activeInHierarchy());
    }
    ParticleEffect(actors.confetti).Play(glm::vec3(1.0f, 0.0f, 2.0f));
    Frames(1);
    // One frame of 1/60 s is enough for the first burst. The exact count holds only while the
    // tuned confetti releases nothing else in that frame.
    EXPECT_EQ(actors.confetti->particleCount(), actors.tuning.confetti.settings.bursts[0].count);
}

TEST_F(ActorsSetupTest, GivesEveryPlayerTemplateATrailThatPlaysOnItsCopies) {
    platform::Node* shapes = ShapeTemplates();
    scene::ActorsLinks links;
    links.shapeTemplates = shapes;
    scene::ActorsSetup actors = scene::BuildActors(engine, materials, AssetsDir(), links);
    // There is one template under the holder, so one trail is expected; the assertion also guards
    // the index on the next line.
    ASSERT_EQ(actors.playerTrails.size(), 1u);
    EXPECT_EQ(actors.playerTrails[0]->material, materials.paintMat.get());

    platform::Node* copy = engine.scene().Instantiate(*shapes->firstChild());
    auto* player = copy->GetComponent<Player>();
    player->Init(nullptr);
    ASSERT_NE(player->particleTrail, nullptr);
    // A copy still pointing at the template's trail would pass the null check above; lying beneath
    // the copy shows that it has its own.
    EXPECT_TRUE(player->particleTrail->node().IsChildOf(copy));
    // Nothing here calls Play: the trail starts by itself, which is why the shipped tuning must
    // keep playOnAwake set.
    EXPECT_TRUE(player->particleTrail->isPlaying());
    EXPECT_LT(player->particleTrail->node().localPosition().y, 0.0f);
}

TEST_F(ActorsSetupTest, TheFlagRecordsItsPartsAndParksWithItsNumberReady) {
    scene::ActorsSetup actors = scene::BuildActors(engine, materials, AssetsDir());
    HighscoreFlag& flag = *actors.flag;
    flag.Init();
    EXPECT_EQ(flag.flagRoot, &actors.flagText->node());
    EXPECT_EQ(flag.bodies().size(), 3u);
    flag.Hide();
    EXPECT_EQ(flag.node().position(), glm::vec3(0.0f, HighscoreFlag::PARK_Y, 0.0f));
    ASSERT_EQ(flag.number, actors.number);
    EXPECT_EQ(static_cast<int>(actors.number->holders().size()), actors.tuning.numberCapacity);
    // The array index is the digit itself, for the meshes and the tuned widths alike, so entry 7
    // must hold "digit_7" and entry 1 the width of a 1.
    EXPECT_EQ(actors.number->meshes[7].mesh, "digit_7");
    EXPECT_FLOAT_EQ(actors.number->meshes[1].width, actors.tuning.digitWidths[1]);
    flag.SetText(57, 0.0f);
    EXPECT_EQ(actors.flagText->text(), "57");
}

TEST_F(ActorsSetupTest, UsesTheHubsGroundAndRecorderAndWiresTheController) {
    platform::Scene& s = engine.scene();
    auto* ground = s.CreateNode("Ground")->AddComponent<ProceduralGround>();
    auto* recorder = s.CreateNode("Trajectory")->AddComponent<TrajectoryRecorder>();
    auto* controller = s.CreateNode("Controller")->AddComponent<Controller>();
    scene::ActorsLinks links;
    links.controller = controller;
    links.ground = ground;
    links.trajectory = recorder;
    // Objects passed in the links are adopted, not duplicated, so the checks below compare
    // pointers. The supplied ground and recorder still have to be completed with a tile template
    // and a line.
    scene::ActorsSetup actors = scene::BuildActors(engine, materials, AssetsDir(), links);

    EXPECT_EQ(actors.ground, ground);
    EXPECT_NE(ground->tileTemplate, nullptr);
    EXPECT_EQ(actors.trajectory, recorder);
    ASSERT_EQ(recorder->node().GetComponent<platform::LineRenderer>(), actors.trajectoryLine);
    // The line needs room for as many points as the recorder may hold, so the two limits must stay
    // equal.
    EXPECT_EQ(actors.trajectoryLine->capacity(), TrajectoryRecorder::MAX_POINTS);
    EXPECT_EQ(actors.trajectoryLine->material, actors.lineMat.get());
    EXPECT_FLOAT_EQ(recorder->minDistance, actors.tuning.trajectoryMinDistance);

    EXPECT_EQ(controller->settings.ground, ground);
    EXPECT_EQ(FlagOf(controller->settings.flag), actors.flag);
    // Comparing the underlying systems shows that each field got its own effect and that no two
    // were swapped.
    EXPECT_EQ(SystemOf(controller->settings.turnSplash), actors.turnSplash);
    EXPECT_EQ(SystemOf(controller->settings.killSplash), actors.killSplash);
    EXPECT_EQ(SystemOf(controller->settings.coinSplash), actors.coinSplash);
    EXPECT_EQ(SystemOf(controller->settings.confetti), actors.confetti);
}

} // namespace
} // namespace actors_test
