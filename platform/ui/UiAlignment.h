// The nine anchor points a text or a grid's content aligns to inside its rect.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

enum class UiAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The alignment as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1 bottom.
inline glm::vec2 AlignmentFraction(UiAlignment a) {
    const int i = static_cast<int>(a);
    return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

} // namespace platform
