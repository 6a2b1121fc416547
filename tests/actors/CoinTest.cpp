// Coins: placement on a segment, the visibility that gates their animation, spin and bob, and the burst.
#include "tests/actors/ActorKit.h"

#include <memory>

#include "actors/Coin.h"
#include "actors/VisibilityChecker.h"
#include "platform/math/MathUtil.h"
#include "platform/render/MeshRenderer.h"
#include "utilities/pool/Pool.h"

namespace actors_test {
namespace {

class CoinTest : public ActorTest {
protected:
    CoinTest() {
        platform::Node* root = engine.scene().CreateNode("Coin", Holder());
        platform::Node* mesh = engine.scene().CreateNode("Mesh", root);
        mesh->AddComponent<platform::MeshRenderer>();
        auto* tpl = root->AddComponent<Coin>();
        tpl->mesh = mesh;
        tpl->coinMesh = mesh->AddComponent<VisibilityChecker>();
        tpl->jumpAnim = HandyUtilities::CurvedAnimation(
            platform::AnimationCurve{platform::Keyframe(0.0f, 0.0f), platform::Keyframe(0.5f, 0.25f),
                                     platform::Keyframe(1.0f, 0.0f)},
            1.0f, true);
        pool = std::make_unique<HandyUtilities::PoolSystem::Pool<Coin>>(*tpl, 1);
        pool->Reset();
    }
    platform::MeshRenderer& Renderer(Coin& c) { return *c.mesh->GetComponent<platform::MeshRenderer>(); }

    std::unique_ptr<HandyUtilities::PoolSystem::Pool<Coin>> pool;
};

TEST_F(CoinTest, PlacedAtAFractionOfTheSegmentAtItsHeight) {
    struct Case {
        float length;
        float norm;
        float x;
    };
    const Case cases[] = {{10.0f, 0.5f, 5.0f}, {20.0f, 0.3f, 6.0f}, {4.0f, 0.6f, 2.4f}};
    for (const Case& c : cases) {
        RopeBase& seg = Segment(c.length);
        Coin* coin = pool->PickReadyOne();
        ASSERT_NE(coin, nullptr);
        coin->Place(seg, c.norm);
        EXPECT_EQ(coin->node().parent(), &seg.node());
        const glm::vec3 p = coin->node().localPosition();
        EXPECT_NEAR(p.x, c.x, 1e-4f);
        EXPECT_NEAR(p.y, 0.491f, 1e-6f);
        EXPECT_EQ(p.z, 0.0f);
        coin->SetActive(false);
    }
}

TEST_F(CoinTest, ANewlyPickedCoinWaitsForItsFirstDraw) {
    RopeBase& seg = Segment(10.0f);
    Coin* coin = pool->PickReadyOne();
    coin->Place(seg, 0.5f);
    EXPECT_FALSE(coin->coinMesh->isVisible);
    Frames(2);
    EXPECT_FALSE(coin->coinMesh->isVisible) << "never drawn yet";
    Renderer(*coin).SetWasVisible(true);
    Frames(1);
    EXPECT_TRUE(coin->coinMesh->isVisible);
    Renderer(*coin).SetWasVisible(false);
    Frames(1);
    EXPECT_FALSE(coin->coinMesh->isVisible);

    // Taken and placed again: it counts as not drawn until the renderer reports it after the new placing.
    Renderer(*coin).SetWasVisible(true);
    Frames(1);
    coin->Explode();
    EXPECT_FALSE(coin->isActive());
    Coin* again = pool->PickReadyOne();
    ASSERT_EQ(again, coin);
    again->Place(seg, 0.4f);
    EXPECT_FALSE(again->coinMesh->isVisible);
    Frames(1);
    EXPECT_TRUE(again->coinMesh->isVisible);
    // Owners may set it by hand.
    again->coinMesh->isVisible = true;
    EXPECT_TRUE(again->coinMesh->isVisible);
}

TEST_F(CoinTest, AnimateSpinsAboutTheVerticalAndBobsAlongTheCurve) {
    RopeBase& seg = Segment(10.0f);
    seg.node().SetLocalEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
    Coin* coin = pool->PickReadyOne();
    coin->Place(seg, 0.5f);
    const glm::quat before = coin->mesh->rotation();
    engine.RunFrame(0.25f);
    coin->Animate();
    EXPECT_NEAR(platform::Angle(before, coin->mesh->rotation()), 170.0f * 0.25f, 0.05f);
    // The axis stays vertical: the mesh's up does not tilt.
    EXPECT_NEAR(glm::dot(coin->mesh->up(), glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-4f);
    // The first step reads the curve's start; the next one where the first step left it.
    EXPECT_NEAR(coin->mesh->localPosition().y, 0.0f, 1e-5f);
    coin->Animate();
    EXPECT_NEAR(coin->mesh->localPosition().y, coin->jumpAnim.curve().Evaluate(0.25f), 1e-5f);
}

} // namespace
} // namespace actors_test
