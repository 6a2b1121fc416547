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
    // Full size of the mesh and of its box collider.
    glm::vec3 size{0.5f};
    // Coins to unlock; the first shape is always free.
    int cost = 100;
    std::string icon;
};

class ShapeCatalog {
public:
    // Never empty: a missing or unreadable file gives the built-in cube; a shape with a bad member keeps the
    // built-in value for it.
    static std::vector<ShapeSpec> Load(const std::string& path);
    static std::vector<ShapeSpec> Parse(std::string_view text, std::string_view source);
    static ShapeSpec DefaultShape();
    // False for a name that is no mesh kind.
    static bool MeshKindFromName(std::string_view name, platform::MeshKind& out);
};

} // namespace scene
