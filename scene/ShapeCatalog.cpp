// Reading shapes.json: one object per shape, in carousel order.
#include "scene/ShapeCatalog.h"
#include "platform/storage/TextFile.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include <glm/common.hpp>

#include "platform/log/Log.h"
#include "platform/storage/JsonText.h"

namespace scene {
namespace {

using platform::MeshKind;
using platform::OrderedJson;

// Turns the text of a shape list into ShapeSpec values that later code can use without checking
// them again. Load reads the file and hands its text to Parse, which checks the outer structure
// and passes each object to ReadShape. That function starts from DefaultShape and overwrites only
// the members it can use, so one bad member costs neither the shape nor the list. Fallback
// replaces the whole list when nothing in it is usable. No state is kept between calls.
constexpr std::array<std::pair<std::string_view, MeshKind>, 9> MESH_NAMES{{
    {"Box", MeshKind::Box},
    {"BevelBox", MeshKind::BevelBox},
    {"Cylinder", MeshKind::Cylinder},
    {"Sphere", MeshKind::Sphere},
    {"Prism", MeshKind::Prism},
    {"Quad", MeshKind::Quad},
    {"Torus", MeshKind::Torus},
    {"Ring", MeshKind::Ring},
    {"Cone", MeshKind::Cone},
}};

// Writes `out` only after all three numbers pass, so a list like [1, 2, "x"] leaves the caller's
// size whole.
bool ReadSize(const OrderedJson& value, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    glm::vec3 size;
    for (int i = 0; i < 3; ++i) {
        if (!value[i].is_number()) return false;
        size[i] = value[i].get<float>();
        // Tested after the conversion to float, so a positive number too small for a float, which
        // becomes 0, is refused too.
        if (!(size[i] > 0.0f) || size[i] > 10.0f) return false;
    }
    out = size;
    return true;
}

ShapeSpec ReadShape(const OrderedJson& object, const std::string& where) {
    ShapeSpec shape = ShapeCatalog::DefaultShape();
    if (const auto it = object.find("name"); it != object.end() && it->is_string())
        shape.name = it->get<std::string>();
    // Has to follow the reading of the name: the icon takes the shape's name unless an "icon"
    // string replaces it below.
    shape.icon = shape.name;
    const std::string label = where + " (" + shape.name + ")";
    if (const auto it = object.find("mesh"); it != object.end()) {
        // The string test comes first because get<std::string>() throws on another type. A failed
        // lookup leaves shape.mesh at the default box.
        if (!it->is_string() || !ShapeCatalog::MeshKindFromName(it->get<std::string>(), shape.mesh))
            platform::LogWarning("%s: \"mesh\" names no mesh kind; a box is used", label.c_str());
    }
    if (const auto it = object.find("size"); it != object.end() && !ReadSize(*it, shape.size))
        platform::LogWarning("%s: \"size\" must be three numbers in (0, 10]; the built-in size is used",
                             label.c_str());
    // A mesh that stands out of the collider would be hit where nothing is seen, or the other way round.
    const glm::vec3 fitted = glm::min(shape.size, ShapeCatalog::COLLIDER_SIZE);
    // The minimum is taken per axis: (2, 1, 3) becomes (1.2, 1, 2). ReadSize allows up to 10, so a
    // side of 5 is cut here, while a side of 11 is refused there and the shape keeps 1.1 on each
    // axis.
    if (fitted != shape.size) {
        platform::LogWarning("%s: \"size\" is larger than the collider (1.2, 1.2, 2); it is cut down to it",
                             label.c_str());
        shape.size = fitted;
    }
    if (const auto it = object.find("cost"); it != object.end()) {
        // Read into a local so that a refused value, such as -5, never reaches shape.cost.
        int cost = 0;
        if (platform::JsonToInt(*it, cost) && cost >= 0)
            shape.cost = cost;
        else
            platform::LogWarning("%s: \"cost\" must be a whole number of coins, 0 or more; 100 is used",
                                 label.c_str());
    }
    if (const auto it = object.find("icon"); it != object.end() && it->is_string())
        shape.icon = it->get<std::string>();
    return shape;
}

// The price is cleared here because the default shape costs 100 and these early returns skip the
// step in Parse that makes the first shape free.
std::vector<ShapeSpec> Fallback() {
    ShapeSpec cube = ShapeCatalog::DefaultShape();
    cube.cost = 0;
    return {cube};
}

} // namespace

ShapeSpec ShapeCatalog::DefaultShape() {
    ShapeSpec shape;
    shape.name = "Cube";
    shape.mesh = MeshKind::Box;
    shape.size = glm::vec3(1.1f);
    shape.cost = 100;
    shape.icon = "cube";
    return shape;
}

// The match is exact, including case: "box" is not found. `out` is written only on a match, which
// ReadShape relies on to keep its default.
bool ShapeCatalog::MeshKindFromName(std::string_view name, MeshKind& out) {
    for (const auto& [text, kind] : MESH_NAMES)
        if (text == name) {
            out = kind;
            return true;
        }
    return false;
}

std::vector<ShapeSpec> ShapeCatalog::Parse(std::string_view text, std::string_view source) {
    const std::string where(source);
    OrderedJson doc;
    std::string error;
    if (!platform::ParseJsonText(text, doc, &error)) {
        platform::LogError("%s is not JSON (%s); the built-in cube is the only shape", where.c_str(),
                           error.c_str());
        return Fallback();
    }
    const auto list = doc.is_object() ? doc.find("shapes") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        platform::LogError("%s has no \"shapes\" list; the built-in cube is the only shape", where.c_str());
        return Fallback();
    }
    std::vector<ShapeSpec> shapes;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string label = where + " shapes[" + std::to_string(i) + "]";
        // The index in the label is the position in the file, so after a skipped entry it runs
        // ahead of the position in the result.
        if (!(*list)[i].is_object()) {
            platform::LogError("%s is not an object; it is left out", label.c_str());
            continue;
        }
        shapes.push_back(ReadShape((*list)[i], label));
    }
    if (shapes.empty()) {
        platform::LogError("%s: no usable shape; the built-in cube is the only shape", where.c_str());
        return Fallback();
    }
    // The first shape is always unlocked, so it never has a price.
    shapes.front().cost = 0;
    return shapes;
}

std::vector<ShapeSpec> ShapeCatalog::Load(const std::string& path) {
    std::string text;
    if (!platform::ReadTextFile(path, text)) {
        platform::LogError("%s cannot be opened; the built-in cube is the only shape", path.c_str());
        return Fallback();
    }
    return Parse(text, path);
}

} // namespace scene
