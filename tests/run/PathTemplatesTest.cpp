// The path's scene set-up: the tuning file and its fallbacks, and proportions that make the run playable.
#include "tests/run/RunFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"

namespace run_test {
namespace {

// Covers the path's set-up from its tuning text to the built scene. The parsing tests feed JSON to
// ParsePathTuning and read both the resulting values and the captured log, so a refused value has
// to be reported as well as replaced. The proportion tests start a controller through the fixture,
// measure a segment's pieces in the segment's own frame, then probe the scene with small spheres
// at the player's resting and jumping heights. Each of those needs the scene started before
// anything is measured.
std::string ShippedTuning() {
    std::ifstream in(AssetsDir() + "/path.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PathTuningTest, TheShippedFileReadsCleanly) {
    // The capture has to exist before the parse, since the counts below read what was logged
    // during it.
    platform::LogCapture log;
    scene::PathTuning t;
    ASSERT_TRUE(scene::ParsePathTuning(ShippedTuning(), t));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
    EXPECT_EQ(t.ropePoolSize, 10);
    EXPECT_EQ(t.firstPathLenght, 24.0f);
    EXPECT_EQ(t.spillAmount, 75);
    EXPECT_EQ(t.speed, 10.0f);
}

// A missing or refused file falls back to the built-in values: they must be the shipped ones, or a broken
// file quietly changes the game (a slower jump dies on the first obstacle).
TEST(PathTuningTest, TheBuiltInValuesAreTheShippedOnes) {
    // A key absent from the file would keep its default here and match the built-in value for no
    // good reason. The test above closes that gap: a missing key logs a warning, and it demands
    // none.
    scene::PathTuning shipped;
    ASSERT_TRUE(scene::ParsePathTuning(ShippedTuning(), shipped));
    const scene::PathTuning builtIn;
    EXPECT_EQ(builtIn.ropePoolSize, shipped.ropePoolSize);
    EXPECT_EQ(builtIn.spillAmount, shipped.spillAmount);
    EXPECT_EQ(builtIn.isShowingIntro, shipped.isShowingIntro);
    EXPECT_EQ(builtIn.pathSwitch, shipped.pathSwitch);
    EXPECT_EQ(builtIn.autoTurn, shipped.autoTurn);
    struct Number {
        const char* name;
        float builtIn, shipped;
    };
    // Each value carries its name so that a mismatch in the single loop below says which field
    // drifted.
    const Number numbers[] = {
        {"firstPathLenght", builtIn.firstPathLenght, shipped.firstPathLenght},
        {"speed", builtIn.speed, shipped.speed},
        {"jumpSpeed", builtIn.jumpSpeed, shipped.jumpSpeed},
        {"tutorialFingerTapSpeed", builtIn.tutorialFingerTapSpeed, shipped.tutorialFingerTapSpeed},
        {"tutorialObstacleDelay", builtIn.tutorialObstacleDelay, shipped.tutorialObstacleDelay},
        {"orthographicSize", builtIn.orthographicSize, shipped.orthographicSize},
        {"cameraMinHalfWidth", builtIn.cameraMinHalfWidth, shipped.cameraMinHalfWidth},
        {"pathWidth", builtIn.pathWidth, shipped.pathWidth},
        {"pathThickness", builtIn.pathThickness, shipped.pathThickness},
        {"coinYPos", builtIn.coinYPos, shipped.coinYPos},
        {"coinRotateSpeed", builtIn.coinRotateSpeed, shipped.coinRotateSpeed},
        {"coinBobSpeed", builtIn.coinBobSpeed, shipped.coinBobSpeed},
    };
    for (const Number& n : numbers)
        EXPECT_FLOAT_EQ(n.builtIn, n.shipped) << n.name;
    EXPECT_EQ(builtIn.introCamOffset, shipped.introCamOffset);
    EXPECT_EQ(builtIn.cameraPosition, shipped.cameraPosition);
    EXPECT_EQ(builtIn.cameraEuler, shipped.cameraEuler);
    // Curves are compared by what they evaluate to at six times, not key by key, so two curves
    // with different keys but the same shape would still agree. The time is printed on failure.
    for (const float at : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_NEAR(builtIn.jumpCurve.Evaluate(at), shipped.jumpCurve.Evaluate(at), 1e-4f) << at;
        EXPECT_NEAR(builtIn.jumpScaleCurve.Evaluate(at), shipped.jumpScaleCurve.Evaluate(at), 1e-4f) << at;
        EXPECT_NEAR(builtIn.spillCurve.Evaluate(at), shipped.spillCurve.Evaluate(at), 1e-4f) << at;
        EXPECT_NEAR(builtIn.coinBob.Evaluate(at), shipped.coinBob.Evaluate(at), 1e-4f) << at;
    }
}

TEST(PathTuningTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    // Here parsed is the expected return value, while level and logged describe the one message
    // the case must leave in the log.
    struct Case {
        const char* what;
        const char* text;
        bool parsed;
        platform::LogLevel level;
        const char* logged;
    };
    // Two outcomes are told apart. Text that is no JSON object makes the whole parse return false,
    // while one bad or absent value still returns true: the refusal shows only in the log, as an
    // error for a bad value and a warning for a missing one.
    const Case cases[] = {
        {"not JSON", "{ropePoolSize: 3", false, platform::LogLevel::Error, "not a JSON object"},
        {"not an object", "[1, 2]", false, platform::LogLevel::Error, "not a JSON object"},
        {"too few segments", R"({"ropePoolSize": 3})", true, platform::LogLevel::Error, "'ropePoolSize'"},
        {"a word for a number", R"({"speed": "fast"})", true, platform::LogLevel::Error, "'speed'"},
        {"an empty range", R"({"teleportSpawnRate": [4, 4]})", true, platform::LogLevel::Error,
         "'teleportSpawnRate'"},
        {"a short vector", R"({"introCamOffset": [1, 2]})", true, platform::LogLevel::Error,
         "'introCamOffset'"},
        {"a broken curve", R"({"curves": {"jumpCurve": [[0, 1]]}})", true, platform::LogLevel::Error,
         "'jumpCurve'"},
        {"a missing value", R"({})", true, platform::LogLevel::Warning, "'firstPathLenght' is missing"},
    };
    const scene::PathTuning defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LogCapture log;
        // A fresh tuning for each case keeps a value accepted in one from hiding a failure in the
        // next.
        scene::PathTuning t;
        EXPECT_EQ(scene::ParsePathTuning(c.text, t), c.parsed);
        EXPECT_TRUE(log.Contains(c.level, c.logged));
        // The same fields are checked after every case, so a bad value must leave its own field
        // alone and its neighbours too. The unclosed text also names a pool size of 3, which must
        // not get through.
        EXPECT_EQ(t.ropePoolSize, defaults.ropePoolSize);
        EXPECT_EQ(t.speed, defaults.speed);
        EXPECT_EQ(t.teleportSpawnRate.min(), defaults.teleportSpawnRate.min());
        EXPECT_EQ(t.introCamOffset, defaults.introCamOffset);
        EXPECT_EQ(t.jumpCurve.keys().size(), defaults.jumpCurve.keys().size());
    }
}

TEST(PathTuningTest, AMissingFileGivesTheBuiltInTuning) {
    platform::LogCapture log;
    // The loader returns a usable tuning even when the file cannot be read, so the log is the only
    // sign of the failure.
    const scene::PathTuning t = scene::LoadPathTuning("/nonexistent/path.json");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "cannot be read"));
    EXPECT_EQ(t.ropePoolSize, 10);
    EXPECT_FLOAT_EQ(t.jumpCurve.Evaluate(0.5f), 2.2f);
}

