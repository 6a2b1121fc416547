// A pool of plain scene objects: copies of template nodes, where a copy is in use exactly while it is active.
#pragma once

#include <span>
#include <vector>

#include "platform/scene/Node.h"
#include "utilities/pool/PoolBase.h"

namespace HandyUtilities::PoolSystem {

class TransformPool : public PoolBase {
public:
    // `size` hidden copies of one template.
    TransformPool(platform::Node& source, int size);
    // Copy i is made from sources[i % sources.size()].
    TransformPool(std::span<platform::Node* const> sources, int size);

    // The copies in creation order.
    std::span<platform::Node* const> objects() const { return m_objects; }

    // The first free copy from the cursor, activated; the cursor moves past it. When every copy is in
    // use the copy at the cursor is taken over where it stands (and over-use is raised).
    platform::Node* Pick();
    // Searches like the typed pool's PickReadyOne but does not activate: the free copy found (cursor past
    // it), or after a full circle (over-use) the copy in use at the starting cursor (cursor one past it).
    platform::Node* PickSafe();
    platform::Node* NextItemToPick() const;
    // Moves the cursor onto the first free copy; after a full circle (over-use) answers the copy in use
    // at the unchanged cursor.
    platform::Node* NextReadyItemToPick();
    // Hides every copy and rewinds the cursor.
    void Reset() override;

private:
    void Build(std::span<platform::Node* const> sources, int size);
    platform::Node* At(int i) const { return m_objects[static_cast<std::size_t>(i)]; }
    bool IsFree(int i) const { return !At(i)->activeSelf(); }

    std::vector<platform::Node*> m_objects;
};

} // namespace HandyUtilities::PoolSystem
