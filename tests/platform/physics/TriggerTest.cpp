// Trigger zones: one report per entry to both sides, pair state across steps, who may trigger whom,
// and handlers that switch things off while reports are being delivered.
#include "tests/platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Moves a player carrying a body in and out of a trigger zone and counts the reports that reach
// both sides. SetUp places the two apart and attaches a Recorder to each; a test then changes
// positions, layers or switches and runs Steps, during which the reports are delivered. The
// recorded lists are not cleared between steps, so the counts are running totals for the whole
// test. TriggerPairs stands apart from the fixture and builds a new engine and world per case.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
        zoneHears = Listen(zone);
        // Starts well clear of the zone, which spans -1 to 1, so a test decides for itself when
        // the first entry happens.
        player = Box("player", {-5, 0, 0});
        player->SetTag("Player");
        Body(player, true);
        playerHears = Listen(player);
    }
    Node* zone = nullptr;
    Node* player = nullptr;
    Recorder* zoneHears = nullptr;
    Recorder* playerHears = nullptr;
};

TEST_F(TriggerTest, EntryIsReportedOnceToBothSides) {
    // A step while apart, so the entry below is a change from outside to inside.
    Steps(1);
    EXPECT_TRUE(zoneHears->triggers.empty());

    // The player is 1 wide, so its right side is at -0.9 and the zone begins at -1.
    player->SetPosition({-1.4f, 0, 0}); // overlapping by 0.1
    Steps(1);
    ASSERT_EQ(zoneHears->triggers.size(), 1u);
    EXPECT_EQ(zoneHears->triggers[0].other, player->GetComponent<Collider>());
    EXPECT_EQ(zoneHears->triggers[0].tag, "Player");
    ASSERT_EQ(playerHears->triggers.size(), 1u);
    EXPECT_EQ(playerHears->triggers[0].other, zone->GetComponent<Collider>());

    // Moving about inside is no new entry.
    for (float x = -1.0f; x <= 1.0f; x += 0.25f) {
        player->SetPosition({x, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(zoneHears->triggers.size(), 1u);
    EXPECT_EQ(playerHears->triggers.size(), 1u);
}

TEST_F(TriggerTest, LeavingAndComingBackReportsAgain) {
    player->SetPosition({0, 0, 0});
    // Several steps per stay: a report per step would give 6 at the end instead of 2.
    Steps(3);
    player->SetPosition({5, 0, 0});
    Steps(3);
    player->SetPosition({0.5f, 0, 0});
    Steps(3);
    EXPECT_EQ(zoneHears->triggers.size(), 2u);
    EXPECT_EQ(playerHears->triggers.size(), 2u);
}

TEST_F(TriggerTest, SwitchingTheZoneOffAndOnInsideIsANewEntry) {
    player->SetPosition({0, 0, 0});
    Steps(1);
    zone->GetComponent<Collider>()->SetEnabled(false);
    // Steps run while the zone is off, which must neither report nor keep the old pair alive.
    Steps(2);
    EXPECT_EQ(zoneHears->triggers.size(), 1u);
    zone->GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneHears->triggers.size(), 2u);

    // The same through the node instead of the collider, bringing the total to 3.
    zone->SetActive(false);
    Steps(1);
    zone->SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneHears->triggers.size(), 3u);
}

enum class BodyKind { None, Kinematic, Dynamic };

struct WhoCase {
    const char* name;
    BodyKind zoneBody;
    BodyKind otherBody;
    // The zone itself is a trigger in every case; this is about the other side.
    bool otherIsTrigger;
    // Applies to both sides alike: either both recorders get one report or neither gets any.
    bool reported;
};

TEST(TriggerPairs, NeedABodyOnAtLeastOneSide) {
    const WhoCase cases[] = {
        {"two static colliders", BodyKind::None, BodyKind::None, false, false},
        {"two static triggers", BodyKind::None, BodyKind::None, true, false},
        {"kinematic body enters", BodyKind::None, BodyKind::Kinematic, false, true},
        {"dynamic body enters", BodyKind::None, BodyKind::Dynamic, false, true},
        {"zone carried by a kinematic body", BodyKind::Kinematic, BodyKind::None, false, true},
        {"trigger meets trigger on a body", BodyKind::None, BodyKind::Kinematic, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        // Declared after the engine it refers to, so it is destroyed first.
        PhysicsWorld world(engine);
        auto make = [&](const char* name, BodyKind kind, bool trigger) {
            Node* n = engine.scene().CreateNode(name);
            n->AddComponent<SphereCollider>(1.0f)->isTrigger = trigger;
            if (kind != BodyKind::None) {
                auto* b = n->AddComponent<Rigidbody>();
                b->SetKinematic(kind == BodyKind::Kinematic);
                // Keeps the dynamic body from falling, so only the overlap decides the case.
                b->useGravity = false;
            }
            return n->AddComponent<Recorder>();
        };
        Recorder* zone = make("zone", c.zoneBody, true);
        Recorder* other = make("other", c.otherBody, c.otherIsTrigger);
        // Two spheres of radius 1 at a distance of 1.5 overlap by 0.5. The move comes before the
        // first step, so the pair is met already overlapping.
        other->node().SetPosition({1.5f, 0, 0});
        world.Step(DT);
        EXPECT_EQ(zone->triggers.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(other->triggers.size(), c.reported ? 1u : 0u);
    }
}

TEST_F(TriggerTest, PartsOfOneBodyAndIgnoredLayersDoNotTrigger) {
    Node* own = scene.CreateNode("own trigger", player);
    own->AddComponent<SphereCollider>(2.0f)->isTrigger = true;
    // The same layer as the player, so the ignored pair 9 and 10 does not separate these two;
    // belonging to one body is what keeps them silent.
    own->SetLayer(9);
    Recorder* ownHears = Listen(own);

    player->SetLayer(9);
    zone->SetLayer(10);
    world.IgnoreLayerCollision(9, 10);
    player->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_TRUE(ownHears->triggers.empty());
    EXPECT_TRUE(zoneHears->triggers.empty());

    // The zone now hears the player's box and its own trigger; that trigger never heard the player's box.
    world.IgnoreLayerCollision(9, 10, false);
    Steps(1);
    // Two colliders of the same body entered, so the zone gets two reports; they are not merged
    // per body.
    EXPECT_EQ(zoneHears->triggers.size(), 2u);
    ASSERT_EQ(ownHears->triggers.size(), 1u);
    EXPECT_EQ(ownHears->triggers[0].other, zone->GetComponent<Collider>());
}

TEST_F(TriggerTest, ColliderBelowTheBodyReportsToItsNodeAndTheBodyNode) {
    Node* root = scene.CreateNode("root");
    root->SetPosition({0, 10, 0});
    Body(root, true);
    Recorder* rootHears = Listen(root);
    Node* mesh = Box("mesh", {0, 10, 0});
    // Relies on the world position surviving the new parent. The mesh then sits at the root's own
    // place, and moving the root to 0.5 carries it into the zone.
    mesh->SetParent(root);
    Recorder* meshHears = Listen(mesh);
    Steps(1);
    root->SetPosition({0, 0.5f, 0});
    Steps(1);
    // The mesh has no body of its own, so the body above it hears of the entry as well.
    EXPECT_EQ(rootHears->triggers.size(), 1u);
    EXPECT_EQ(meshHears->triggers.size(), 1u);
    ASSERT_EQ(zoneHears->triggers.size(), 1u);
    // The zone is told once, and of the collider that touched it, not of the node holding the
    // body.
    EXPECT_EQ(zoneHears->triggers[0].other, mesh->GetComponent<Collider>());
}

TEST_F(TriggerTest, HandlersMaySwitchOffWhatTheStepStillHasToReport) {
    // Two zones entered in the same step; the first handler hides the player and the second zone.
    Node* second = Box("second", {0.5f, 0, 0}, {2, 2, 2}, true);
    Recorder* secondHears = Listen(second);
    int calls = 0;
    // Captures by reference, so both recorders share one counter; the handlers are cleared further
    // down before the second round.
    auto hideAll = [&](Collider&) {
        ++calls;
        player->SetActive(false);
        zone->SetActive(false);
        second->GetComponent<Collider>()->SetEnabled(false);
    };
    // Both zones get the same handler, so the test does not depend on which is reported first.
    zoneHears->onTrigger = hideAll;
    secondHears->onTrigger = hideAll;
    player->SetPosition({0, 0, 0});
    Steps(1);
    // The second zone's report was due in the same step but is dropped, because the first handler
    // switched off its collider and the player.
    EXPECT_EQ(calls, 1);
    // Even the player's half of the pair already being delivered is dropped, since its node is
    // inactive by then.
    EXPECT_TRUE(playerHears->triggers.empty());
    EXPECT_EQ(world.colliderCount(), 0);

    // Everything back on, still overlapping: fresh entries for both zones.
    zoneHears->onTrigger = nullptr;
    secondHears->onTrigger = nullptr;
    player->SetActive(true);
    zone->SetActive(true);
    second->GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    // One report from the first round plus two new ones. The sum is used because either zone may
    // have had the first. The zones overlap each other too, but add nothing to it.
    EXPECT_EQ(zoneHears->triggers.size() + secondHears->triggers.size(), 3u);
    EXPECT_EQ(playerHears->triggers.size(), 2u);
}

} // namespace
} // namespace physics_test
