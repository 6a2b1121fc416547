// Grouping a frame's instances: a small hash from batch key to group, a count per group, then one pass that
// lays every group out contiguously in draw order.
#include "platform/render/RenderList.h"

#include <algorithm>
#include <tuple>

#include "platform/log/Log.h"

namespace platform {

// Instances are grouped as they arrive, and the groups are sorted once at the end. Add parks an
// instance in staging beside the index of the group its key hashes to and raises that group's
// count; Finish sorts the groups, turns counts into start offsets and copies staging into place.
// The order is Begin, the Adds, one Finish, then the views, because Finish appends batches and
// advances cursors without resetting them.
RenderList::RenderList(int maxInstances)
    : m_staging(static_cast<std::size_t>(std::max(maxInstances, 1))),
      m_stagingGroup(static_cast<std::size_t>(std::max(maxInstances, 1))),
      m_instances(static_cast<std::size_t>(std::max(maxInstances, 1))) {}

void RenderList::Begin() {
    m_count = 0;
    m_groupCount = 0;
    // Old slots would point at last frame's groups. The group records can stay, since GroupOf
    // overwrites one when it claims it.
    m_table.fill(0);
    m_batchCount = 0;
    m_shadowCount = 0;
}

std::uint64_t RenderList::Key(int mesh, ShaderKind shader, int sortingOrder, bool castShadows) {
    // Made for equality, not sorting: order in bits 32-63, mesh in 8-31, shader in 1-7, casting in
    // bit 0. Mesh 3, Transparent (4), order 0, no shadow gives 768 + 8 = 776. Mesh ids must stay
    // below 2^24 to remain distinct.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(sortingOrder)) << 32) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(mesh) & 0xFFFFFFu) << 8) |
           (static_cast<std::uint64_t>(shader) << 1) | (castShadows ? 1u : 0u);
}

void RenderList::Overflow(const char* what) {
    if (!m_overflowLogged) LogError("RenderList: %s; the rest of this frame is not drawn", what);
    m_overflowLogged = true;
}

int RenderList::GroupOf(int mesh, ShaderKind shader, int sortingOrder, bool castShadows) {
    const std::uint64_t key = Key(mesh, shader, sortingOrder, castShadows);
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 55) % TABLE_SIZE;
    // Ends at a match or an empty slot; at most 256 of the 512 slots fill, so one is there to
    // find.
    while (m_table[slot] != 0) {
        const int g = m_table[slot] - 1;
        if (m_groups[static_cast<std::size_t>(g)].key == key) return g;
        slot = (slot + 1) % TABLE_SIZE;
    }
    if (m_groupCount == MAX_GROUPS) {
        Overflow("more than 256 batches");
        return -1;
    }
    const int g = m_groupCount++;
    Group& group = m_groups[static_cast<std::size_t>(g)];
    group.key = key;
    group.cursor = 0;
    group.batch = DrawBatch{mesh, shader, sortingOrder, castShadows, 0, 0};
    m_table[slot] = static_cast<std::uint16_t>(g + 1);
    return g;
}

bool RenderList::Add(int mesh, ShaderKind shader, int sortingOrder, bool castShadows,
                     const InstanceData& data) {
    // Tested before GroupOf, so an instance dropped here cannot leave a group with no members.
    if (m_count == m_staging.size()) {
        Overflow("more instances than the list holds");
        return false;
    }
    // Blended surfaces leave no shadow.
    const int g = GroupOf(mesh, shader, sortingOrder, castShadows && !IsTransparent(shader));
    if (g < 0) return false;
    m_staging[m_count] = data;
    m_stagingGroup[m_count] = static_cast<std::uint16_t>(g);
    ++m_count;
    ++m_groups[static_cast<std::size_t>(g)].batch.count;
    return true;
}

void RenderList::Finish() {
    for (int g = 0; g < m_groupCount; ++g)
        m_order[static_cast<std::size_t>(g)] = static_cast<std::uint16_t>(g);
    // Opaque before blended; then the sorting order; shadow casters first, so each mesh's casters form one
    // run for the shadow pass.
    std::sort(m_order.begin(), m_order.begin() + m_groupCount, [this](std::uint16_t x, std::uint16_t y) {
        // The tuples cover all the key's fields, so no two groups tie and the order is repeatable.
        const DrawBatch& a = m_groups[x].batch;
        const DrawBatch& b = m_groups[y].batch;
        return std::make_tuple(IsTransparent(a.shader), a.sortingOrder, !a.castShadows, a.mesh, a.shader) <
               std::make_tuple(IsTransparent(b.shader), b.sortingOrder, !b.castShadows, b.mesh, b.shader);
    });
    int first = 0;
    for (int i = 0; i < m_groupCount; ++i) {
        Group& group = m_groups[m_order[static_cast<std::size_t>(i)]];
        group.batch.first = first;
        // Counts of 3, 2 and 4 give starts 0, 3 and 5.
        first += group.batch.count;
        m_batches[m_batchCount++] = group.batch;
        if (!group.batch.castShadows) continue;
        DrawBatch* run = m_shadowCount > 0 ? &m_shadowBatches[m_shadowCount - 1] : nullptr;
        // Casters of one mesh at 0 (count 3) and 3 (count 2) merge into one run of 5; a non-caster
        // group between them breaks the run.
        if (run && run->mesh == group.batch.mesh && run->first + run->count == group.batch.first)
            run->count += group.batch.count;
        else
            m_shadowBatches[m_shadowCount++] = group.batch;
    }
    // Walking staging in order keeps arrival order inside a group.
    for (std::size_t i = 0; i < m_count; ++i) {
        Group& group = m_groups[m_stagingGroup[i]];
        m_instances[static_cast<std::size_t>(group.batch.first + group.cursor++)] = m_staging[i];
    }
}

} // namespace platform
