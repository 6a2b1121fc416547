// Shared set-up of the physics tests: an engine with its world, node builders and a handler recorder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace platform;

// Provides the world, the node builders and the recorder with which the physics tests set up a
// scene and see what its handlers heard. A test builds nodes, adds bodies and recorders to them,
// then calls Steps, which advances the world directly in slices of this many seconds, without
// engine frames. At 0.02 s, 50 steps make one second.
constexpr float DT = 0.02f;

// Writes down every trigger entry and contact its node hears.
class Recorder : public Cloneable<Recorder, Behaviour> {
public:
    // The tag is copied at the moment of entry, so it can still be read after the other node is
    // gone. The pointer does not keep its collider alive.
    struct Entry {
        Collider* other;
        std::string tag;
    };
    std::vector<Entry> triggers;
    std::vector<Collision> collisions;
    std::function<void(Collider&)> onTrigger;

    void OnTriggerEnter(Collider& other) override {
        triggers.push_back({&other, other.node().tag()});
        // Runs after the entry is stored, so the callback finds it in triggers. Calling an empty
        // std::function would throw, hence the check.
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
};

class PhysicsTest : public ::testing::Test {
protected:
    Node* Box(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
        Node* n = scene.CreateNode(name);
        n->SetPosition(position);
        n->AddComponent<BoxCollider>(size)->isTrigger = trigger;
        return n;
    }
    Node* Sphere(const char* name, glm::vec3 position, float radius = 0.5f, bool trigger = false) {
        Node* n = scene.CreateNode(name);
        n->SetPosition(position);
        n->AddComponent<SphereCollider>(radius)->isTrigger = trigger;
        return n;
    }
    Rigidbody* Body(Node* n, bool kinematic = false) {
        auto* b = n->AddComponent<Rigidbody>();
        b->SetKinematic(kinematic);
        return b;
    }
    Recorder* Listen(Node* n) { return n->AddComponent<Recorder>(); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(DT);
    }

    // The order of these members matters: the world is built from the engine and scene refers into
    // it. Destruction runs in reverse, so the world goes before the engine.
    Engine engine;
    PhysicsWorld world{engine};
    Scene& scene = engine.scene();
};

} // namespace physics_test
