// The physics world of one engine: collider and body registry, fixed-step integration, contact and
// trigger reports, and the overlap and ray queries. All storage is reserved at construction.
//
// Making a world hooks it into its engine (engine.SetPhysics) and makes it current: PhysicsWorld::Current()
// is the world the game talks to, like Engine::Current(). Colliders and bodies find the world made for
// their node's scene; those enabled before it exists join it when it is made. Destroy the world before
// its engine. Main thread only.
//
// Reports: a trigger entry when a trigger first overlaps another collider and one of the two has a body
// (kinematic counts); a contact when a dynamic body first touches a solid collider of another body or
// none. Each goes to the enabled behaviours of both colliders' nodes (and of their bodies' nodes, when
// higher up), after the whole step is settled. A collider switched off by a handler hears and causes no
// further reports of that step. A pair reports again only after it has come apart.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Engine.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Rigidbody;
class Scene;

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int colliderCapacity = 2048;
    int bodyCapacity = 256;
    // Touching pairs (triggers and contacts) tracked between steps.
    int pairCapacity = 1024;
    // Reports gathered in one step before they are delivered.
    int eventCapacity = 256;
    // Shapes closer than this are in contact (keeps a resting body from re-entering every step).
    float contactOffset = 0.01f;
    // Share of the impact speed taken off the sliding speed at each contact step.
    float friction = 0.6f;
};

class PhysicsWorld final : public FixedStepper {
public:
    explicit PhysicsWorld(Engine& engine, const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world the game talks to: the last one made or made current. Without any, logs an error once
    // and hands out an empty world whose queries find nothing.
    static PhysicsWorld& Current();
    static bool HasCurrent();
    void MakeCurrent();
    // The world made for a scene; null when there is none.
    static PhysicsWorld* ForScene(const Scene& scene);

    // One fixed step: integrate dynamic bodies, push them out of what they hit (no bounce, some friction),
    // then deliver the step's reports. A body moving through more than its own size in one step may pass
    // through thin colliders.
    void Step(float dt) override;

    // Every enabled collider on an active node of the mask that the sphere touches, at most capacity of
    // them, in no promised order. Returns the count.
    int OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, Collider** buffer, int capacity,
                      bool includeTriggers = true) const;
    // The same for an oriented box given by its centre, half size and rotation.
    int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                   LayerMask mask, Collider** buffer, int capacity, bool includeTriggers = true) const;
    // The nearest collider of the mask along the ray within maxDistance; hit may be null.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                 RaycastHit* hit = nullptr, bool includeTriggers = true) const;

    // Colliders on these two layers neither touch nor trigger each other.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    const glm::vec3& gravity() const { return m_settings.gravity; }
    void SetGravity(const glm::vec3& g) { m_settings.gravity = g; }
    const PhysicsSettings& settings() const { return m_settings; }
    Engine* engine() const { return m_engine; }
    int colliderCount() const { return static_cast<int>(m_colliders.size()); }
    int bodyCount() const { return static_cast<int>(m_bodies.size()); }

    // Called by colliders and bodies as they become active and inactive.
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void Register(Rigidbody& body);
    static void Unregister(Rigidbody& body);

private:
    enum class PairKind : std::uint8_t { Trigger, Contact };
    struct Pair {
        const Collider* a;
        const Collider* b;
        PairKind kind;
    };
    struct Event {
        PairKind kind;
        Collider* a; // Trigger: the trigger. Contact: the collider of the moving body.
        Collider* b;
        glm::vec3 point;
        glm::vec3 normal;   // pushes a away from b
        glm::vec3 velocity; // a's velocity minus b's before the contact was resolved
    };

    // A world with no engine, for Current() when none was made.
    struct DetachedTag {};
    explicit PhysicsWorld(DetachedTag);

    void Reserve();
    void Adopt();
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void ForgetPairs(const Collider& c);

    // Step stages.
    void IntegrateBodies(float dt);
    void PrepareShapes();
    void DetectPairs();
    void TestPair(int i, int j);
    void ResolveContact(int i, int j, const glm::vec3& normal, float depth);
    void RefreshShapesOf(const Rigidbody* body);
    void KeepBounds(std::size_t slot);
    bool PairWasTouching(const Pair& p) const;
    void RecordPair(const Pair& p, const Event& e);
    void DeliverEvents();
    Rigidbody* FindBody(const Collider& c) const;
    bool CollidesWithLayers(int layerA, int layerB) const;

    int Query(const CollisionShape& probe, LayerMask mask, Collider** buffer, int capacity,
              bool includeTriggers, const char* what) const;

    Engine* m_engine = nullptr;
    const Scene* m_scene = nullptr;
    PhysicsSettings m_settings;
    std::uint32_t m_layerCollisions[Layers::COUNT];

    std::vector<Collider*> m_colliders;
    std::vector<Rigidbody*> m_bodies;
    // Per step, by collider slot: bounds grown by the contact offset, and body. Sized to the collider
    // capacity.
    std::vector<Bounds> m_bounds;
    std::vector<Rigidbody*> m_bodyOf;
    std::vector<int> m_moving; // slots of colliders that belong to a body
    // Sorted touching pairs of the last step and the one being built.
    std::vector<Pair> m_pairs;
    std::vector<Pair> m_nextPairs;
    std::vector<Event> m_events;
    std::vector<glm::vec3> m_moved; // each body's displacement this step, by body slot
    bool m_pairsOverflowLogged = false;
    bool m_eventsOverflowLogged = false;
    bool m_stepping = false;
};

} // namespace platform
