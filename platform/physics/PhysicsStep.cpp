// One fixed physics step: integrate dynamic bodies, find touching pairs, push bodies out of what they
// hit, then deliver the step's new trigger entries and contacts once everything is settled.
#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTest.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

bool PairLess(const Collider* a1, const Collider* b1, int k1, const Collider* a2, const Collider* b2,
              int k2) {
    const std::less<const Collider*> less;
    if (a1 != a2) return less(a1, a2);
    if (b1 != b2) return less(b1, b2);
    return k1 < k2;
}

bool IsDynamic(const Rigidbody* body) {
    return body && !body->isKinematic();
}

// Every enabled behaviour on the collider's node and, when the body sits higher up, on the body's node.
template <class F> void SendTo(Collider& receiver, F&& send) {
    Node* targets[2] = {&receiver.node(), nullptr};
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->node() != targets[0])
        targets[1] = &body->node();
    for (Node* node : targets) {
        if (!node) continue;
        // Index loop: a handler may add components to the node.
        for (std::size_t i = 0; i < node->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(node->components()[i].get());
            if (b && b->isActiveAndEnabled()) send(*b);
        }
    }
}

} // namespace

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    if (m_stepping) {
        LogWarning("PhysicsWorld::Step: called from a physics callback; ignored");
        return;
    }
    m_stepping = true;
    IntegrateBodies(dt);
    PrepareShapes();
    DetectPairs();
    DeliverEvents();
    m_stepping = false;
}

void PhysicsWorld::IntegrateBodies(float dt) {
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        Rigidbody* b = m_bodies[i];
        m_moved[i] = glm::vec3(0.0f);
        if (b->isKinematic() || b->IsSleeping()) continue;
        m_moved[i] = b->Integrate(dt, m_settings.gravity);
    }
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    // Bodies are few; comparing nodes avoids a component search up the hierarchy.
    for (const Node* n = &c.node(); n; n = n->parent())
        for (Rigidbody* b : m_bodies)
            if (&b->node() == n) return b;
    return nullptr;
}

void PhysicsWorld::PrepareShapes() {
    m_moving.clear();
    if (m_bodies.empty()) return;
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        m_bodyOf[i] = FindBody(*m_colliders[i]);
        if (m_bodyOf[i]) m_moving.push_back(static_cast<int>(i));
    }
    if (m_moving.empty()) return;
    for (std::size_t i = 0; i < m_colliders.size(); ++i)
        KeepBounds(i);
}

void PhysicsWorld::KeepBounds(std::size_t slot) {
    // One refresh of the collider's kept shape; the narrow phase reads it from there.
    const Collider& c = *m_colliders[slot];
    c.Refresh();
    m_bounds[slot] =
        Bounds{c.m_kept.bounds.center, c.m_kept.bounds.extents + glm::vec3(m_settings.contactOffset * 0.5f)};
}

void PhysicsWorld::DetectPairs() {
    m_nextPairs.clear();
    m_events.clear();
    const int count = static_cast<int>(m_colliders.size());
    // Only pairs with a body can touch or trigger; a pair of two bodies is tested once.
    for (std::size_t m = 0; m < m_moving.size(); ++m) {
        const int i = m_moving[m];
        for (int j = 0; j < count; ++j) {
            if (j == i || (m_bodyOf[j] && j < i)) continue;
            TestPair(i, j);
        }
    }
    std::sort(m_nextPairs.begin(), m_nextPairs.end(), [](const Pair& x, const Pair& y) {
        return PairLess(x.a, x.b, static_cast<int>(x.kind), y.a, y.b, static_cast<int>(y.kind));
    });
    m_pairs.swap(m_nextPairs);
}

void PhysicsWorld::TestPair(int i, int j) {
    const auto si = static_cast<std::size_t>(i);
    const auto sj = static_cast<std::size_t>(j);
    // Bounds first: they sit side by side in memory, the colliders and nodes do not.
    if (!m_bounds[si].Intersects(m_bounds[sj])) return;
    Collider* a = m_colliders[si];
    Collider* b = m_colliders[sj];
    Rigidbody* ba = m_bodyOf[si];
    Rigidbody* bb = m_bodyOf[sj];
    if (ba && ba == bb) return; // parts of one body
    if (&a->node() == &b->node()) return;
    if (!CollidesWithLayers(a->node().layer(), b->node().layer())) return;

    if (a->isTrigger || b->isTrigger) {
        if (!ContactTest::Overlap(a->m_kept.shape, b->m_kept.shape)) return;
        Collider* trigger = a->isTrigger ? a : b;
        Collider* other = trigger == a ? b : a;
        RecordPair(Pair{a, b, PairKind::Trigger}, Event{PairKind::Trigger, trigger, other, glm::vec3(0.0f),
                                                        glm::vec3(0.0f), glm::vec3(0.0f)});
        return;
    }

    // A contact needs a body that physics moves; make it the first of the two.
    if (!IsDynamic(ba)) {
        if (!IsDynamic(bb)) return;
        std::swap(i, j);
        std::swap(a, b);
        std::swap(ba, bb);
    }
    const glm::vec3 motion = m_moved[static_cast<std::size_t>(ba->m_link.index)] -
                             (bb ? m_moved[static_cast<std::size_t>(bb->m_link.index)] : glm::vec3(0.0f));
    ContactResult contact;
    if (!ContactTest::Contact(a->m_kept.shape, b->m_kept.shape, motion, m_settings.contactOffset, contact))
        return;
    const glm::vec3 velocity = ba->velocity() - (bb ? bb->velocity() : glm::vec3(0.0f));
    ResolveContact(i, j, contact.normal, contact.depth);
    RecordPair(Pair{a, b, PairKind::Contact},
               Event{PairKind::Contact, a, b, contact.point, contact.normal, velocity});
}

