// The physics world's life: the world table and current world, settings, and the registry of colliders
// and bodies (those enabled before their scene's world exists wait in a list of their own).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

// Keeps track of which colliders and bodies take part in which physics world. Register looks up
// the world of the node's scene and adds the object there, or parks it in a waiting list; making a
// world adopts the waiting objects of its scene, and destroying one sends its objects back to
// wait. Each object's link mirrors its place: a world and a slot, a null world and a place in the
// waiting list, or index -1 when it is in neither. Removal swaps in the last entry, so slots
// change and links must be updated with the lists.
constexpr int MAX_WORLDS = 8;
constexpr std::size_t WAITING_COLLIDERS = 4096;
constexpr std::size_t WAITING_BODIES = 512;

PhysicsWorld* g_worlds[MAX_WORLDS] = {};
PhysicsWorld* g_current = nullptr;

// Reserved on first use (at start-up), never grown.
template <class T> std::vector<T*>& Waiting(std::size_t capacity) {
    // One static list per T, so the capacity counts only on the first call for that type.
    static std::vector<T*> list = [capacity] {
        std::vector<T*> v;
        v.reserve(capacity);
        return v;
    }();
    return list;
}
std::vector<Collider*>& WaitingColliders() {
    return Waiting<Collider>(WAITING_COLLIDERS);
}
std::vector<Rigidbody*>& WaitingBodies() {
    return Waiting<Rigidbody>(WAITING_BODIES);
}

// Index -1 is what tells an object in no list from a waiting one, since both have a null world.
void Unlink(PhysicsLink& link) {
    link.world = nullptr;
    link.index = -1;
}

template <class T> bool AddWaiting(std::vector<T*>& list, T& item, PhysicsLink& link, const char* what) {
    // Checked by hand because push_back would grow the list. A refused item keeps its cleared
    // link, so a later Register can try again.
    if (list.size() >= list.capacity()) {
        static bool logged = false;
        if (!logged)
            LogError("physics: more than %zu %s wait for a world; the rest are ignored", list.capacity(),
                     what);
        logged = true;
        return false;
    }
    list.push_back(&item);
    link.world = nullptr;
    link.index = static_cast<int>(list.size()) - 1;
    return true;
}

int CheckedCapacity(int value, int fallback, const char* what) {
    if (value > 0) return value;
    LogError("PhysicsWorld: %s capacity %d is not positive, using %d", what, value, fallback);
    return fallback;
}

} // namespace

// The order matters: storage and limits must be settled by Reserve before Adopt adds anything,
// because AddCollider and AddBody check against those capacities.
PhysicsWorld::PhysicsWorld(Engine& engine, const PhysicsSettings& settings)
    : m_engine(&engine), m_scene(&engine.scene()), m_settings(settings) {
    // Asked before this world enters the table, or it could find itself. ForScene returns the
    // first match.
    if (ForScene(engine.scene()))
        LogError("PhysicsWorld: the scene has a world already; it keeps its colliders");
    bool listed = false;
    for (auto& slot : g_worlds) {
        if (!slot) {
            slot = this;
            listed = true;
            break;
        }
    }
    if (!listed) LogError("PhysicsWorld: more than %d worlds; this one gets no colliders", MAX_WORLDS);
    Reserve();
    engine.SetPhysics(this);
    g_current = this;
    Adopt();
}

// Has neither engine nor scene and stays out of the table, so Register can't find it and its lists
// stay empty. Reserve still runs, to give it valid settings and layer masks.
PhysicsWorld::PhysicsWorld(DetachedTag) {
    Reserve();
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies outlive the world in their scene: hand them back to the waiting lists.
    while (!m_colliders.empty()) {
        // Taken from the back, so the slots of those still listed stay right.
        Collider* c = m_colliders.back();
        m_colliders.pop_back();
        // Cleared first because AddWaiting leaves the link alone when the list is full; the
        // collider would otherwise still point at this dying world.
        Unlink(c->m_link);
        AddWaiting(WaitingColliders(), *c, c->m_link, "colliders");
    }
    while (!m_bodies.empty()) {
        Rigidbody* b = m_bodies.back();
        m_bodies.pop_back();
        Unlink(b->m_link);
        AddWaiting(WaitingBodies(), *b, b->m_link, "bodies");
    }
    for (auto& slot : g_worlds)
        if (slot == this) slot = nullptr;
    // Falls back to the last filled place in the table, which need not be the world made most
    // recently.
    if (g_current == this) {
        g_current = nullptr;
        for (auto* w : g_worlds)
            if (w) g_current = w;
    }
    if (m_engine) m_engine->SetPhysics(nullptr);
}

