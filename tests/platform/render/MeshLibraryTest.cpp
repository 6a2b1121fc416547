// The mesh library: every kind is unit-sized and centred, closed, wound outward, with unit face normals, and
// oriented as the scene's templates expect; the digits and custom meshes are found by name.
#include <cmath>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"
#include "platform/render/MeshLibrary.h"

namespace {

using platform::MeshData;
using platform::MeshKind;
using platform::MeshLibrary;

struct KindCase {
    MeshKind kind;
    const char* name;
    glm::vec3 size;
    // Convex shapes have every face pointing away from the centre.
    bool convex;
};

const KindCase KINDS[] = {
    {MeshKind::Box, "Box", {1, 1, 1}, true},           {MeshKind::BevelBox, "BevelBox", {1, 1, 1}, true},
    {MeshKind::Cylinder, "Cylinder", {1, 1, 1}, true}, {MeshKind::Sphere, "Sphere", {1, 1, 1}, true},
    {MeshKind::Prism, "Prism", {1, 1, 1}, true},       {MeshKind::Quad, "Quad", {1, 1, 0}, false},
    {MeshKind::Torus, "Torus", {1, 1, 1}, false},      {MeshKind::Ring, "Ring", {1, 1, 1}, false},
    {MeshKind::Cone, "Cone", {1, 1, 1}, true},         {MeshKind::Disc, "Disc", {1, 1, 0}, false},
};

using Key = std::tuple<long, long, long>;
Key Quantise(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every directed edge of a closed, consistently wound surface is matched by the same edge the other way.
int UnmatchedEdges(const MeshData& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t + 2 < m.vertices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const Key a = Quantise(m.vertices[t + e].position),
                      b = Quantise(m.vertices[t + (e + 1) % 3].position);
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    int unmatched = 0;
    for (const auto& [edge, n] : edges)
        unmatched += std::abs(n);
    return unmatched;
}

TEST(MeshLibraryTest, EveryKindIsUnitSizedCentredClosedAndFlatShaded) {
    const MeshLibrary& lib = MeshLibrary::Shared();
    for (const KindCase& c : KINDS) {
        SCOPED_TRACE(c.name);
        const int id = MeshLibrary::BuiltinId(c.kind);
        ASSERT_GE(id, 0);
        const MeshData& m = lib.Get(id);
        EXPECT_EQ(m.name, c.name);
        EXPECT_EQ(lib.Find(c.name), id);
        ASSERT_GT(m.vertexCount(), 0);
        ASSERT_EQ(m.vertexCount() % 3, 0);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(m.boundsSize()[axis], c.size[axis], 1e-4f);
            EXPECT_NEAR(m.boundsCenter()[axis], 0.0f, 1e-4f);
        }
        EXPECT_LE(m.radius, 0.5f * glm::length(c.size) + 1e-4f);
        EXPECT_GE(m.radius, 0.5f - 1e-4f);
        EXPECT_EQ(UnmatchedEdges(m), 0);
        for (std::size_t t = 0; t < m.vertices.size(); t += 3) {
            const glm::vec3 a = m.vertices[t].position, b = m.vertices[t + 1].position,
                            d = m.vertices[t + 2].position;
            const glm::vec3 wound = glm::normalize(glm::cross(b - a, d - a));
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 n = m.vertices[t + k].normal;
                ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
                // One normal per face, agreeing with the winding.
                ASSERT_NEAR(glm::dot(n, wound), 1.0f, 1e-3f);
            }
            if (c.convex) {
                EXPECT_GT(glm::dot(wound, (a + b + d) / 3.0f - m.boundsCenter()), 0.0f);
            }
        }
    }
}

TEST(MeshLibraryTest, ShapesFaceTheWayTheTemplatesAssume) {
    const MeshLibrary& lib = MeshLibrary::Shared();
    auto hasFaceAlong = [](const MeshData& m, glm::vec3 dir) {
        for (const auto& v : m.vertices)
            if (glm::dot(v.normal, dir) > 0.999f) return true;
        return false;
    };
    // A quad and a disc lie in x-y facing -z, and are seen from behind too.
    for (MeshKind kind : {MeshKind::Quad, MeshKind::Disc}) {
        const MeshData& m = lib.Get(MeshLibrary::BuiltinId(kind));
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(hasFaceAlong(m, {0, 0, -1}));
        EXPECT_TRUE(hasFaceAlong(m, {0, 0, 1}));
    }
    // Round shapes keep their axis on y: flat caps up and down, none toward x.
    for (MeshKind kind : {MeshKind::Cylinder, MeshKind::Ring}) {
        const MeshData& m = lib.Get(MeshLibrary::BuiltinId(kind));
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(hasFaceAlong(m, {0, 1, 0}));
        EXPECT_TRUE(hasFaceAlong(m, {0, -1, 0}));
    }
    // The torus' hole runs along y: no vertex near the axis.
    for (const auto& v : lib.Get(MeshLibrary::BuiltinId(MeshKind::Torus)).vertices)
        ASSERT_GT(glm::length(glm::vec2(v.position.x, v.position.z)), 0.25f);
    // The prism's ridge runs along z at the top.
    const MeshData& prism = lib.Get(MeshLibrary::BuiltinId(MeshKind::Prism));
    EXPECT_TRUE(hasFaceAlong(prism, {0, -1, 0}));
    EXPECT_TRUE(hasFaceAlong(prism, {0, 0, -1}));
}

TEST(MeshLibraryTest, DigitsAreCentredAndOneHigh) {
    const MeshLibrary& lib = MeshLibrary::Shared();
    for (int d = 0; d < 10; ++d) {
        const std::string name = "digit_" + std::to_string(d);
        SCOPED_TRACE(name);
        const int id = lib.Find(name);
        ASSERT_GE(id, 0);
        const MeshData& m = lib.Get(id);
        EXPECT_NEAR(m.boundsSize().y, 1.0f, 0.05f);
        EXPECT_NEAR(m.boundsCenter().x, 0.0f, 0.05f);
        EXPECT_NEAR(m.boundsCenter().y, 0.0f, 0.05f);
        EXPECT_GT(m.boundsSize().x, 0.2f);
        EXPECT_LT(m.boundsSize().x, 0.8f);
    }
}

TEST(MeshLibraryTest, CustomMeshesResolveByNameAndUnknownNamesDrawTheBox) {
    MeshLibrary lib;
    const int id = lib.Add(MeshLibrary::MakeGlyph('A', "letter_A", 0.2f, 0.2f));
    EXPECT_EQ(lib.Resolve(MeshKind::Custom, "letter_A"), id);
    EXPECT_EQ(lib.Add(MeshLibrary::MakeGlyph('B', "letter_A", 0.2f, 0.2f)), id) << "same name replaces";
    EXPECT_EQ(lib.Resolve(MeshKind::Sphere, "letter_A"), MeshLibrary::BuiltinId(MeshKind::Sphere));
    platform::LogCapture log;
    EXPECT_EQ(lib.Resolve(MeshKind::Custom, "no_such_mesh"), MeshLibrary::BuiltinId(MeshKind::Box));
    EXPECT_EQ(lib.Resolve(MeshKind::Custom, "no_such_mesh"), MeshLibrary::BuiltinId(MeshKind::Box));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1) << "logged once, not every frame";
    EXPECT_EQ(&lib.Get(-3), &lib.Get(0));
}

} // namespace
