// A setting that draws an integer from a minimum (included) to a maximum (excluded).
#pragma once

namespace platform {
class Random;
}

namespace HandyUtilities {

// A plain value, copied on assignment.
class RandomIntRange {
public:
    constexpr RandomIntRange() = default;
    constexpr RandomIntRange(int min, int max) : m_min(min), m_max(max) {}

    constexpr int min() const { return m_min; }
    constexpr int max() const { return m_max; }
    constexpr void SetMin(int min) { m_min = min; }
    constexpr void SetMax(int max) { m_max = max; }
    // Shifts both ends.
    constexpr void Increase(int delta) {
        m_min += delta;
        m_max += delta;
    }

    // A uniform draw in [min, max) from the current engine's random source; equal (or swapped) ends
    // give min.
    int Get() const;
    int Get(platform::Random& random) const;

private:
    int m_min = 0;
    int m_max = 0;
};

} // namespace HandyUtilities
