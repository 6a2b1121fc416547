// Rigidbody integration: gravity, the force and torque modes, drag, kinematic and sleeping bodies.
#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Steps rigid bodies through the physics world and compares their motion with values worked out by
// hand. A test makes a body with FreeBody, or with Body where the node needs a collider or a
// parent, then sets it up, runs Steps and reads back velocity and node position. The expected
// numbers rest on a step DT of 0.02 s, so 50 steps make one second. Bodies from FreeBody get no
// collider, so contacts play no part in their results.
class RigidbodyTest : public PhysicsTest {
protected:
    Rigidbody* FreeBody(glm::vec3 position = glm::vec3(0.0f)) {
        Node* n = scene.CreateNode("body");
        n->SetPosition(position);
        return Body(n);
    }
};

TEST_F(RigidbodyTest, GravityOverFiftyStepsGivesGTimesT) {
    Rigidbody* b = FreeBody({0, 100, 0});
    Steps(50);
    // Velocity grows by g * DT per step: 50 * 9.81 * 0.02 = 9.81 downward.
    EXPECT_NEAR(b->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(b->velocity().x, 0.0f, 1e-6f);
    // Semi-implicit Euler: each step moves by the velocity after it, so y drops g dt^2 n(n+1)/2.
    EXPECT_NEAR(b->node().position().y, 100.0f - 9.81f * DT * DT * 1275.0f, 1e-3f);
    // The textbook g t^2 / 2 gives a drop of 4.905, the stepped sum 5.003. The gap of 0.098 comes
    // from the step size, so the tolerance has to be as wide as 0.11.
    EXPECT_NEAR(b->node().position().y, 100.0f - 0.5f * 9.81f, 0.11f);
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedOffPerBodyAndChangedPerWorld) {
    Rigidbody* floating = FreeBody();
    floating->useGravity = false;
    Rigidbody* falling = FreeBody();
    // Set after both bodies exist, so the new gravity has to reach bodies already in the world: 10
    // steps * 0.02 * 1 = 0.2.
    world.SetGravity({0, -1, 0});
    Steps(10);
    EXPECT_EQ(floating->velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(falling->velocity().y, -0.2f, 1e-5f);
}

struct ForceCase {
    const char* name;
    // Force and Acceleration wait for the next step and are scaled by DT; Impulse and
    // VelocityChange act inside AddForce. Force and Impulse divide by the mass, the other two
    // ignore it.
    ForceMode mode;
    float mass;
    float beforeStep; // x velocity right after AddForce(10, 0, 0)
    // Checked after the first step and again after the second, so it is also the final speed.
    float afterStep;
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityOnceEach) {
    // With a push of 10 on mass 2, Force gives 10 / 2 * 0.02 = 0.1, Acceleration 10 * 0.02 = 0.2,
    // Impulse 10 / 2 = 5 and VelocityChange 10.
    const ForceCase cases[] = {
        {"force: F/m*dt over the next step", ForceMode::Force, 2.0f, 0.0f, 10.0f / 2.0f * DT},
        {"acceleration ignores mass", ForceMode::Acceleration, 2.0f, 0.0f, 10.0f * DT},
        {"impulse at once", ForceMode::Impulse, 2.0f, 5.0f, 5.0f},
        {"velocity change at once", ForceMode::VelocityChange, 2.0f, 10.0f, 10.0f},
        {"force on the default mass", ForceMode::Force, 1.0f, 0.0f, 0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* b = FreeBody();
        b->useGravity = false;
        b->SetMass(c.mass);
        b->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(b->velocity().x, c.beforeStep, 1e-5f);
        Steps(1);
        EXPECT_NEAR(b->velocity().x, c.afterStep, 1e-5f);
        Steps(1); // a force lasts one step only
        EXPECT_NEAR(b->velocity().x, c.afterStep, 1e-5f);
        // The scene is shared by all cases, so a finished body is switched off before the next one
        // is made.
        b->node().SetActive(false);
    }
}

TEST_F(RigidbodyTest, DragSlowsByItsShareOfTheStep) {
    Rigidbody* b = FreeBody();
    b->useGravity = false;
    b->SetDrag(1.0f);
    b->SetVelocity({10, 0, 0});
    Steps(1);
    // The factor is linear: 10 * 0.98 = 9.8. Exponential decay would give 9.802, which the
    // tolerance of 1e-4 tells apart.
    EXPECT_NEAR(b->velocity().x, 10.0f * (1.0f - DT), 1e-4f);
}

struct TorqueCase {
    const char* name;
    int collider; // 0 none, 1 box, 2 sphere
    // Full edge lengths for a box; for a sphere x is the radius and the rest is unused.
    glm::vec3 size;
    // Torque / inertia * DT per axis. The box gives about (0.018, 0.024, 0.048), so mixed-up axes
    // would show; the sphere gives 0.2 and the bare body 0.05 on every axis.
    glm::vec3 expected; // angular velocity after one step of torque (1, 1, 1)
};

TEST_F(RigidbodyTest, TorqueUsesTheInertiaOfTheColliderShape) {
    const TorqueCase cases[] = {
        // Box (1, 2, 3), mass 1: I = (4 + 9, 1 + 9, 1 + 4) / 12.
        {"box", 1, {1, 2, 3}, glm::vec3(12.0f / 13.0f, 12.0f / 10.0f, 12.0f / 5.0f) * DT},
        // Sphere radius 0.5: I = 0.4 * 0.25.
        {"sphere", 2, {0.5f, 0, 0}, glm::vec3(1.0f / 0.1f) * DT},
        {"no collider: a unit sphere", 0, {}, glm::vec3(1.0f / 0.4f) * DT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = scene.CreateNode("spinner");
        if (c.collider == 1) n->AddComponent<BoxCollider>(c.size);
        if (c.collider == 2) n->AddComponent<SphereCollider>(c.size.x);
        Rigidbody* b = Body(n);
        b->useGravity = false;
        // Without this, angular drag could take its share of the spin and blur the inertia being
        // measured.
        b->SetAngularDrag(0.0f);
        b->AddTorque({1, 1, 1});
        Steps(1);
        EXPECT_NEAR(b->angularVelocity().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(b->angularVelocity().y, c.expected.y, 1e-4f);
        EXPECT_NEAR(b->angularVelocity().z, c.expected.z, 1e-4f);
        n->SetActive(false);
    }
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheNodeAndIsClipped) {
    Rigidbody* b = FreeBody();
    b->useGravity = false;
    b->SetAngularDrag(0.0f);
    b->SetAngularVelocity({0, PI, 0}); // half a turn per second
    Steps(50);
    const glm::vec3 f = b->node().forward();
    EXPECT_NEAR(f.z, -1.0f, 1e-3f);
    // Near half a turn x changes in proportion to the angle error while z changes with its square,
    // so x needs the wider tolerance and is the sharper check of the angle.
    EXPECT_NEAR(f.x, 0.0f, 5e-3f);

    b->SetAngularVelocity({0, 100, 0});
    Steps(1);
    // The limit is on the length of the vector, 7 radians per second, and is read after a step.
    EXPECT_NEAR(glm::length(b->angularVelocity()), 7.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayWhereCodePutsThem) {
    Rigidbody* b = FreeBody({0, 5, 0});
    b->SetKinematic(true);
    // VelocityChange would act at once on a dynamic body, so the zero velocity below shows that a
    // kinematic body ignores it, as it ignores gravity.
    b->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Steps(50);
    EXPECT_EQ(b->node().position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(b->velocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, BecomingKinematicStopsAMovingBodyWhereItIs) {
    Rigidbody* b = FreeBody({0, 5, 0});
    b->SetAngularVelocity({1, 2, 3});
    Steps(20);
    b->AddForce({100, 0, 0}); // a pending force is dropped too
    b->SetKinematic(true);
    // Taken after the switch, when the body has already fallen for 20 steps; the later comparison
    // is exact.
    const glm::vec3 stopped = b->node().position();
    EXPECT_EQ(b->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(b->angularVelocity(), glm::vec3(0.0f));
    Steps(20);
    EXPECT_EQ(b->node().position(), stopped);

    // Released again it falls from rest.
    b->SetKinematic(false);
    Steps(1);
    EXPECT_NEAR(b->velocity().y, -9.81f * DT, 1e-5f);
    // A force kept through the kinematic phase would show here as 100 * 0.02 = 2 along x.
    EXPECT_NEAR(b->velocity().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, SleepingBodyWaitsUntilWokenByAForce) {
    Rigidbody* b = FreeBody({0, 5, 0});
    b->Sleep();
    Steps(10);
    EXPECT_EQ(b->node().position(), glm::vec3(0, 5, 0));
    // Pushes along z, so the drop in y checked below can come from gravity alone, which acts again
    // once the body is awake.
    b->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_FALSE(b->IsSleeping());
    Steps(1);
    EXPECT_LT(b->node().position().y, 5.0f);
}

TEST_F(RigidbodyTest, MovesInWorldSpaceUnderATurnedScaledParent) {
    Node* parent = scene.CreateNode("parent");
    parent->SetPosition({3, 0, 0});
    parent->SetEulerAngles({0, 0, 90});
    parent->SetLocalScale(glm::vec3(2.0f));
    Node* child = scene.CreateNode("child", parent);
    child->SetLocalPosition({1, 0, 0});
    // World position, not local: the fall is measured in world axes whatever the parent does.
    const glm::vec3 start = child->position();
    Body(child);
    Steps(10);
    const glm::vec3 moved = child->position() - start;
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    // Ten steps drop 9.81 * 0.0004 * 55 = 0.216. Added to the local position instead, the same
    // move would be turned onto x and doubled to 0.43 by the parent.
    EXPECT_NEAR(moved.y, -9.81f * DT * DT * 55.0f, 1e-4f);
}

TEST_F(RigidbodyTest, InactiveOrDisabledBodiesAreNotIntegrated) {
    Rigidbody* hidden = FreeBody({0, 5, 0});
    Rigidbody* disabled = FreeBody({0, 5, 0});
    hidden->node().SetActive(false);
    disabled->SetEnabled(false);
    Steps(10);
    EXPECT_EQ(hidden->node().position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(disabled->node().position(), glm::vec3(0, 5, 0));
    // Both ways of switching off take the body out of the world's count, not just out of the
    // integration.
    EXPECT_EQ(world.bodyCount(), 0);
}

TEST_F(RigidbodyTest, BadNumbersAreRefusedWithAWarning) {
    Rigidbody* b = FreeBody();
    // Has to exist before the calls below, since it collects what they log.
    LogCapture log;
    b->SetMass(0.0f);
    b->SetMass(NAN);
    b->SetDrag(-1.0f);
    b->AddForce({NAN, 0, 0});
    b->AddTorque({0, INFINITY, 0});
    EXPECT_EQ(b->mass(), 1.0f);
    EXPECT_EQ(b->drag(), 0.0f);
    // One warning per refused call, and mass and drag keep their defaults of 1 and 0.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    // A bad force or torque would be stored until the step, so its damage could show only after
    // one has run.
    Steps(1);
    EXPECT_TRUE(std::isfinite(b->node().position().x));
    EXPECT_EQ(b->angularVelocity(), glm::vec3(0.0f));
}

} // namespace
} // namespace physics_test