class PathProportionsTest : public RunTest {
protected:
    // The x extent, in the segment's frame, of the visible pieces of the path's body whose top is at y = 0.
    static std::pair<float, float> TopExtent(const RopeBase& seg) {
        // Takes both ends of each piece's top face to world space and back into the segment's
        // frame, which accounts for the scale and offset of the nodes in between. A piece scaled
        // to 10 along x and centred at 5 gives 0 and 10.
        std::vector<platform::MeshRenderer*> pieces;
        seg.rope()->GetComponentsInChildren<platform::MeshRenderer>(pieces);
        // The limits start inverted so the first point replaces both. With no pieces they stay
        // that way and fail the caller's comparison.
        float lo = 1e9f, hi = -1e9f;
        for (const platform::MeshRenderer* r : pieces) {
            for (const float cx : {-0.5f, 0.5f}) {
                const glm::vec3 world = r->node().TransformPoint(glm::vec3(cx, 0.5f, 0.0f));
                const glm::vec3 local = seg.node().InverseTransformPoint(world);
                // The height is checked on the way, because an extent taken from a piece that is
                // not flush with y = 0 would not describe the walking surface.
                EXPECT_NEAR(local.y, 0.0f, 1e-4f) << r->node().name();
                lo = std::min(lo, local.x);
                hi = std::max(hi, local.x);
            }
        }
        return {lo, hi};
    }
};

TEST_F(PathProportionsTest, TheTopRunsFromTheInPointToTheCornerInBothForms) {
    Start(false, 3);
    for (const float length : {4.0f, 10.0f, 23.0f, 39.0f}) {
        for (const bool isLong : {true, false}) {
            SCOPED_TRACE(testing::Message() << length << (isLong ? " long" : " short"));
            RopeBase& seg = Seg(2);
            // The same segment is resized again and again, so each length must fully replace the
            // one before. At length 10 the top has to run from 0 to 10, with the out point half a
            // path width short of 10.
            seg.SetLength(length);
            seg.MakeMeshLong(isLong);
            const auto [lo, hi] = TopExtent(seg);
            EXPECT_NEAR(lo, 0.0f, 1e-3f);
            EXPECT_NEAR(hi, length, 1e-3f);
            // The corner square is as wide as the path.
            EXPECT_NEAR(length - seg.outPoint()->localPosition().x, 0.5f * seg.meshSize().z, 1e-4f);
        }
    }
    EXPECT_GE(Seg(0).meshSize().z, 1.0f);
    EXPECT_LE(Seg(0).meshSize().z, 1.5f);
}

