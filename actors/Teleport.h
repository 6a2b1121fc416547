// A teleport gate: the entry at a segment's end or the exit at a later segment's start.
#pragma once

#include "utilities/pool/PooledObject.h"

class Teleport : public platform::Cloneable<Teleport, HandyUtilities::PoolSystem::PooledObject<Teleport>> {
public:
    Teleport() = default;
    Teleport(const Teleport& other) : Cloneable(other), center(other.center), mesh(other.mesh) {}

    // The gate's centre point and its visible frame.
    platform::Node* center = nullptr;
    platform::Node* mesh = nullptr;

    Teleport* Object() override { return this; }
    // A gate cannot tell whether it is on screen; nothing asks.
    bool isVisible() const override;
    // The segment's placing shows the gate, not the pool.
    void Pick() override {}
    bool IsReadyToPick() const override { return true; }
    void ResetObject() override { SetActive(false); }

    void OnCloned(const platform::CloneMap& map) override;
};
