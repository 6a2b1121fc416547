// The player on its own: the reset to the path, the poses recorded while falling, the rewind, and the ground.
#include "tests/actors/ActorKit.h"

#include <algorithm>
#include <iterator>

#include "actors/Player.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace actors_test {
namespace {

constexpr float EPS = 1e-3f;

class PlayerTest : public ActorTest {
protected:
    PlayerTest() {
        platform::Scene& s = engine.scene();
        platform::Node* root = s.CreateNode("Player");
        root->SetTag("Player");
        body = root->AddComponent<platform::Rigidbody>();
        body->SetKinematic(true);
        root->AddComponent<platform::BoxCollider>(glm::vec3(1.2f, 1.2f, 2.0f));
        container = s.CreateNode("MeshContainer", root);
        mesh = s.CreateNode("Mesh", container);
        trail = s.CreateNode("Trail", root)->AddComponent<platform::ParticleSystem>();
        player = root->AddComponent<Player>();
        player->mesh = mesh;
        player->meshContainer = container;
        player->Init(nullptr);
    }
    platform::Node& Node() { return player->node(); }

    platform::PhysicsWorld world{engine};
    platform::Rigidbody* body = nullptr;
    platform::Node* container = nullptr;
    platform::Node* mesh = nullptr;
    platform::ParticleSystem* trail = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerTest, InitMeasuresHalfTheColliderAndFindsTheTrail) {
    EXPECT_EQ(player->meshSize(), glm::vec3(0.6f, 0.6f, 1.0f));
    EXPECT_EQ(player->particleTrail, trail);
    EXPECT_EQ(player->body(), body);
    EXPECT_EQ(player->cachedTransform(), &Node());
}

// Whatever a fall and a death left behind, Prepare puts the player back on the path, whole and visible.
TEST_F(PlayerTest, PrepareUndoesAFallAndADeath) {
    RopeBase& next = Segment(10.0f);
    player->Drop(next);
    Seconds(0.35f);
    container->SetLocalScale(glm::vec3(1.3f, 0.7f, 1.3f));
    player->Kill(true);
    ASSERT_TRUE(player->dead());
    ASSERT_FALSE(mesh->activeSelf());
    ASSERT_FALSE(player->dropPositions.empty());

    player->Prepare();
    EXPECT_FALSE(player->dead());
    EXPECT_FALSE(player->dropped());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(mesh->activeSelf());
    EXPECT_EQ(container->localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(player->dropPositions.empty());
    EXPECT_TRUE(trail->node().activeSelf());
    // The old fall's end and the old death's hand-over are off.
    EXPECT_FALSE(player->IsInvoking("BlowUp"));
    EXPECT_FALSE(player->IsInvoking("EndGame"));
    // Prepared, it can fall again.
    player->Drop(next);
    EXPECT_TRUE(player->dropped());
}

// The drop hands the body to physics with a push along the next segment, records a pose every tenth of a
// second, and dies a second later; the pose at the death is not recorded.
TEST_F(PlayerTest, AFallIsPushedAlongTheNextSegmentRecordedAndEndsInADeathASecondLater) {
    RopeBase& next = Segment(10.0f);
    next.node().SetEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
    const glm::vec3 from = Node().position();
    player->Drop(next);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(player->deathPoint, from);
    Frames(2);
    const glm::vec3 push = body->velocity() - glm::vec3(0.0f, body->velocity().y, 0.0f);
    EXPECT_NEAR(glm::length(push), Player::DROP_PUSH * 0.02f, 0.2f);
    EXPECT_GT(glm::dot(glm::normalize(push), next.node().right()), 0.99f);

    Seconds(0.95f);
    EXPECT_FALSE(player->dead());
    Seconds(0.1f);
    ASSERT_TRUE(player->dead());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(mesh->activeSelf());
    const std::size_t poses = player->dropPositions.size();
    EXPECT_GE(poses, 10u);
    EXPECT_LE(poses, 11u);
    EXPECT_EQ(player->dropPositions.front().pos, from);
    for (std::size_t i = 1; i < poses; ++i)
        EXPECT_LT(player->dropPositions[i].pos.y, player->dropPositions[i - 1].pos.y) << i;
    Seconds(0.5f);
    EXPECT_EQ(player->dropPositions.size(), poses);
}

// The rewind plays the recorded poses newest first, each over 0.2 s, ends on the oldest without a snap past
// it, and then calls back once.
TEST_F(PlayerTest, TheRewindReplaysThePosesBackwards) {
    const Player::PosData poses[] = {
        {glm::vec3(0.0f, 0.6f, 0.0f), glm::vec3(0.0f)},
        {glm::vec3(1.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 40.0f)},
        {glm::vec3(2.0f, -4.0f, 1.0f), glm::vec3(30.0f, 0.0f, 80.0f)},
    };
    player->dropPositions.assign(std::begin(poses), std::end(poses));
    Node().SetPosition(glm::vec3(3.0f, -8.0f, 2.0f));
    int calls = 0;
    player->Rewind([&calls] { ++calls; });

    // Without a final snap a pose may be missed by one step of its own stretch.
    const auto tolerance = [&](int i) {
        const glm::vec3 from = i == 2 ? glm::vec3(3.0f, -8.0f, 2.0f) : poses[i + 1].pos;
        return glm::distance(from, poses[i].pos) * Player::REWIND_SPEED * STEP + EPS;
    };
    int frames = 0;
    int next = 2;
    float nearest = 1e9f;
    while (calls == 0 && frames < 200) {
        Frames(1);
        ++frames;
        if (next < 0) continue;
        nearest = std::min(nearest, glm::distance(Node().position(), poses[next].pos));
        // A pose is reached when the one before it becomes the target.
        if (static_cast<int>(player->dropPositions.size()) == next) {
            EXPECT_LE(nearest, tolerance(next)) << "pose " << next;
            nearest = 1e9f;
            --next;
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(next, -1);
    EXPECT_TRUE(player->dropPositions.empty());
    EXPECT_NEAR(frames * STEP, 3 * 0.2f, 4 * STEP);
    EXPECT_LE(glm::distance(Node().position(), poses[0].pos), tolerance(0));
    EXPECT_LT(platform::Angle(Node().rotation(), platform::Euler(poses[0].euler)),
              40.0f * Player::REWIND_SPEED * STEP + 0.5f);
    EXPECT_TRUE(mesh->activeSelf());
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlayerTest, ARewindOfNothingCallsBackAtOnce) {
    int calls = 0;
    player->Rewind([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
}

// Touching the ground half a second into a fall kills at once, where it touched; the scheduled end of the
// fall then finds the player dead and schedules nothing more.
TEST_F(PlayerTest, TheGroundKillsAFallingPlayerOnceAndTheScheduledDeathDoesNothing) {
    const int ground = platform::Layers::Define("Ground");
    platform::Node* floor = engine.scene().CreateNode("Floor");
    floor->SetLayer(ground);
    // The collider's bottom falls 1.23 in half a second.
    floor->SetPosition(glm::vec3(0.0f, -0.6f - 1.25f - 0.5f, 0.0f));
    floor->AddComponent<platform::BoxCollider>(glm::vec3(100.0f, 1.0f, 100.0f));
    // A spin would bring a corner down first; without one the fall is plain.
    body->freezeRotation = true;
    RopeBase& next = Segment(10.0f);
    player->Drop(next);
    int frames = 0;
    while (!player->dead() && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(player->dead());
    EXPECT_NEAR(frames * STEP, 0.5f, 0.05f);
    EXPECT_NEAR(player->deathPoint.y, Node().position().y, EPS);
    EXPECT_LT(Node().position().y, -1.0f);
    EXPECT_TRUE(player->IsInvoking("EndGame"));
    // Past the scheduled end of the fall (1 s) and the hand-over of the death (1.5 s): a second death would
    // have scheduled another hand-over.
    Seconds(1.05f);
    EXPECT_FALSE(player->IsInvoking("BlowUp"));
    EXPECT_FALSE(player->IsInvoking("EndGame"));
}

} // namespace
} // namespace actors_test
