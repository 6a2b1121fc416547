// Overlap and ray queries: exact touching, masks, buffer limits, inactive colliders, turned and scaled
// shapes.
#include <set>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Layers.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Asks the world for overlaps and ray hits around two fixed shapes: a unit box at the origin and a
// small trigger sphere at x = 3, each on its own layer. No test here steps the world, so queries
// have to work from the nodes as they stand. Most distances are chosen just inside and just
// outside contact, so moving or resizing either shape invalidates the numbers in the tests.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Runs again for each test without a reset, which works because Define returns the
        // existing number for a name it already knows.
        obstacleLayer = Layers::Define("Obstacle");
        coinLayer = Layers::Define("Coin");
        // With the default size of 1 its faces lie at 0.5 from the origin.
        obstacle = Box("obstacle", {0, 0, 0});
        obstacle->SetLayer(obstacleLayer);
        // Spans x from 2.75 to 3.25. As a trigger it drops out of queries that exclude triggers.
        coin = Sphere("coin", {3, 0, 0}, 0.25f, true);
        coin->SetLayer(coinLayer);
    }
    // Returns the nodes as a set, so tests need not depend on the order in which the world reports
    // hits. The buffer limits a query to 8 colliders.
    std::set<Node*> Overlap(glm::vec3 center, float radius, LayerMask mask, bool includeTriggers = true) {
        Collider* found[8] = {};
        const int n = world.OverlapSphere(center, radius, mask, found, 8, includeTriggers);
        std::set<Node*> nodes;
        for (int i = 0; i < n; ++i)
            nodes.insert(&found[i]->node());
        return nodes;
    }
    int obstacleLayer = -1;
    int coinLayer = -1;
    Node* obstacle = nullptr;
    Node* coin = nullptr;
};

struct SphereCase {
    const char* name;
    glm::vec3 center;
    float radius;
    bool obstacle;
    bool coin;
};