void PhysicsWorld::Reserve() {
    const PhysicsSettings defaults;
    m_settings.colliderCapacity =
        CheckedCapacity(m_settings.colliderCapacity, defaults.colliderCapacity, "collider");
    m_settings.bodyCapacity = CheckedCapacity(m_settings.bodyCapacity, defaults.bodyCapacity, "body");
    m_settings.pairCapacity = CheckedCapacity(m_settings.pairCapacity, defaults.pairCapacity, "pair");
    m_settings.eventCapacity = CheckedCapacity(m_settings.eventCapacity, defaults.eventCapacity, "event");
    // Written as a negated comparison so that NaN also falls back to the default; zero is
    // accepted.
    if (!(m_settings.contactOffset >= 0.0f)) m_settings.contactOffset = defaults.contactOffset;
    if (!(m_settings.friction >= 0.0f)) m_settings.friction = defaults.friction;
    const auto colliders = static_cast<std::size_t>(m_settings.colliderCapacity);
    const auto bodies = static_cast<std::size_t>(m_settings.bodyCapacity);
    m_colliders.reserve(colliders);
    m_bodies.reserve(bodies);
    // Sized to full capacity at once: the step indexes these by collider slot and never resizes
    // them.
    m_bounds.resize(colliders);
    m_bodyOf.resize(colliders, nullptr);
    m_moving.reserve(colliders);
    m_moved.resize(bodies, glm::vec3(0.0f));
    // Both pair lists get the same capacity because DetectPairs swaps them after each step.
    // RecordPair reads the capacity as its limit.
    m_pairs.reserve(static_cast<std::size_t>(m_settings.pairCapacity));
    m_nextPairs.reserve(static_cast<std::size_t>(m_settings.pairCapacity));
    m_events.reserve(static_cast<std::size_t>(m_settings.eventCapacity));
    // One word per layer, one bit per other layer; all bits set means every layer meets every
    // other.
    for (auto& bits : m_layerCollisions)
        bits = 0xFFFFFFFFu;
}

void PhysicsWorld::Adopt() {
    auto& colliders = WaitingColliders();
    // Runs backwards because Unregister fills the gap with the last entry. With entries 0, 1, 2
    // and a match at 1, entry 2 moves to 1, and it has been looked at already.
    for (std::size_t i = colliders.size(); i-- > 0;) {
        Collider* c = colliders[i];
        if (&c->node().scene() != m_scene) continue;
        // Must leave the waiting list before joining: both places share the one link, and
        // AddCollider overwrites its index.
        Unregister(*c);
        AddCollider(*c);
    }
    auto& bodies = WaitingBodies();
    for (std::size_t i = bodies.size(); i-- > 0;) {
        Rigidbody* b = bodies[i];
        if (&b->node().scene() != m_scene) continue;
        Unregister(*b);
        AddBody(*b);
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    if (g_current) return *g_current;
    static bool logged = false;
    if (!logged) LogError("PhysicsWorld::Current: no physics world was made; queries find nothing");
    logged = true;
    // Built on the first call without a world and reused after that. It never becomes g_current,
    // so a world made later takes over at once.
    static PhysicsWorld detached{DetachedTag{}};
    return detached;
}

bool PhysicsWorld::HasCurrent() {
    return g_current != nullptr;
}

void PhysicsWorld::MakeCurrent() {
    // The engineless world is turned away, or HasCurrent would report a world that nobody made.
    if (m_engine) g_current = this;
}

PhysicsWorld* PhysicsWorld::ForScene(const Scene& scene) {
    for (auto* w : g_worlds)
        if (w && w->m_scene == &scene) return w;
    return nullptr;
}

void PhysicsWorld::Register(Collider& c) {
    // A second call for a registered collider does nothing, so it can't take two slots. Without a
    // node there is no scene to look up.
    if (c.m_link.registered() || !c.nodePtr()) return;
    if (PhysicsWorld* w = ForScene(c.node().scene()))
        w->AddCollider(c);
    else
        AddWaiting(WaitingColliders(), c, c.m_link, "colliders");
}

void PhysicsWorld::Unregister(Collider& c) {
    if (!c.m_link.registered()) return;
    // Registered with a null world means it is waiting, and the index then refers to the waiting
    // list.
    if (c.m_link.world) {
        c.m_link.world->RemoveCollider(c);
        return;
    }
    auto& list = WaitingColliders();
    Collider* last = list.back();
    list[static_cast<std::size_t>(c.m_link.index)] = last;
    last->m_link.index = c.m_link.index;
    list.pop_back();
    // Comes last: when c is itself the last entry, the lines above write its old index back into
    // its own link.
    Unlink(c.m_link);
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.m_link.registered() || !b.nodePtr()) return;
    if (PhysicsWorld* w = ForScene(b.node().scene()))
        w->AddBody(b);
    else
        AddWaiting(WaitingBodies(), b, b.m_link, "bodies");
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (!b.m_link.registered()) return;
    if (b.m_link.world) {
        b.m_link.world->RemoveBody(b);
        return;
    }
    auto& list = WaitingBodies();
    Rigidbody* last = list.back();
    list[static_cast<std::size_t>(b.m_link.index)] = last;
    last->m_link.index = b.m_link.index;
    list.pop_back();
    Unlink(b.m_link);
}

