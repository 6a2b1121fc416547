// A collider's or body's slot in a world's registry; a copied component starts out unregistered.
#pragma once

namespace platform {

class PhysicsWorld;

struct PhysicsLink {
    // Null while registered with no world (waiting for one made for its scene).
    PhysicsWorld* world = nullptr;
    // Slot in the world's list or the waiting list; -1 when not registered at all.
    int index = -1;

    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }

    bool registered() const { return index >= 0; }
};

} // namespace platform
