// A setting that draws a float between a minimum and a maximum, both ends included.
#pragma once

namespace platform {
class Random;
}

namespace HandyUtilities {

// A plain value, copied on assignment.
class RandomFloatRange {
public:
    constexpr RandomFloatRange() = default;
    constexpr RandomFloatRange(float min, float max) : m_min(min), m_max(max) {}

    constexpr float min() const { return m_min; }
    constexpr float max() const { return m_max; }
    constexpr void SetMin(float min) { m_min = min; }
    constexpr void SetMax(float max) { m_max = max; }
    // Shifts both ends.
    constexpr void Increase(float delta) {
        m_min += delta;
        m_max += delta;
    }

    // A uniform draw in [min, max] from the current engine's random source. Swapped ends draw between
    // them all the same.
    float Get() const;
    float Get(platform::Random& random) const;

private:
    float m_min = 0.0f;
    float m_max = 0.0f;
};

} // namespace HandyUtilities