TEST_F(QueryTest, OverlapSphereFindsWhatItTouches) {
    const LayerMask both = LayerMask::GetMask({"Obstacle", "Coin"});
    // Exact contact counts as a hit: 0.8 - 0.3 = 0.5 is the box's face. The corner at (0.5, 0.5)
    // is 0.2 * sqrt(2) = 0.283 from (0.7, 0.7), so a radius of 0.28 misses and 0.29 reaches it.
    const SphereCase cases[] = {
        {"touching a face", {0.8f, 0, 0}, 0.3f, true, false},
        {"just outside a face", {0.81f, 0, 0}, 0.3f, false, false},
        {"inside the box", {0.1f, 0.1f, 0}, 0.01f, true, false},
        // Near a corner the sphere misses although it overlaps the box's bounds.
        {"short of a corner", {0.7f, 0.7f, 0}, 0.28f, false, false},
        {"reaching a corner", {0.7f, 0.7f, 0}, 0.29f, true, false},
        {"touching the coin", {3, 0.5f, 0}, 0.25f, false, true},
        {"around both", {1.5f, 0, 0}, 1.3f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = Overlap(c.center, c.radius, both);
        EXPECT_EQ(found.count(obstacle), c.obstacle ? 1u : 0u);
        EXPECT_EQ(found.count(coin), c.coin ? 1u : 0u);
    }
}

TEST_F(QueryTest, MaskAndTriggerFlagChooseWhatCounts) {
    // A radius of 2 covers x from -0.5 to 3.5, which takes in both shapes, so the mask and the
    // trigger flag alone decide the results below.
    const glm::vec3 around(1.5f, 0, 0);
    EXPECT_EQ(Overlap(around, 2.0f, LayerMask::GetMask({"Coin"})), std::set<Node*>{coin});
    EXPECT_EQ(Overlap(around, 2.0f, LayerMask::FromLayer(obstacleLayer)), std::set<Node*>{obstacle});
    EXPECT_TRUE(Overlap(around, 2.0f, LayerMask::GetMask({"Default"})).empty());
    EXPECT_EQ(Overlap(around, 2.0f, LayerMask::Everything(), false), std::set<Node*>{obstacle});
}

TEST_F(QueryTest, InactiveNodesAndDisabledCollidersAreNotFound) {
    const LayerMask all = LayerMask::Everything();
    obstacle->SetActive(false);
    coin->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_TRUE(Overlap({1.5f, 0, 0}, 3.0f, all).empty());
    // Both ways of hiding a collider must be reversible: once switched on again, the shapes are
    // found without a step in between.
    obstacle->SetActive(true);
    coin->GetComponent<Collider>()->SetEnabled(true);
    EXPECT_EQ(Overlap({1.5f, 0, 0}, 3.0f, all).size(), 2u);

    // An inactive parent hides the collider too.
    Node* parent = scene.CreateNode("parent");
    obstacle->SetParent(parent);
    parent->SetActive(false);
    EXPECT_EQ(Overlap({1.5f, 0, 0}, 3.0f, all), std::set<Node*>{coin});
}

TEST_F(QueryTest, ABufferSmallerThanTheHitsIsFilledAndNoFurther) {
    for (int i = 0; i < 5; ++i)
        Box("crowd", {0, 0.1f * static_cast<float>(i), 0})->SetLayer(obstacleLayer);
    // One slot longer than the capacity passed below. Six boxes are in reach, so a query that
    // ignored its limit would overwrite the last null.
    Collider* found[4] = {nullptr, nullptr, nullptr, nullptr};
    const int n = world.OverlapSphere({0, 0, 0}, 1.0f, LayerMask::FromLayer(obstacleLayer), found, 3);
    EXPECT_EQ(n, 3);
    // Three different pointers, so no collider was written twice to fill the buffer.
    EXPECT_EQ(std::set<Collider*>(found, found + 3).size(), 3u);
    EXPECT_EQ(found[3], nullptr);
}

TEST_F(QueryTest, TurnedAndScaledShapesAreHonoured) {
    const LayerMask mask = LayerMask::FromLayer(obstacleLayer);
    // A unit box stretched to 4 along its x, then turned so that x runs along world z.
    obstacle->SetLocalScale({4, 1, 1});
    obstacle->SetEulerAngles({0, 90, 0});
    // The stretched box now reaches 2 along z but just 0.5 along x, so the same distance of 1.9
    // hits on one axis and misses on the other.
    EXPECT_EQ(Overlap({0, 0, 1.9f}, 0.1f, mask).size(), 1u);
    EXPECT_TRUE(Overlap({1.9f, 0, 0}, 0.1f, mask).empty());
    EXPECT_NEAR(obstacle->GetComponent<Collider>()->bounds().extents.z, 2.0f, 1e-5f);

    // A box turned 45 degrees about z reaches 0.707 along x.
    obstacle->SetLocalScale({1, 1, 1});
    obstacle->SetEulerAngles({0, 0, 45});
    // The probe's near side is at 0.8 - 0.1 = 0.7, inside 0.707. In the next check it is at 0.72,
    // outside.
    EXPECT_EQ(Overlap({0.8f, 0, 0}, 0.1f, mask).size(), 1u);
    EXPECT_TRUE(Overlap({0.82f, 0, 0}, 0.1f, mask).empty());

    // A sphere's radius grows with the largest axis of its scale, through the parent too.
    Node* parent = scene.CreateNode("parent");
    parent->SetLocalScale({1, 2, 1});
    coin->SetParent(parent, false);
    coin->SetLocalPosition({0, 5, 0}); // world (0, 10, 0)
    coin->SetLocalScale({1.5f, 1, 1}); // lossy scale (1.5, 2, 1): radius 0.25 * 2
    const LayerMask coins = LayerMask::FromLayer(coinLayer);
    // With a radius of 0.5 the probe's near side at 0.49 is inside, and at 0.51 it is outside.
    EXPECT_EQ(Overlap({0.59f, 10, 0}, 0.1f, coins).size(), 1u);
    EXPECT_TRUE(Overlap({0.61f, 10, 0}, 0.1f, coins).empty());
}

TEST_F(QueryTest, QueriesSeeWhatCodeMovedSinceTheLastStep) {
    // No step follows the move, so the query itself must pick up the new position. The second
    // check would still find the box if stale bounds were used.
    obstacle->SetPosition({10, 0, 0});
    EXPECT_EQ(Overlap({10, 0, 0}, 0.1f, LayerMask::Everything()).size(), 1u);
    EXPECT_TRUE(Overlap({0, 0, 0}, 0.1f, LayerMask::Everything()).empty());
}

TEST_F(QueryTest, OverlapBoxUsesTheProbeRotation) {
    Collider* found[4];
    const LayerMask mask = LayerMask::FromLayer(obstacleLayer);
    const glm::vec3 half(0.5f);
    const glm::quat turned = Euler(0, 0, 45);
    // Turned by 45 degrees, the probe reaches 0.707 toward the box: 1.2 - 0.707 = 0.493 is past
    // the face at 0.5, while 1.22 - 0.707 = 0.513 falls short.
    EXPECT_EQ(world.OverlapBox({1.2f, 0, 0}, half, turned, mask, found, 4), 1);
    EXPECT_EQ(world.OverlapBox({1.22f, 0, 0}, half, turned, mask, found, 4), 0);
    EXPECT_EQ(world.OverlapBox({1.0f, 0, 0}, half, QUATERNION_IDENTITY, mask, found, 4), 1); // face to face
    EXPECT_EQ(found[0], obstacle->GetComponent<Collider>());
}

TEST_F(QueryTest, RaycastFindsTheNearestHitOfTheMask) {
    RaycastHit hit;
    // The direction has length 2, yet the distance comes back in world units: from -5 to the face
    // at -0.5 is 4.5. The coin lies on the same line, but farther away.
    ASSERT_TRUE(world.Raycast({-5, 0, 0}, {2, 0, 0}, 100.0f, LayerMask::Everything(), &hit));
    EXPECT_EQ(hit.collider, obstacle->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-5f);

    // The mask lets the ray pass through the box to the coin's near side: 8 - 0.25 = 7.75.
    ASSERT_TRUE(world.Raycast({-5, 0, 0}, {1, 0, 0}, 100.0f, LayerMask::FromLayer(coinLayer), &hit));
    EXPECT_EQ(hit.collider, coin->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 7.75f, 1e-4f);

    // The face is 4.5 away, beyond the maximum of 4. The hit argument can be left out when a yes
    // or no is enough.
    EXPECT_FALSE(world.Raycast({-5, 0, 0}, {1, 0, 0}, 4.0f, LayerMask::Everything()));
    // Straight up through the coin only: a trigger, skipped when asked.
    EXPECT_TRUE(world.Raycast({3, -5, 0}, {0, 1, 0}, 100.0f, LayerMask::Everything()));
    EXPECT_FALSE(world.Raycast({3, -5, 0}, {0, 1, 0}, 100.0f, LayerMask::Everything(), nullptr, false));
    // Passes at y = 2, above both shapes.
    EXPECT_FALSE(world.Raycast({-5, 2, 0}, {1, 0, 0}, 100.0f, LayerMask::Everything()));
}

TEST_F(QueryTest, BadArgumentsFindNothingAndSaySo) {
    LogCapture log;
    Collider* found[2];
    // Negative radius, null buffer, negative capacity and zero direction: the four calls together
    // must log four messages, and warnings and errors count alike.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, -1.0f, LayerMask::Everything(), found, 2), 0);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Everything(), nullptr, 2), 0);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Everything(), found, -3), 0);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 10.0f, LayerMask::Everything()));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 4);
    // A capacity of 0 is a valid request that finds nothing, so the message count must stay at 4.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Everything(), found, 0), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 4);
}

} // namespace
} // namespace physics_test
