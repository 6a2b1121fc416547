// Building and picking of the plain-node pool.
#include "utilities/pool/TransformPool.h"

namespace HandyUtilities::PoolSystem {

// Fills a pool with inactive copies of template nodes and hands them out by cursor. A node's own
// active flag is the in-use mark, so deactivating a copy gives it back without a call to the pool.
// Pick activates what it hands out, while PickSafe and the two Next methods leave that to the
// caller.
TransformPool::TransformPool(platform::Node& source, int size) {
    platform::Node* one = &source;
    Build(std::span<platform::Node* const>(&one, 1), size);
}

TransformPool::TransformPool(std::span<platform::Node* const> sources, int size) {
    Build(sources, size);
}

void TransformPool::Build(std::span<platform::Node* const> sources, int size) {
    const std::vector<platform::Node*> usable = UsableSources(sources, "TransformPool");
    if (!BeginBuild(usable.empty() ? nullptr : usable.front(), size, "TransformPool")) return;
    m_objects.reserve(static_cast<std::size_t>(m_size));
    for (int i = 0; i < m_size; ++i) {
        // Templates rotate: with 2 usable ones and size 5, copies 0, 2 and 4 come from the first,
        // 1 and 3 from the second.
        platform::Node* copy = CopyOf(*usable[static_cast<std::size_t>(i) % usable.size()]);
        copy->SetActive(false);
        m_objects.push_back(copy);
    }
}

platform::Node* TransformPool::Pick() {
    if (!CanPick("TransformPool::Pick")) return nullptr;
    platform::Node* item = NextReadyItemToPick();
    item->SetActive(true);
    // The search left the cursor on this item; without the step, repeated picks from a full pool
    // would take over the same copy.
    SkipNext();
    return item;
}

platform::Node* TransformPool::PickSafe() {
    if (!CanPick("TransformPool::PickSafe")) return nullptr;
    return At(TakeReady([this](int i) { return IsFree(i); }).index);
}

platform::Node* TransformPool::NextItemToPick() const {
    if (!CanPick("TransformPool::NextItemToPick")) return nullptr;
    return At(m_order);
}

platform::Node* TransformPool::NextReadyItemToPick() {
    if (!CanPick("TransformPool::NextReadyItemToPick")) return nullptr;
    return At(PeekReady([this](int i) { return IsFree(i); }).index);
}

void TransformPool::Reset() {
    for (platform::Node* item : m_objects)
        item->SetActive(false);
    RewindAfterReset();
}

} // namespace HandyUtilities::PoolSystem
