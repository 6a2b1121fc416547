// The player shapes shipped in assets/shapes.json: mesh, size, price and icon, with a built-in shape to fall
// back on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/MeshRenderer.h"

namespace scene {

struct ShapeSpec {
    std::string name;
    platform::MeshKind mesh = platform::MeshKind::Box;
    // Full size of the visible mesh; never larger than the collider every shape shares.
    glm::vec3 size{1.1f};
    // Coins to unlock; the first shape is always free.
    int cost = 100;
    std::string icon;
};

class ShapeCatalog {
public:
    // Full size of every shape's box collider: half-extents (0.6, 0.6, 1.0). The turn window is 1.5
    // half-depths each side of a corner (a 0.3 s window at the shipped speed), and the player rests its
    // half-height above the path.
    static constexpr glm::vec3 COLLIDER_SIZE{1.2f, 1.2f, 2.0f};

    // Never empty: a missing or unreadable file gives the built-in cube; a shape with a bad member keeps the
    // built-in value for it, and a mesh larger than the collider is cut down to it.
    static std::vector<ShapeSpec> Load(const std::string& path);
    static std::vector<ShapeSpec> Parse(std::string_view text, std::string_view source);
    static ShapeSpec DefaultShape();
    // False for a name that is no mesh kind.
    static bool MeshKindFromName(std::string_view name, platform::MeshKind& out);
};

} // namespace scene
