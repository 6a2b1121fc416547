// Transform hierarchy: parent/child poses against hand-computed results, and the path's two headings.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/math/MathUtil.h"

using namespace platform;

namespace {

// The tests pose small trees of Nodes in a Scene and compare world and local results with values
// worked out by hand. ExpectNear checks each axis separately, so a failure names the axis, and its
// tolerance absorbs the rounding of rotations. The fixture gives each test its own Engine and
// Scene, and nodes are held by the pointers that CreateNode returns.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A parent pose with Euler angles in degrees, a child position in the parent's space, and the
// world position it must come to.
struct ChildCase {
    const char* what;
    glm::vec3 parentPos, parentEuler, parentScale;
    glm::vec3 childLocal;
    glm::vec3 expectedWorld;
};

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(TransformTest, ChildWorldPositionFollowsParentPose) {
    const float h = std::sqrt(0.5f);
    // The child's position is scaled, then rotated, then moved. "Scaled then moved" gives 1 * 2 +
    // 1 = 3, 1 * 3 + 1 = 4 and 1 * 4 + 1 = 5. In "scale under yaw" 0.5 * 8 = 4 along x, which the
    // yaw of 90 turns to -z. The scales must not be zero, as the inverse is checked too.
    const ChildCase cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {"translated", {10, 0, -5}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {11, 2, -2}},
        {"yaw 90 maps +z to +x", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {"yaw 90 maps +x to -z", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
        {"heading 45", {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {1, 0, 0}, {h, 0, -h}},
        {"heading 315", {0, 0, 0}, {0, 315, 0}, {1, 1, 1}, {1, 0, 0}, {h, 0, h}},
        {"roll 90 maps +x to +y", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"pitch 90 maps +z to -y", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
        {"scaled then moved", {1, 1, 1}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {3, 4, 5}},
        {"scale under yaw", {0, 0, 0}, {0, 90, 0}, {8, 1, 1}, {0.5f, 0, 0}, {0, 0, -4}},
    };
    for (const auto& c : cases) {
        // Nodes of earlier cases stay in the scene under the same names, so nothing here may look
        // them up by name.
        Node* parent = scene.CreateNode("parent");
        Node* child = scene.CreateNode("child", parent);
        parent->SetLocalPosition(c.parentPos);
        parent->SetLocalEulerAngles(c.parentEuler);
        parent->SetLocalScale(c.parentScale);
        child->SetLocalPosition(c.childLocal);
        SCOPED_TRACE(c.what);
        ExpectNear(child->position(), c.expectedWorld);
        ExpectNear(parent->TransformPoint(c.childLocal), c.expectedWorld);
        ExpectNear(parent->InverseTransformPoint(c.expectedWorld), c.childLocal);
    }
}

TEST_F(TransformTest, EulerOrderIsZThenXThenY) {
    // Compose by hand: first about Z, then X, then Y (world axes).
    const glm::vec3 e(30, 50, 70);
    // A quaternion product applies its rightmost factor first, so this turns about z, then x, then
    // y.
    const glm::quat byHand = AngleAxis(e.y, glm::vec3(0, 1, 0)) * AngleAxis(e.x, glm::vec3(1, 0, 0)) *
                             AngleAxis(e.z, glm::vec3(0, 0, 1));
    Node* n = scene.CreateNode("n");
    n->SetLocalEulerAngles(e);
    ExpectNear(n->TransformDirection({1, 2, 3}), byHand * glm::vec3(1, 2, 3));
    // Reading the angles back works because the pitch of 30 is well away from 90, where yaw and
    // roll can no longer be told apart. The tolerance is in degrees.
    ExpectNear(n->localEulerAngles(), e, 1e-2f);
}

TEST_F(TransformTest, RightAxisOfPathHeadings) {
    // A segment's local x runs along it: the two headings of the zig-zag.
    Node* seg = scene.CreateNode("segment");
    const float h = std::sqrt(0.5f);
    seg->SetLocalEulerAngles({0, 45, 0});
    ExpectNear(seg->right(), {h, 0, -h});
    seg->SetLocalEulerAngles({0, 315, 0});
    ExpectNear(seg->right(), {h, 0, h});
    // Angles are reported from 0 up to 360, so this heading reads 315 and not -45.
    EXPECT_NEAR(seg->eulerAngles().y, 315.0f, 1e-2f);
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPose) {
    Node* a = scene.CreateNode("a");
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalEulerAngles({0, 90, 0});
    Node* b = scene.CreateNode("b");
    b->SetLocalPosition({1, 1, 1});

    // Passing true keeps the world pose. Seen from a, the offset (-4, 1, 1) becomes the local
    // position (-1, 1, -4).
    b->SetParent(a, true);
    ExpectNear(b->position(), {1, 1, 1});
    ExpectNear(b->localPosition(), a->InverseTransformPoint({1, 1, 1}));

    b->SetParent(nullptr, true);
    ExpectNear(b->position(), {1, 1, 1});

    // Passing false keeps the local numbers, so b jumps in the world to (5 + 1, 1, -1) = (6, 1,
    // -1).
    b->SetParent(a, false);
    ExpectNear(b->localPosition(), {1, 1, 1});
    ExpectNear(b->position(), a->TransformPoint({1, 1, 1}));
    // After attaching, detaching and attaching again there must be a single entry for b.
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(a->GetChild(0), b);
}

TEST_F(TransformTest, WorldCacheFollowsAncestorMoves) {
    Node* a = scene.CreateNode("a");
    Node* b = scene.CreateNode("b", a);
    Node* c = scene.CreateNode("c", b);
    c->SetLocalPosition({0, 0, 1});
    // This read comes before the ancestors move, so that a world position kept from here would be
    // caught as stale below.
    ExpectNear(c->position(), {0, 0, 1});
    a->SetLocalPosition({0, 10, 0});
    ExpectNear(c->position(), {0, 10, 1});
    // The yaw turns c's offset from (0, 0, 1) to (1, 0, 0), and a still adds 10 in y.
    b->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(c->position(), {1, 10, 0});
    c->SetPosition({3, 3, 3});
    ExpectNear(c->position(), {3, 3, 3});
}

TEST_F(TransformTest, ActivationFollowsAncestors) {
    Node* a = scene.CreateNode("a");
    Node* b = scene.CreateNode("b", a);
    Node* c = scene.CreateNode("c", b);
    // c is switched off by its own flag before its ancestor is, so switching a back on must revive
    // b but not c.
    c->SetActive(false);
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
    a->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy()); // keeps its own flag
    c->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(TransformTest, FindByNameAndPath) {
    Node* root = scene.CreateNode("segment");
    Node* mesh = scene.CreateNode("mesh", root);
    Node* lines = scene.CreateNode("lines", mesh);
    EXPECT_EQ(root->Find("mesh"), mesh);
    EXPECT_EQ(root->Find("mesh/lines"), lines);
    // A bare name matches direct children only, and lines is a grandchild; FindDeep searches
    // further down.
    EXPECT_EQ(root->Find("lines"), nullptr);
    EXPECT_EQ(root->FindDeep("lines"), lines);
    EXPECT_EQ(scene.Find("segment/mesh/lines"), lines);
    // A path whose last part is missing gives null, not the deepest node that matched.
    EXPECT_EQ(root->Find("mesh/none"), nullptr);
}

} // namespace
