// Building and picking of the particle effect pool.
#include "utilities/pool/ParticlePool.h"

#include "platform/log/Log.h"

namespace HandyUtilities::PoolSystem {

// Builds a fixed set of hidden effect copies and hands them out in rotation. Both constructors
// feed Build, which fills two lists in step, so an index names a copy in one and its particle
// system in the other. The picks share the base class's cursor, and Reset hides the copies before
// rewinding it.
ParticlePool::ParticlePool(platform::Node& source, int size) {
    platform::Node* one = &source;
    Build(std::span<platform::Node* const>(&one, 1), size, true);
}

ParticlePool::ParticlePool(std::span<platform::Node* const> sources, int size) {
    Build(sources, size, false);
}

void ParticlePool::Build(std::span<platform::Node* const> sources, int size, bool searchBelow) {
    const std::vector<platform::Node*> usable = UsableSources(sources, "ParticlePool");
    if (!BeginBuild(usable.empty() ? nullptr : usable.front(), size, "ParticlePool")) return;
    m_objects.reserve(static_cast<std::size_t>(m_size));
    m_particles.reserve(static_cast<std::size_t>(m_size));
    int missing = 0;
    for (int i = 0; i < m_size; ++i) {
        // Copies cycle through the usable templates: with 2 templates and 5 copies, the first
        // makes copies 0, 2 and 4, the second 1 and 3.
        platform::Node* copy = CopyOf(*usable[static_cast<std::size_t>(i) % usable.size()]);
        platform::ParticleSystem* particles =
            searchBelow ? copy->GetComponentInChildren<platform::ParticleSystem>(true)
                        : copy->GetComponent<platform::ParticleSystem>();
        missing += particles ? 0 : 1;
        copy->SetActive(false);
        m_objects.push_back(copy);
        // A null is stored too; skipping it would shift later entries away from their nodes.
        m_particles.push_back(particles);
    }
    if (missing > 0)
        platform::LogWarning("ParticlePool '%s': %d of %d copies have no particle system %s",
                             parentNode()->name().c_str(), missing, m_size,
                             searchBelow ? "on or below them" : "on themselves");
}

platform::Node* ParticlePool::Pick() {
    if (!CanPick("ParticlePool::Pick")) return nullptr;
    return m_objects[static_cast<std::size_t>(TakeAtCursor())];
}

// Takes the copy and advances the cursor exactly as Pick does, so calling both consumes two turns.
platform::Node* ParticlePool::NextReadyItemToPick() {
    if (!CanPick("ParticlePool::NextReadyItemToPick")) return nullptr;
    return m_objects[static_cast<std::size_t>(TakeAtCursor())];
}

// Only peeks: the cursor stays put, so repeated calls answer the same copy until a pick or Reset
// moves it.
platform::Node* ParticlePool::NextItemToPick() const {
    if (!CanPick("ParticlePool::NextItemToPick")) return nullptr;
    return m_objects[static_cast<std::size_t>(m_order)];
}

void ParticlePool::Reset() {
    for (platform::Node* item : m_objects)
        item->SetActive(false);
    RewindAfterReset();
}

} // namespace HandyUtilities::PoolSystem