void PhysicsWorld::AddCollider(Collider& c) {
    // This limit also keeps each slot inside m_bounds and m_bodyOf, which are exactly this long.
    if (m_colliders.size() >= static_cast<std::size_t>(m_settings.colliderCapacity)) {
        LogError("PhysicsWorld: collider capacity %d reached; '%s' takes no part in physics",
                 m_settings.colliderCapacity, c.node().name().c_str());
        return;
    }
    m_colliders.push_back(&c);
    c.m_link.world = this;
    c.m_link.index = static_cast<int>(m_colliders.size()) - 1;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    // Pairs hold bare pointers, so they must go before the collider can be destroyed. It also lets
    // a collider that is switched off and on again report a touch as new.
    ForgetPairs(c);
    const int index = c.m_link.index;
    Collider* last = m_colliders.back();
    m_colliders[static_cast<std::size_t>(index)] = last;
    last->m_link.index = index;
    m_colliders.pop_back();
    // The null world is also what makes DeliverEvents skip this collider's remaining reports when
    // a handler removes it mid-delivery.
    Unlink(c.m_link);
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    // The slot also indexes m_moved, which is sized to this capacity.
    if (m_bodies.size() >= static_cast<std::size_t>(m_settings.bodyCapacity)) {
        LogError("PhysicsWorld: body capacity %d reached; '%s' takes no part in physics",
                 m_settings.bodyCapacity, b.node().name().c_str());
        return;
    }
    m_bodies.push_back(&b);
    b.m_link.world = this;
    b.m_link.index = static_cast<int>(m_bodies.size()) - 1;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    const int index = b.m_link.index;
    Rigidbody* last = m_bodies.back();
    m_bodies[static_cast<std::size_t>(index)] = last;
    last->m_link.index = index;
    m_bodies.pop_back();
    Unlink(b.m_link);
}

void PhysicsWorld::ForgetPairs(const Collider& c) {
    // remove_if keeps the order of what stays, and PairWasTouching needs that order for its binary
    // search.
    m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(),
                                 [&c](const Pair& p) { return p.a == &c || p.b == &c; }),
                  m_pairs.end());
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT) {
        LogError("PhysicsWorld::IgnoreLayerCollision: layers %d and %d out of range", layerA, layerB);
        return;
    }
    // Both rows are changed to keep the table symmetric. Ignoring layers 3 and 5 clears bit 5 in
    // row 3 and bit 3 in row 5. The two layers may be the same.
    const std::uint32_t bitA = 1u << static_cast<unsigned>(layerA);
    const std::uint32_t bitB = 1u << static_cast<unsigned>(layerB);
    if (ignore) {
        m_layerCollisions[layerA] &= ~bitB;
        m_layerCollisions[layerB] &= ~bitA;
    } else {
        m_layerCollisions[layerA] |= bitB;
        m_layerCollisions[layerB] |= bitA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !CollidesWithLayers(layerA, layerB);
}

bool PhysicsWorld::CollidesWithLayers(int layerA, int layerB) const {
    // Layers out of range count as colliding, so a node with an odd layer still takes part and the
    // table isn't read past its end.
    if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT) return true;
    // One row is enough because IgnoreLayerCollision writes both.
    return (m_layerCollisions[layerA] & (1u << static_cast<unsigned>(layerB))) != 0;
}

} // namespace platform
