// Shapes and the narrow phase: separating axes (edge against edge too), contact normals, nearest points,
// bounds.
#include <gtest/gtest.h>

#include "platform/math/MathUtil.h"
#include "platform/physics/ContactTest.h"

using namespace platform;

namespace {

// Checks the collision geometry on bare shapes, with no engine, scene or world. Boxes and spheres
// are built in place and passed to ContactTest for overlap and contact, or asked directly for
// bounds, closest point and ray hits. The tables hold distances just either side of the touching
// point, so a small error in an axis or a radius flips a result. HALF holds half extents, which
// makes the boxes from UnitBox one unit wide.
const glm::vec3 HALF(0.5f);

// The angles are in degrees. A turn of 45 about z puts an edge at 0.7071 from the centre along x
// and y.
CollisionShape UnitBox(glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
    return CollisionShape::Box(at, Euler(euler), HALF);
}

struct OverlapCase {
    const char* name;
    CollisionShape a;
    CollisionShape b;
    // Exact touching counts as overlap: unit boxes 1 apart overlap, at 1.001 they do not.
    bool overlap;
};

// The corner (0.5, 0.5, 0.5) lies 0.866 from the sphere centre (1, 1, 1), so radius 0.87 reaches
// it and 0.86 does not. The turned box at x = 1.2 reaches back to 1.2 - 0.707 = 0.493, just inside
// the face at 0.5.
TEST(ShapeOverlap, SeparatingAxesIncludingEdgeAgainstEdge) {
    // A box on its edge along z under a box on its edge along x: only the axis y = z x x tells them
    // apart; the edges meet at a height of 2 * 0.707.
    const OverlapCase cases[] = {
        {"edges apart", UnitBox({0, 0, 0}, {0, 0, 45}), UnitBox({0, 1.45f, 0}, {45, 0, 0}), false},
        {"edges crossing", UnitBox({0, 0, 0}, {0, 0, 45}), UnitBox({0, 1.40f, 0}, {45, 0, 0}), true},
        {"faces touching", UnitBox({0, 0, 0}), UnitBox({1, 0, 0}), true},
        {"faces apart", UnitBox({0, 0, 0}), UnitBox({1.001f, 0, 0}), false},
        {"corner into a face", UnitBox({0, 0, 0}), UnitBox({1.2f, 0, 0}, {0, 0, 45}), true},
        {"sphere on a corner", UnitBox({0, 0, 0}), CollisionShape::Sphere({1, 1, 1}, 0.87f), true},
        {"sphere off a corner", UnitBox({0, 0, 0}), CollisionShape::Sphere({1, 1, 1}, 0.86f), false},
        {"spheres touching", CollisionShape::Sphere({0, 0, 0}, 1), CollisionShape::Sphere({0, 2, 0}, 1),
         true},
        {"spheres apart", CollisionShape::Sphere({0, 0, 0}, 1), CollisionShape::Sphere({0, 2.01f, 0}, 1),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContactTest::Overlap(c.a, c.b), c.overlap);
        // Swapping the shapes must not change the answer, which also runs mixed pairs in both
        // orders.
        EXPECT_EQ(ContactTest::Overlap(c.b, c.a), c.overlap);
    }
}

struct NormalCase {
    const char* name;
    CollisionShape a;
    CollisionShape b;
    // The displacement that brought the first shape to its present place; it decides which face it
    // is pushed out of.
    glm::vec3 motion;
    // Points from the second shape toward the side where the first one leaves.
    glm::vec3 normal;
    // Distance to move along the normal until the surfaces touch; negative while there is still a
    // gap.
    float depth;
};

// The ground's top is at y = 0.5. The box over the edge was clear of it before moving down 0.9, so
// it goes back up by 0.8 although the side is nearer; standing still, it takes the shorter way,
// 0.3 along x. Past the middle, down would be shorter at 0.9, but the motion from above still
// gives 1.1 up.
TEST(ShapeContact, NormalPushesTheFirstShapeOutTheWayItCame) {
    const CollisionShape ground = CollisionShape::Box({0, 0, 0}, QUATERNION_IDENTITY, {5, 0.5f, 5});
    const NormalCase cases[] = {
        {"box resting in a little", UnitBox({0, 0.99f, 0}), ground, {0, -0.01f, 0}, {0, 1, 0}, 0.01f},
        // Over the edge: 0.3 in from the side, 0.8 down from the top.
        {"box over the edge, came from above",
         UnitBox({5.2f, 0.2f, 0}),
         ground,
         {0, -0.9f, 0},
         {0, 1, 0},
         0.8f},
        {"box over the edge, standing still", UnitBox({5.2f, 0.2f, 0}), ground, {0, 0, 0}, {1, 0, 0}, 0.3f},
        {"box past the middle", UnitBox({0, -0.1f, 0}), ground, {0, -1.2f, 0}, {0, 1, 0}, 1.1f},
        {"sphere past the middle",
         CollisionShape::Sphere({0, -0.1f, 0}, 0.5f),
         ground,
         {0, -1.2f, 0},
         {0, 1, 0},
         1.1f},
        {"box under a sphere",
         ground,
         CollisionShape::Sphere({0, 0.9f, 0}, 0.5f),
         {0, 0, 0},
         {0, -1, 0},
         0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContactResult r;
        // The 0.01 is the contact offset: shapes that close already count as in contact.
        ASSERT_TRUE(ContactTest::Contact(c.a, c.b, c.motion, 0.01f, r));
        EXPECT_NEAR(r.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(r.normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(r.normal.z, c.normal.z, 1e-4f);
        EXPECT_NEAR(r.depth, c.depth, 1e-4f);
    }
    ContactResult r;
    EXPECT_TRUE(
        ContactTest::Contact(UnitBox({0, 1.005f, 0}), ground, {0, 0, 0}, 0.01f, r)); // within the offset
    // The box bottom is at 0.505, a gap of 0.005, reported as a negative depth. At 1.02 the gap of
    // 0.02 exceeds the offset and there is no contact.
    EXPECT_LT(r.depth, 0.0f);
    EXPECT_FALSE(ContactTest::Contact(UnitBox({0, 1.02f, 0}), ground, {0, 0, 0}, 0.01f, r));
}

TEST(ShapeQueries, ClosestPointBoundsAndRays) {
    const CollisionShape diamond = UnitBox({0, 0, 0}, {0, 0, 45});
    const Bounds b = diamond.bounds();
    EXPECT_NEAR(b.extents.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 0.5f, 1e-6f);

    const glm::vec3 tip = diamond.ClosestPoint({5, 0, 0});
    EXPECT_NEAR(tip.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(tip.y, 0.0f, 1e-4f);
    // A point inside the shape is its own closest point; it is not moved to the surface.
    const glm::vec3 inside = diamond.ClosestPoint({0.1f, 0, 0});
    EXPECT_NEAR(glm::length(inside - glm::vec3(0.1f, 0, 0)), 0.0f, 1e-6f);
    const glm::vec3 onSphere = CollisionShape::Sphere({0, 1, 0}, 2).ClosestPoint({0, 10, 0});
    EXPECT_NEAR(onSphere.y, 3.0f, 1e-5f);

    float distance = 0;
    glm::vec3 normal;
    ASSERT_TRUE(diamond.Raycast({-5, 0, 0}, {1, 0, 0}, 10, distance, normal));
    EXPECT_NEAR(distance, 5 - 0.7071f, 1e-4f);
    // The ray runs straight into an edge where two faces meet. Both have x = -0.7071, so the check
    // holds whichever face is picked.
    EXPECT_NEAR(normal.x, -0.7071f, 1e-3f); // first face met of the two at the tip
    ASSERT_TRUE(CollisionShape::Sphere({0, 0, 0}, 1).Raycast({0, -5, 0}, {0, 1, 0}, 10, distance, normal));
    EXPECT_NEAR(distance, 4.0f, 1e-5f);
    EXPECT_NEAR(normal.y, -1.0f, 1e-5f);
    EXPECT_TRUE(diamond.Raycast({0, 0, 0}, {1, 0, 0}, 10, distance, normal)); // from inside
    // A ray starting inside counts as a hit at distance 0; the normal is left unchecked.
    EXPECT_EQ(distance, 0.0f);
    EXPECT_FALSE(diamond.Raycast({-5, 0, 0}, {-1, 0, 0}, 10, distance, normal)); // pointing away
}

} // namespace
