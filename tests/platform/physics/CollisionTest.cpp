// Contacts: dropped bodies land, report once, rest on top without sinking; kinematic and trigger
// colliders never push; a handler can stop the body on contact.
#include "platform/math/MathUtil.h"
#include "platform/physics/Layers.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class CollisionTest : public PhysicsTest {
protected:
    Node* Ground(bool kinematic = false) {
        Node* g = Box("ground", {0, 0, 0}, {10, 1, 10}); // top at y = 0.5
        if (kinematic) Body(g, true);
        return g;
    }
};

struct LandingCase {
    const char* name;
    bool sphere;
    float dropHeight;
    float tilt; // degrees about z
    bool kinematicGround;
    float restY;
    float speed = 0.0f; // downward at the start
};

TEST_F(CollisionTest, DroppedBodyLandsOnceAndRestsOnTop) {
    const float corner = 0.5f * (std::cos(30.0f * DEG2RAD) + std::sin(30.0f * DEG2RAD));
    const LandingCase cases[] = {
        {"box", false, 5.0f, 0.0f, false, 1.0f},
        {"sphere", true, 5.0f, 0.0f, false, 1.0f},
        {"box from high up", false, 30.0f, 0.0f, false, 1.0f},
        {"box on its edge", false, 5.0f, 30.0f, false, 0.5f + corner},
        {"kinematic ground", false, 5.0f, 0.0f, true, 1.0f},
        // One step takes the centre past the middle of the ground: it must come back out of the top.
        {"box past the middle in one step", false, 1.05f, 0.0f, false, 1.0f, 60.0f},
        {"sphere past the middle in one step", true, 1.05f, 0.0f, false, 1.0f, 60.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* ground = Ground(c.kinematicGround);
        Recorder* groundHears = Listen(ground);
        Node* falling =
            c.sphere ? Sphere("falling", {0, c.dropHeight, 0}, 0.5f) : Box("falling", {0, c.dropHeight, 0});
        falling->SetEulerAngles({0, 0, c.tilt});
        Rigidbody* body = Body(falling);
        body->SetVelocity({0, -c.speed, 0});
        Recorder* hears = Listen(falling);

        Steps(150); // 3 s
        EXPECT_NEAR(falling->position().y, c.restY, 0.02f);
        EXPECT_NEAR(falling->position().x, 0.0f, 1e-3f);
        EXPECT_NEAR(body->velocity().y, 0.0f, 0.25f);
        ASSERT_EQ(hears->collisions.size(), 1u);
        const Collision& hit = hears->collisions[0];
        EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
        EXPECT_GT(hit.relativeVelocity.y, 5.0f); // the ground comes up at the falling body
        ASSERT_EQ(groundHears->collisions.size(), 1u);
        EXPECT_EQ(groundHears->collisions[0].collider, falling->GetComponent<Collider>());
        EXPECT_EQ(groundHears->collisions[0].rigidbody, body);
        EXPECT_NEAR(groundHears->collisions[0].normal.y, -1.0f, 1e-4f);

        ground->SetActive(false);
        falling->SetActive(false);
    }
}

TEST_F(CollisionTest, SlidingBodyLosesSpeedToFriction) {
    Ground();
    Node* box = Box("box", {0, 1.0f, 0});
    Rigidbody* body = Body(box);
    Steps(5);
    body->SetVelocity({5, 0, 0});
    Steps(25);
    EXPECT_LT(body->velocity().x, 5.0f);
    EXPECT_GT(box->position().x, 0.0f);
    EXPECT_NEAR(box->position().y, 1.0f, 0.02f);
}

TEST_F(CollisionTest, ABodyHittingAWallStopsGoingIntoIt) {
    Node* wall = Box("wall", {3, 0, 0}, {1, 10, 10});
    Listen(wall);
    Node* box = Box("box", {0, 0, 0});
    Rigidbody* body = Body(box);
    body->useGravity = false;
    body->SetVelocity({10, 0, 0});
    Steps(30);
    EXPECT_NEAR(box->position().x, 2.0f, 0.02f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
}

TEST_F(CollisionTest, KinematicAndTriggerCollidersDoNotPushOrTouch) {
    Node* ground = Ground();
    Recorder* groundHears = Listen(ground);

    // Moved by code into the ground: no contact for kinematic bodies.
    Node* carried = Box("carried", {3, 0.5f, 0});
    Body(carried, true);
    Recorder* carriedHears = Listen(carried);

    // A dynamic body falls through a trigger and only triggers it.
    Node* zone = Box("zone", {-3, 3, 0}, {2, 1, 2}, true);
    Recorder* zoneHears = Listen(zone);
    Node* falling = Box("falling", {-3, 5, 0});
    Body(falling);

    Steps(150);
    EXPECT_EQ(carried->position(), glm::vec3(3, 0.5f, 0));
    EXPECT_TRUE(carriedHears->collisions.empty());
    EXPECT_EQ(zoneHears->triggers.size(), 1u);
    EXPECT_TRUE(zoneHears->collisions.empty());
    EXPECT_NEAR(falling->position().y, 1.0f, 0.02f);
    EXPECT_EQ(groundHears->collisions.size(), 1u); // the falling box only
}

// Stops on touching the ground layer, as a falling player does.
class StopOnGround : public Cloneable<StopOnGround, Behaviour> {
public:
    int groundLayer = -1;
    glm::vec3 stoppedAt{0.0f};
    void OnCollisionEnter(const Collision& c) override {
        if (c.collider->node().layer() != groundLayer) return;
        stoppedAt = node().position();
        node().GetComponent<Rigidbody>()->SetKinematic(true);
    }
};

TEST_F(CollisionTest, AHandlerCanStopTheBodyOnContact) {
    const int groundLayer = Layers::Define("Ground");
    Box("ground", {0, 0, 0}, {40, 1, 40})->SetLayer(groundLayer);
    Box("ledge", {4, 3, 0}, {2, 0.2f, 2}); // touched first, and ignored by the handler
    Node* player = Box("player", {4.5f, 5, 0});
    Rigidbody* body = Body(player);
    auto* stop = player->AddComponent<StopOnGround>();
    stop->groundLayer = groundLayer;

    Steps(50);
    EXPECT_NEAR(player->position().y, 3.6f, 0.02f);
    body->SetVelocity({10, 0, 0}); // off the ledge
    Steps(100);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(player->position(), stop->stoppedAt);
    EXPECT_NEAR(stop->stoppedAt.y, 1.0f, 0.02f);
}

TEST_F(CollisionTest, StackOfTwoBodiesSettles) {
    Ground();
    Node* lower = Box("lower", {0, 1.2f, 0});
    Node* upper = Box("upper", {0, 2.6f, 0});
    Body(lower);
    Body(upper);
    Steps(150);
    EXPECT_NEAR(lower->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(upper->position().y, 2.0f, 0.08f);
}

} // namespace
} // namespace physics_test
