// The line's point buffer: setting, growing and shrinking it within its fixed capacity.
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

// Keeps a line's points in a buffer whose size is the capacity, while a separate count says how
// many of them are in use. Setters that take a number of points pass it through Fit, which cuts it
// to the capacity, so the count never exceeds the buffer. Each setter that goes through raises the
// version, while a refused index changes nothing. Capacities are clamped here before the buffer is
// sized: 0 becomes 1 and 5000 becomes 4096.
int ClampCapacity(int capacity) {
    if (capacity < 1 || capacity > LineRenderer::MAX_CAPACITY) {
        LogWarning("LineRenderer: capacity %d is out of 1..%d; clamped", capacity,
                   LineRenderer::MAX_CAPACITY);
        return std::clamp(capacity, 1, LineRenderer::MAX_CAPACITY);
    }
    return capacity;
}

} // namespace

LineRenderer::LineRenderer(int capacity) : m_points(static_cast<std::size_t>(ClampCapacity(capacity))) {}

// Members are copied by hand, so a new field must be added here too. The version and the overflow
// flag are left out: a copy starts at version 0 and can log its own overflow.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Cloneable(other), material(other.material), startColor(other.startColor), endColor(other.endColor),
      startWidth(other.startWidth), endWidth(other.endWidth), useWorldSpace(other.useWorldSpace),
      castShadows(other.castShadows), sortingOrder(other.sortingOrder), m_points(other.m_points),
      m_count(other.m_count) {}

void LineRenderer::SetCapacity(int capacity) {
    m_points.assign(static_cast<std::size_t>(ClampCapacity(capacity)), glm::vec3(0.0f));
    m_count = 0;
    ++m_version;
}

// Negative counts pass straight through, so callers must rule them out first. With a capacity of
// 64, 100 points come back as 64.
int LineRenderer::Fit(int count, const char* what) {
    if (count <= capacity()) return count;
    if (!m_overflowLogged)
        LogError("LineRenderer '%s': %s %d points, the line holds %d; the rest are dropped",
                 nodePtr() ? node().name().c_str() : "(detached)", what, count, capacity());
    m_overflowLogged = true;
    return capacity();
}

void LineRenderer::SetPositions(std::span<const glm::vec3> points) {
    const int n = Fit(static_cast<int>(points.size()), "given");
    std::copy(points.begin(), points.begin() + n, m_points.begin());
    m_count = n;
    ++m_version;
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        LogWarning("LineRenderer: a count of %d points is taken as 0", count);
        count = 0;
    }
    const int n = Fit(count, "asked for");
    // Clears only the newly gained points; when shrinking, the range is empty. Going from 5 points
    // to 2 and then to 4 zeroes points 2 and 3, so old positions do not reappear.
    std::fill(m_points.begin() + m_count, m_points.begin() + std::max(n, m_count), glm::vec3(0.0f));
    m_count = n;
    ++m_version;
}

void LineRenderer::SetPosition(int index, const glm::vec3& point) {
    if (index < 0 || index >= m_count) {
        LogWarning("LineRenderer: point %d is outside the line of %d; ignored", index, m_count);
        return;
    }
    m_points[static_cast<std::size_t>(index)] = point;
    ++m_version;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= m_count) {
        LogWarning("LineRenderer: point %d is outside the line of %d", index, m_count);
        return glm::vec3(0.0f);
    }
    return m_points[static_cast<std::size_t>(index)];
}

} // namespace platform