TEST_F(PathProportionsTest, ThePlayerHitsObstaclesAtRestButClearsThemAtTheJumpsTop) {
    Start(false, 6);
    platform::PhysicsWorld world(*engine);
    engine->RunFrame(1.0f / 60.0f);
    const float rest = player->meshSize().y;
    // The curve's middle adds 2.2 to the resting height. With the probe's radius of 0.3, the
    // sphere at the peak still has its lowest point 1.9 above the resting centre.
    const float peak = rest + controller->settings.jumpCurve.Evaluate(0.5f);
    platform::Collider* hits[10];
    // Counts only hits on the asked layer, since the mask can let through others, coins among
    // them. The buffer holds ten colliders, and the query is given that same limit.
    const auto Hits = [&](glm::vec3 worldPoint, int layer) {
        const int n = world.OverlapSphere(worldPoint, 0.3f, controller->settings.obstacleMask, hits, 10);
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += hits[i]->node().layer() == layer ? 1 : 0;
        return count;
    };
    for (int i = 1; i <= 5; ++i) {
        for (const Obstacle* o : Seg(i).childObstacles()) {
            SCOPED_TRACE(o->node().name());
            const glm::vec3 at = o->node().position();
            EXPECT_GE(Hits(at + glm::vec3(0.0f, rest, 0.0f), controller->state.obstacleLayer), 1);
            EXPECT_EQ(Hits(at + glm::vec3(0.0f, peak, 0.0f), controller->state.obstacleLayer), 0);
            // A rising obstacle's zone is no obstacle itself.
            const glm::vec3 before =
                Seg(i).node().TransformPoint(o->node().localPosition() - glm::vec3(2, -rest, 0));
            // The point lies two units back along the segment's x; subtracting a negative rest
            // raises it to the player's height.
            EXPECT_EQ(Hits(before, controller->state.obstacleLayer), 0);
        }
    }
    // The side blade of entry 3, once slid in, cuts across the path at the player's height.
    RopeBase& bladed = Seg(3);
    platform::Node* blade = bladed.childCubes().front();
    glm::vec3 p = blade->localPosition();
    // The probe keeps the blade's x but sits on the centre line, z = 0, where the blade must be
    // absent at first and present after the move.
    const glm::vec3 onPath = bladed.node().TransformPoint(glm::vec3(p.x, rest, 0.0f));
    EXPECT_EQ(Hits(onPath, controller->state.obstacleLayer), 0) << "not before it slides in";
    // Only the distance from the centre line changes; the sign is kept so the blade stays on the
    // side it came from.
    p.z = p.z > 0.0f ? RopeBase::MOVED_PILLAR_Z : -RopeBase::MOVED_PILLAR_Z;
    // No frame runs between this move and the next query, so the query has to see the new position
    // at once.
    blade->SetLocalPosition(p);
    EXPECT_GE(Hits(onPath, controller->state.obstacleLayer), 1);
    EXPECT_EQ(Hits(bladed.node().TransformPoint(glm::vec3(p.x, peak, 0.0f)), controller->state.obstacleLayer),
              0);
}

TEST_F(PathProportionsTest, ALifeCoinIsInReachOfThePlayer) {
    Start(true);
    platform::PhysicsWorld world(*engine);
    RopeBase& seg = Seg(4);
    controller->PlaceCoin(seg);
    // Must hold before the first coin is indexed below.
    ASSERT_EQ(seg.childCoins.size(), 1u);
    engine->RunFrame(1.0f / 60.0f);
    const glm::vec3 at = seg.childCoins[0]->node().position();
    // The local name hides the fixture's player even inside its own initialiser, so the member has
    // to be reached through this.
    const glm::vec3 player = at + glm::vec3(0.0f, this->player->meshSize().y - 0.491f, 0.0f);
    platform::Collider* hits[10];
    // The coin is looked for with the same radius and mask as the obstacles, so one query must be
    // able to find both.
    const int n = world.OverlapSphere(player, 0.3f, controller->settings.obstacleMask, hits, 10);
    ASSERT_GE(n, 1);
    // The coin has to be the first hit, not merely one of them, and its Coin component must sit on
    // the very node that holds the collider.
    EXPECT_EQ(hits[0]->node().layer(), controller->state.coinLayer);
    EXPECT_EQ(hits[0]->node().GetComponent<Coin>(), seg.childCoins[0]);
}

} // namespace
} // namespace run_test
