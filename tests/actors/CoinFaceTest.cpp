// A coin's face: round toward the camera whatever its spin, and not drawn where the score box sits.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "actors/CoinFace.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/actors/ActorKit.h"

namespace actors_test {
namespace {

// Places a coin face under a spinning parent in front of a fixed camera, then runs frames and
// reads back the face's direction and its disc's visibility. CoinFace does its work during a
// frame, so each move of the parent must be followed by one before anything is checked.
// Camera::main is shared by all tests: SetUp saves and replaces it, and TearDown puts it back
// before the fixture's engine and camera are destroyed.
class CoinFaceTest : public ActorTest {
protected:
    void SetUp() override {
        m_previousMain = platform::Camera::main;
        platform::Node* eye = engine.scene().CreateNode("Camera");
        camera = eye->AddComponent<platform::Camera>();
        camera->aspect = 9.0f / 16.0f;
        // The game's view: from above and behind, looking down at the path.
        eye->SetPosition({-14.3f, 23.0f, 0.0f});
        eye->SetEulerAngles({58.0f, 90.0f, 0.0f});
        platform::Camera::main = camera;
        spin = engine.scene().CreateNode("Mesh");
        platform::Node* faceNode = engine.scene().CreateNode("Face", spin);
        face = faceNode->AddComponent<CoinFace>();
        disc = faceNode->AddComponent<platform::MeshRenderer>();
        face->parts = {disc, nullptr, nullptr};
    }
    void TearDown() override { platform::Camera::main = m_previousMain; }

    // Where the camera looks at the path's height.
    glm::vec3 Focus() const {
        const platform::Node& eye = camera->node();
        // Follows the view ray down to y = 0: the distance is the eye's height over the ray's drop
        // per unit. From 23 up at 58 degrees that is 23 / 0.848, about 27.1, which lands near x =
        // 0.07.
        return eye.position() + eye.forward() * (-eye.position().y / eye.forward().y);
    }

    platform::Camera* camera = nullptr;
    platform::Node* spin = nullptr;
    CoinFace* face = nullptr;
    platform::MeshRenderer* disc = nullptr;

private:
    platform::Camera* m_previousMain = nullptr;
};

TEST_F(CoinFaceTest, TheFaceTurnsToTheCameraWhateverTheSpin) {
    spin->SetPosition(Focus());
    for (const float yaw : {0.0f, 37.0f, 90.0f, 181.0f}) {
        spin->SetEulerAngles({0.0f, yaw, 0.0f});
        Frames(1);
        // The dot product is 1 when the face's up points straight back along the view; the
        // tolerance allows about 0.8 degrees.
        EXPECT_NEAR(glm::dot(face->node().up(), -camera->node().forward()), 1.0f, 1e-4f) << "spun " << yaw;
    }
}

TEST_F(CoinFaceTest, HiddenOnlyWhileItOverlapsTheScoreBox) {
    struct Case {
        const char* what;
        glm::vec2 at;
        glm::vec2 halfSize;
        bool under;
    };
    // Positions are fractions of the screen with y growing downwards. Half sizes count: at 0.36
    // the coin's top is at 0.34 and touches, at 0.4 it is at 0.38 and clears the box.
    const Case cases[] = {
        {"in the middle of the box", {0.5f, 0.2f}, {0.02f, 0.02f}, true},
        {"just touching its lower edge", {0.5f, 0.36f}, {0.02f, 0.02f}, true},
        {"clear below it", {0.5f, 0.4f}, {0.02f, 0.02f}, false},
        {"beside it at the same height", {0.15f, 0.2f}, {0.02f, 0.02f}, false},
        {"large enough to reach it from beside", {0.28f, 0.2f}, {0.05f, 0.05f}, true},
        {"where the player runs", {0.5f, 0.6f}, {0.03f, 0.03f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(face->UnderTheScoreBox(c.at, c.halfSize), c.under) << c.what;

    // Drawn at the middle of the screen; hidden once it sits high up in the middle, where the box is.
    spin->SetPosition(Focus());
    Frames(1);
    EXPECT_TRUE(disc->visible);
    const platform::Node& eye = camera->node();
    // Flattened, so the coin climbs the screen while staying at the path's height.
    const glm::vec3 screenUp = glm::normalize(glm::vec3(eye.up().x, 0.0f, eye.up().z));
    bool hidden = false;
    for (float along = 0.0f; along < 30.0f && !hidden; along += 0.25f) {
        spin->SetPosition(Focus() + screenUp * along);
        Frames(1);
        hidden = !disc->visible;
    }
    EXPECT_TRUE(hidden) << "never hidden on its way up the middle of the screen";
    // Going back shows that visibility is worked out anew and does not stay off once hidden.
    spin->SetPosition(Focus());
    Frames(1);
    EXPECT_TRUE(disc->visible) << "drawn again once clear";
}

} // namespace
} // namespace actors_test