void PhysicsWorld::ResolveContact(int i, int j, const glm::vec3& normal, float depth) {
    Rigidbody* ba = m_bodyOf[static_cast<std::size_t>(i)];
    Rigidbody* bb = m_bodyOf[static_cast<std::size_t>(j)];
    const bool moveB = IsDynamic(bb);
    const float wa = 1.0f / ba->mass();
    const float wb = moveB ? 1.0f / bb->mass() : 0.0f;
    const float shareA = wa / (wa + wb);
    const float shareB = 1.0f - shareA;

    if (depth > 0.0f) {
        ba->node().SetPosition(ba->node().position() + normal * (depth * shareA));
        RefreshShapesOf(ba);
        if (moveB) {
            bb->node().SetPosition(bb->node().position() - normal * (depth * shareB));
            RefreshShapesOf(bb);
        }
    }
    // No bounce: take away the approach speed, and some sliding speed with it.
    const glm::vec3 rel = ba->m_velocity - (bb ? bb->m_velocity : glm::vec3(0.0f));
    const float approach = -glm::dot(rel, normal);
    if (approach <= 0.0f) return;
    glm::vec3 change = normal * approach;
    const glm::vec3 slide = rel + change;
    const float slideSpeed = glm::length(slide);
    if (slideSpeed > 0.0f)
        change -= slide * (std::min(slideSpeed, m_settings.friction * approach) / slideSpeed);
    ba->m_velocity += change * shareA;
    if (moveB) bb->m_velocity -= change * shareB;
}

void PhysicsWorld::RefreshShapesOf(const Rigidbody* body) {
    for (int slot : m_moving)
        if (m_bodyOf[static_cast<std::size_t>(slot)] == body) KeepBounds(static_cast<std::size_t>(slot));
}

bool PhysicsWorld::PairWasTouching(const Pair& p) const {
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), p, [](const Pair& x, const Pair& y) {
        return PairLess(x.a, x.b, static_cast<int>(x.kind), y.a, y.b, static_cast<int>(y.kind));
    });
    return it != m_pairs.end() && it->a == p.a && it->b == p.b && it->kind == p.kind;
}

void PhysicsWorld::RecordPair(const Pair& pair, const Event& e) {
    Pair p = pair;
    if (std::less<const Collider*>()(p.b, p.a)) std::swap(p.a, p.b);
    if (m_nextPairs.size() >= m_nextPairs.capacity()) {
        // Unrecorded, the pair would report again every step: drop it whole.
        if (!m_pairsOverflowLogged)
            LogError("PhysicsWorld: more than %zu touching pairs; the rest are ignored",
                     m_nextPairs.capacity());
        m_pairsOverflowLogged = true;
        return;
    }
    m_nextPairs.push_back(p);
    if (PairWasTouching(p)) return;
    if (m_events.size() >= m_events.capacity()) {
        if (!m_eventsOverflowLogged)
            LogError("PhysicsWorld: more than %zu reports in one step; the rest are dropped",
                     m_events.capacity());
        m_eventsOverflowLogged = true;
        return;
    }
    m_events.push_back(e);
}

void PhysicsWorld::DeliverEvents() {
    // A handler may disable a collider or deactivate a node: what is no longer registered hears nothing more.
    auto live = [this](const Collider* c) { return c->m_link.world == this; };
    for (std::size_t k = 0; k < m_events.size(); ++k) {
        const Event e = m_events[k];
        if (!live(e.a) || !live(e.b)) continue;
        if (e.kind == PairKind::Trigger) {
            SendTo(*e.a, [&](Behaviour& b) { b.OnTriggerEnter(*e.b); });
            if (live(e.a) && live(e.b)) SendTo(*e.b, [&](Behaviour& b) { b.OnTriggerEnter(*e.a); });
            continue;
        }
        const Collision forA{e.b, e.b->attachedRigidbody(), e.point, e.normal, -e.velocity};
        SendTo(*e.a, [&](Behaviour& b) { b.OnCollisionEnter(forA); });
        if (!live(e.a) || !live(e.b)) continue;
        const Collision forB{e.a, e.a->attachedRigidbody(), e.point, -e.normal, e.velocity};
        SendTo(*e.b, [&](Behaviour& b) { b.OnCollisionEnter(forB); });
    }
    m_events.clear();
}

} // namespace platform
