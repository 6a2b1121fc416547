// Every mesh the renderer draws, made once at start-up: one per MeshKind, then named custom meshes (the
// digits "digit_0" .. "digit_9", and any a game adds at start-up). Meshes are addressed by id.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

class MeshLibrary {
public:
    // The digits' stroke thickness and depth, in shares of their height (1).
    static constexpr float DIGIT_STROKE = 0.2f;

    // The library every renderer shares; built on first use.
    static MeshLibrary& Shared();

    MeshLibrary();

    int count() const { return static_cast<int>(m_meshes.size()); }
    // An id outside the library answers the box.
    const MeshData& Get(int id) const;
    // Id of a built-in kind; -1 for Custom.
    static int BuiltinId(MeshKind kind);
    // Id of a mesh by name (built-in names such as "Box" too); -1 when there is none.
    int Find(std::string_view name) const;
    // The id a renderer draws: its kind, or its named mesh for Custom. An unknown name draws the box and is
    // logged once.
    int Resolve(MeshKind kind, std::string_view customName) const;
    // Start-up only: adds a mesh (or replaces the one of that name) and returns its id.
    int Add(MeshData mesh);

    // A character of the stroke font as one mesh, centred, height 1 strokes included.
    static MeshData MakeGlyph(char c, std::string name, float stroke, float depth);

private:
    std::vector<MeshData> m_meshes;
    mutable bool m_warnedUnknown = false;
};

} // namespace platform
