// One frame's instances grouped into batches by (mesh, shader, sorting order, shadow casting), in draw order,
// plus the runs of shadow casters. Every buffer is sized when the list is made; a frame that asks for more
// drops the rest (logged once), so building the list never allocates.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace platform {

class RenderList {
public:
    static constexpr int DEFAULT_INSTANCES = 4096;
    static constexpr int MAX_GROUPS = 256;

    explicit RenderList(int maxInstances = DEFAULT_INSTANCES);

    void Begin();
    // False when the frame is full and the instance was dropped.
    bool Add(int mesh, ShaderKind shader, int sortingOrder, bool castShadows, const InstanceData& data);
    // Orders the groups, lays their instances out contiguously and makes the batches.
    void Finish();

    std::span<const InstanceData> instances() const { return {m_instances.data(), m_count}; }
    std::span<const DrawBatch> batches() const { return {m_batches.data(), m_batchCount}; }
    std::span<const DrawBatch> shadowBatches() const { return {m_shadowBatches.data(), m_shadowCount}; }
    int instanceCount() const { return static_cast<int>(m_count); }
    int capacity() const { return static_cast<int>(m_staging.size()); }

private:
    static constexpr int TABLE_SIZE = 2 * MAX_GROUPS;

    struct Group {
        DrawBatch batch;
        std::uint64_t key = 0;
        int cursor = 0;
    };

    static std::uint64_t Key(int mesh, ShaderKind shader, int sortingOrder, bool castShadows);
    int GroupOf(int mesh, ShaderKind shader, int sortingOrder, bool castShadows);
    void Overflow(const char* what);

    std::vector<InstanceData> m_staging;
    std::vector<std::uint16_t> m_stagingGroup;
    std::vector<InstanceData> m_instances;
    std::size_t m_count = 0;

    std::array<Group, MAX_GROUPS> m_groups{};
    int m_groupCount = 0;
    // Open addressing from key to group index + 1 (0: empty slot).
    std::array<std::uint16_t, TABLE_SIZE> m_table{};
    std::array<std::uint16_t, MAX_GROUPS> m_order{};

    std::array<DrawBatch, MAX_GROUPS> m_batches{};
    std::size_t m_batchCount = 0;
    std::array<DrawBatch, MAX_GROUPS> m_shadowBatches{};
    std::size_t m_shadowCount = 0;
    bool m_overflowLogged = false;
};

} // namespace platform
