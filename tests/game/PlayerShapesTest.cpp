// Every shape's player: the collider all shapes share, the tag and layer the path looks for, and a mesh that
// stands on the path.
#include "tests/game/HubFixture.h"

#include "platform/physics/Layers.h"
#include "platform/scene/Node.h"
#include "scene/ShapeCatalog.h"

namespace hub_test {
namespace {

using PlayerShapesTest = HubTest;

TEST_F(PlayerShapesTest, EveryShapeSharesTheColliderAndStandsOnThePath) {
    Start();
    ASSERT_GE(Game::shapes().size(), 12u);
    for (const Shape& shape : Game::shapes()) {
        const Player& p = *shape.spawnedPlayer();
        SCOPED_TRACE(p.node().name());
        // A turn is taken within 1.5 half-depths of the corner: 0.3 s at the shipped speed.
        EXPECT_EQ(p.meshSize(), glm::vec3(0.6f, 0.6f, 1.0f));
        EXPECT_TRUE(p.node().CompareTag("Player"));
        EXPECT_STREQ(platform::Layers::LayerToName(p.node().layer()), "Player");
        // The player rests its half-height above the path's top: the mesh's bottom is on the top.
        const float bottom =
            p.meshContainer->localPosition().y + p.mesh->localPosition().y - 0.5f * p.mesh->localScale().y;
        EXPECT_NEAR(bottom, -p.meshSize().y, 1e-5f);
        EXPECT_LE(p.mesh->localScale().x, 2.0f * p.meshSize().x + 1e-5f);
        EXPECT_LE(p.mesh->localScale().y, 2.0f * p.meshSize().y + 1e-5f);
        EXPECT_LE(p.mesh->localScale().z, 2.0f * p.meshSize().z + 1e-5f);
    }
}

} // namespace
} // namespace hub_test
