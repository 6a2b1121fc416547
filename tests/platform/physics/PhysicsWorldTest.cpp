// The world in its engine: fixed steps from the frame (none at time scale 0), the current world, and
// colliders joining and leaving as nodes are made, copied, hidden and destroyed.
#include "platform/log/Log.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Pushes in every fixed update, before the step that integrates it.
class Pusher : public Cloneable<Pusher, Behaviour> {
public:
    void FixedUpdate() override { node().GetComponent<Rigidbody>()->AddForce({1, 0, 0}); }
};

TEST(PhysicsFrames, TimeScaleZeroMeansNoSteps) {
    Engine engine;
    PhysicsWorld world(engine);
    Node* n = engine.scene().CreateNode("body");
    n->SetPosition({0, 10, 0});
    Rigidbody* b = n->AddComponent<Rigidbody>();

    engine.clock().SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(n->position(), glm::vec3(0, 10, 0));
    EXPECT_EQ(b->velocity(), glm::vec3(0.0f));

    // One second of play is 50 steps.
    engine.clock().SetTimeScale(1.0f);
    for (int i = 0; i < 60; ++i)
        engine.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(b->velocity().y, -9.81f, 1e-3f);
}

TEST(PhysicsFrames, FixedUpdateForcesApplyInTheSameStep) {
    Engine engine;
    PhysicsWorld world(engine);
    Node* n = engine.scene().CreateNode("pushed");
    Rigidbody* b = n->AddComponent<Rigidbody>();
    b->useGravity = false;
    n->AddComponent<Pusher>();
    engine.RunFrame(0.02f);
    EXPECT_NEAR(b->velocity().x, 0.02f, 1e-6f);
    engine.RunFrame(0.04f);
    EXPECT_NEAR(b->velocity().x, 0.06f, 1e-6f);
}

TEST(PhysicsWorlds, TheLastMadeIsCurrentAndNoneLeavesAnEmptyStandIn) {
    {
        Engine engine;
        PhysicsWorld world(engine);
        EXPECT_TRUE(PhysicsWorld::HasCurrent());
        EXPECT_EQ(&PhysicsWorld::Current(), &world);
        EXPECT_EQ(PhysicsWorld::ForScene(engine.scene()), &world);
    }
    EXPECT_FALSE(PhysicsWorld::HasCurrent());
    LogCapture log;
    Collider* found[1];
    EXPECT_EQ(PhysicsWorld::Current().OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Everything(), found, 1), 0);
    PhysicsWorld::Current().Step(DT);
    EXPECT_LE(log.Count(LogLevel::Error), 1);
}

TEST(PhysicsWorlds, CollidersMadeBeforeTheWorldJoinItAndOutliveIt) {
    Engine engine;
    Node* zone = engine.scene().CreateNode("zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    Recorder* hears = zone->AddComponent<Recorder>();
    Node* mover = engine.scene().CreateNode("mover");
    mover->AddComponent<SphereCollider>();
    mover->AddComponent<Rigidbody>()->SetKinematic(true);
    {
        PhysicsWorld world(engine);
        EXPECT_EQ(world.colliderCount(), 2);
        EXPECT_EQ(world.bodyCount(), 1);
        world.Step(DT);
        EXPECT_EQ(hears->triggers.size(), 1u);
    }
    // The world is gone first; the scene's colliders wait for the next one.
    EXPECT_EQ(zone->GetComponent<Collider>()->world(), nullptr);
    PhysicsWorld again(engine);
    EXPECT_EQ(again.colliderCount(), 2);
    again.Step(DT);
    EXPECT_EQ(hears->triggers.size(), 2u); // a new world knows no earlier pairs
}

class RegistryTest : public PhysicsTest {};

TEST_F(RegistryTest, CopiesRegisterWhenActiveAndDestroyedNodesLeave) {
    Node* tpl = Box("coin", {0, 0, 0}, glm::vec3(1.0f), true);
    tpl->SetActive(false);
    EXPECT_EQ(world.colliderCount(), 0);

    Node* copy = scene.Instantiate(*tpl);
    EXPECT_EQ(world.colliderCount(), 0); // copies keep the template's inactive flag
    copy->SetActive(true);
    EXPECT_EQ(world.colliderCount(), 1);
    EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger);

    // A kinematic player inside the copy, then the copy destroyed: later steps forget it.
    Node* player = Box("player", {0, 0, 0});
    Body(player, true);
    Recorder* hears = Listen(player);
    Steps(1);
    EXPECT_EQ(hears->triggers.size(), 1u);
    scene.Destroy(copy);
    scene.FlushDestroyed();
    EXPECT_EQ(world.colliderCount(), 1);
    Steps(2);
    EXPECT_EQ(hears->triggers.size(), 1u);
}

TEST(PhysicsCapacity, CollidersPastTheCapacityAreLeftOutWithAnError) {
    Engine engine;
    PhysicsSettings settings;
    settings.colliderCapacity = 2;
    PhysicsWorld world(engine, settings);
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        engine.scene().CreateNode("box")->AddComponent<BoxCollider>();
    EXPECT_EQ(world.colliderCount(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "collider capacity"));
    world.Step(DT);
}

} // namespace
} // namespace physics_test
