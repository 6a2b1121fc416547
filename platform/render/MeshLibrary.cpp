// Building the shared mesh library and finding meshes by kind or name.
#include "platform/render/MeshLibrary.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/StrokeFont.h"

namespace platform {

MeshLibrary& MeshLibrary::Shared() {
    static MeshLibrary library;
    return library;
}

MeshLibrary::MeshLibrary() {
    // Get returns references into this vector, so growth past the reserved size would move the
    // meshes and leave held references dangling. The constructor fills 20 slots, which leaves 44
    // for Add before that can happen.
    m_meshes.reserve(64);
    // In MeshKind order, so a built-in kind's id is its value.
    m_meshes.push_back(MeshBuilder::MakeBox());
    m_meshes.push_back(MeshBuilder::MakeBevelBox());
    m_meshes.push_back(MeshBuilder::MakeCylinder());
    m_meshes.push_back(MeshBuilder::MakeSphere());
    m_meshes.push_back(MeshBuilder::MakePrism());
    m_meshes.push_back(MeshBuilder::MakeQuad());
    m_meshes.push_back(MeshBuilder::MakeTorus());
    m_meshes.push_back(MeshBuilder::MakeRing());
    m_meshes.push_back(MeshBuilder::MakeCone());
    m_meshes.push_back(MeshBuilder::MakeDisc());
    char name[16];
    for (int d = 0; d < 10; ++d) {
        std::snprintf(name, sizeof name, "digit_%d", d);
        // The digits follow the ten built-in kinds, so '0' gets id 10 and '9' gets id 19.
        m_meshes.push_back(MakeGlyph(static_cast<char>('0' + d), name, DIGIT_STROKE, DIGIT_STROKE));
    }
}

const MeshData& MeshLibrary::Get(int id) const {
    if (id < 0 || id >= count()) return m_meshes[0];
    return m_meshes[static_cast<std::size_t>(id)];
}

int MeshLibrary::BuiltinId(MeshKind kind) {
    // Custom's own enum value is 10, which is the id of "digit_0", so it must not be passed on as
    // an id.
    return kind == MeshKind::Custom ? -1 : static_cast<int>(kind);
}

int MeshLibrary::Find(std::string_view name) const {
    for (std::size_t i = 0; i < m_meshes.size(); ++i)
        if (m_meshes[i].name == name) return static_cast<int>(i);
    return -1;
}

int MeshLibrary::Resolve(MeshKind kind, std::string_view customName) const {
    if (kind != MeshKind::Custom) return BuiltinId(kind);
    const int id = Find(customName);
    if (id >= 0) return id;
    // One flag serves all names: after the first unknown name, a different unknown one falls back
    // to the box silently.
    if (!m_warnedUnknown) {
        LogWarning("MeshLibrary: no mesh named '%.*s'; the box is drawn instead",
                   static_cast<int>(customName.size()), customName.data());
        m_warnedUnknown = true;
    }
    return 0;
}

int MeshLibrary::Add(MeshData mesh) {
    if (mesh.vertices.empty()) LogWarning("MeshLibrary: mesh '%s' has no triangles", mesh.name.c_str());
    const int existing = Find(mesh.name);
    if (existing >= 0) {
        // Replacing in place keeps the id, so whoever already holds it draws the new mesh. This
        // also works on a built-in name.
        m_meshes[static_cast<std::size_t>(existing)] = std::move(mesh);
        return existing;
    }
    m_meshes.push_back(std::move(mesh));
    return count() - 1;
}

MeshData MeshLibrary::MakeGlyph(char c, std::string name, float stroke, float depth) {
    MeshData m{std::move(name), {}, {}, {}, 0.0f};
    MeshBuilder b(m);
    const StrokeFont& font = StrokeFont::Default();
    const StrokeFont::Glyph& g = font.Find(c);
    // Scaled so that strokes and all stand exactly one unit high, centred on the origin.
    const float scale = 1.0f - stroke;
    // With stroke 0.2 the scale is 0.8, so centre lines run from -0.4 to 0.4 in y, and half a
    // stroke on either side reaches -0.5 and 0.5.
    const glm::vec2 offset(-0.5f * g.width * scale, -0.5f * scale);
    for (const StrokeSegment& s : font.Strokes(g)) {
        const glm::vec2 a = offset + s.a * scale, e = offset + s.b * scale;
        const glm::vec2 d = e - a;
        const float len = glm::length(d);
        const float angle = len > 0.0f ? std::atan2(d.y, d.x) : 0.0f;
        const glm::vec2 mid = 0.5f * (a + e);
        // The extra stroke of length carries the box half a stroke past both ends, so strokes that
        // meet at a corner overlap. A zero-length segment becomes a square dot.
        b.BoxRotatedZ(glm::vec3(mid, 0.0f), glm::vec3(len + stroke, stroke, depth), angle);
    }
    b.Finish();
    return m;
}

} // namespace platform
