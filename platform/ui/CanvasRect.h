// An axis-aligned rectangle in canvas units, y up (the rect transforms' space).
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace platform {

struct CanvasRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static CanvasRect FromMinSize(glm::vec2 min, glm::vec2 size) { return {min, min + size}; }
    // Corners in any order (a negative scale swaps them).
    static CanvasRect FromCorners(glm::vec2 a, glm::vec2 b) {
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return 0.5f * (min + max); }
    // Edges count as inside, so a press on a button's border still lands.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Inside(const CanvasRect& outer, float tolerance = 1e-3f) const {
        return min.x >= outer.min.x - tolerance && min.y >= outer.min.y - tolerance &&
               max.x <= outer.max.x + tolerance && max.y <= outer.max.y + tolerance;
    }
};

} // namespace platform
