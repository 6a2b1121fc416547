// A pool of particle effects: copies of template nodes with the particle system of each copy at hand.
#pragma once

#include <span>
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "utilities/pool/PoolBase.h"

namespace HandyUtilities::PoolSystem {

class ParticlePool : public PoolBase {
public:
    // `size` hidden copies of one template; each copy's particle system may sit on it or below it.
    ParticlePool(platform::Node& source, int size);
    // Copy i is made from sources[i % sources.size()]; the particle system must sit on the copy itself.
    ParticlePool(std::span<platform::Node* const> sources, int size);

    // The copies' nodes in creation order.
    std::span<platform::Node* const> objects() const { return m_objects; }
    // The particle system of each copy, same index (null where a copy has none).
    std::span<platform::ParticleSystem* const> particles() const { return m_particles; }

    // Effects are fire-and-forget: both hand out the copy at the cursor and move on, without checking
    // or activating it.
    platform::Node* Pick();
    platform::Node* NextReadyItemToPick();
    platform::Node* NextItemToPick() const;
    // Hides every copy and rewinds the cursor.
    void Reset() override;

private:
    void Build(std::span<platform::Node* const> sources, int size, bool searchBelow);

    std::vector<platform::Node*> m_objects;
    std::vector<platform::ParticleSystem*> m_particles;
};

} // namespace HandyUtilities::PoolSystem
