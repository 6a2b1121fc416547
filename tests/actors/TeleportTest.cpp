// Teleport gates: the pool hands one out hidden, the segment shows it; and the one question a gate cannot
// answer.
#include "tests/actors/ActorKit.h"

#include "actors/Teleport.h"
#include "utilities/pool/Pool.h"

namespace actors_test {
namespace {

// Checks who shows and hides a teleport gate: a pick from the pool leaves it hidden, placing it in
// a segment shows it, and resetting it hides it again.
class TeleportTest : public ActorTest {};

TEST_F(TeleportTest, PickDoesNotShowTheGateThePlacingDoes) {
    platform::Node* root = engine.scene().CreateNode("Gate", Holder());
    auto* tpl = root->AddComponent<Teleport>();
    // The centre is a child of the template, so each copy has to be pointed at its own child and
    // not at the template's.
    tpl->center = engine.scene().CreateNode("Center", root);
    HandyUtilities::PoolSystem::Pool<Teleport> pool(*tpl, 3);
    pool.Reset();
    Teleport* gate = pool.Pick();
    EXPECT_FALSE(gate->node().activeSelf());
    // Readiness stays true even right after a pick, so it says nothing about whether a gate is in
    // use.
    EXPECT_TRUE(gate->IsReadyToPick()) << "gates are handed out in strict rotation";
    EXPECT_EQ(gate->center->parent(), &gate->node()) << "the copy points at its own centre";
    RopeBase& seg = Segment(10.0f);
    seg.PlaceTeleportIn(*gate);
    EXPECT_TRUE(gate->node().activeSelf());
    gate->ResetObject();
    EXPECT_FALSE(gate->node().activeSelf());
}

TEST_F(TeleportTest, AskingWhetherAGateIsVisibleIsAnError) {
    platform::LogCapture log;
    Teleport* gate = engine.scene().CreateNode("Gate")->AddComponent<Teleport>();
    // The call still returns false after logging, so a caller gets an answer and not a crash.
    EXPECT_FALSE(gate->isVisible());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "not implemented"));
}

} // namespace
} // namespace actors_test
