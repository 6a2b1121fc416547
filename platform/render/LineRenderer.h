// A polyline through given points, drawn by the renderer with a width and a shared material.
//
// The points live in a buffer sized when the component is made, so changing them never allocates.
#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Material;

class LineRenderer : public Cloneable<LineRenderer, Behaviour> {
public:
    static constexpr int DEFAULT_CAPACITY = 64;
    static constexpr int MAX_CAPACITY = 4096;

    LineRenderer() : LineRenderer(DEFAULT_CAPACITY) {}
    explicit LineRenderer(int capacity);
    LineRenderer(const LineRenderer& other);

    // Shared; startColor and endColor tint it along the line.
    Material* material = nullptr;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    // False: the points are in the node's frame.
    bool useWorldSpace = true;
    bool castShadows = false;
    int sortingOrder = 0;

    int capacity() const { return static_cast<int>(m_points.size()); }
    // Start-up only: resizes the buffer (allocates) and empties the line. Clamped to 1..MAX_CAPACITY.
    void SetCapacity(int capacity);

    int positionCount() const { return m_count; }
    std::span<const glm::vec3> positions() const {
        return {m_points.data(), static_cast<std::size_t>(m_count)};
    }
    // Replaces the points; beyond the capacity only the first ones are kept (logged once).
    void SetPositions(std::span<const glm::vec3> points);
    // Shrinks or grows the line; new points start at the origin. 0 empties it.
    void SetPositionCount(int count);
    // An index outside the line is logged and ignored (or answers the origin).
    void SetPosition(int index, const glm::vec3& point);
    glm::vec3 GetPosition(int index) const;
    void Clear() { SetPositionCount(0); }

    // Bumped on every change, so the renderer rebuilds the strip only when needed.
    unsigned version() const { return m_version; }

private:
    int Fit(int count, const char* what);

    std::vector<glm::vec3> m_points;
    int m_count = 0;
    unsigned m_version = 0;
    bool m_overflowLogged = false;
};

} // namespace platform
