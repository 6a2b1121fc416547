// Obstacles: the rise set off by the player's entry into the zone, and the slide toward the segment's start.
#include "tests/actors/ActorKit.h"

#include <memory>

#include "actors/Obstacle.h"
#include "actors/ObstacleTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "utilities/pool/Pool.h"

namespace actors_test {
namespace {

// Checks an obstacle's two motions, each run as a routine over several frames. Place builds a
// template with a trigger zone, pools it and puts one picked copy on a segment. The rise is
// started either by a tagged body entering the zone, which needs a PhysicsWorld, or directly
// through Activate; the slide is started by StartMoving. Neither motion snaps to its end, so the
// final positions are checked to within one frame's travel.
class ObstacleTest : public ActorTest {
protected:
    // A pooled obstacle on a 20-long segment at local x, its zone reaching 4 back from it.
    Obstacle& Place(bool canJump, bool canMove, float x) {
        platform::Node* root = engine.scene().CreateNode("Obstacle", Holder());
        root->AddComponent<platform::BoxCollider>(glm::vec3(0.6f, 0.9f, 1.4f), glm::vec3(0.0f, 0.45f, 0.0f));
        auto* tpl = root->AddComponent<Obstacle>();
        tpl->canJump = canJump;
        tpl->canMove = canMove;
        platform::Node* zone = engine.scene().CreateNode("Zone", root);
        zone->SetLocalPosition(glm::vec3(-2.0f, 1.0f, 0.0f));
        zone->AddComponent<platform::BoxCollider>(glm::vec3(4.0f, 2.0f, 2.4f))->isTrigger = true;
        // The zone refers to the template's own obstacle, and the tests use a pooled copy, so the
        // rise test also covers the copy's zone acting on the copy.
        zone->AddComponent<ObstacleTrigger>()->obstacle = tpl;
        pool = std::make_unique<HandyUtilities::PoolSystem::Pool<Obstacle>>(*tpl, 2);
        pool->Reset();
        RopeBase& seg = Segment(20.0f);
        Obstacle* o = pool->Pick();
        // PlaceObstacle takes a fraction of the segment, so x is divided by the length: 10 on a
        // 20-long segment is 0.5.
        seg.PlaceObstacle(*o, x / 20.0f);
        return *o;
    }
    // A kinematic body carrying a box collider, tagged or not.
    platform::Node& Body(const char* tag, glm::vec3 at) {
        platform::Node* n = engine.scene().CreateNode("Body");
        n->SetTag(tag);
        n->SetPosition(at);
        // Kinematic, so gravity and contacts do not move it and it stays where a test puts it.
        n->AddComponent<platform::Rigidbody>()->SetKinematic(true);
        n->AddComponent<platform::BoxCollider>(glm::vec3(1.0f));
        return *n;
    }

    std::unique_ptr<HandyUtilities::PoolSystem::Pool<Obstacle>> pool;
};

TEST_F(ObstacleTest, TheZoneSetsOffOnlyTheRisingObstacleAndOnlyForThePlayer) {
    struct Case {
        const char* what;
        bool canJump;
        const char* tag;
        bool rises;
    };
    const Case cases[] = {{"rising obstacle, player", true, "Player", true},
                          {"rising obstacle, something else", true, "Untagged", false},
                          {"still obstacle, player", false, "Player", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::PhysicsWorld world(engine);
        Obstacle& o = Place(c.canJump, false, 10.0f);
        const float startY = o.node().position().y;
        // Starts 30 units off in z, well clear of the zone, so that the later move is a real
        // entry.
        platform::Node& body = Body(c.tag, glm::vec3(0.0f, 1.0f, 30.0f));
        Frames(2);
        // Into the zone, three units before the obstacle.
        body.SetPosition(o.node().position() + glm::vec3(-3.0f, 1.0f, 0.0f));
        // At 50 units in three seconds, half a second gives about 8.3. The limit of 7 leaves room
        // for the frames that pass before the entry is noticed.
        Seconds(0.5f);
        const float risen = o.node().position().y - startY;
        if (c.rises) {
            EXPECT_GT(risen, 7.0f);
        } else {
            EXPECT_EQ(risen, 0.0f);
        }
        // The scene carries over to the next case, so this body and obstacle are switched off to
        // keep them out of it.
        body.SetActive(false);
        o.SetActive(false);
    }
}

TEST_F(ObstacleTest, RisesFiftyUnitsOverThreeSecondsThenStops) {
    Obstacle& o = Place(true, false, 10.0f);
    const glm::vec3 start = o.node().position();
    o.Activate();
    Seconds(1.5f);
    EXPECT_NEAR(o.node().position().y - start.y, 25.0f, 0.5f);
    // Brings the total to 3.1 seconds, just past the three-second rise, so the routine must have
    // ended.
    Seconds(1.6f);
    EXPECT_EQ(o.RunningRoutines(), 0);
    // No final snap: it stops within one frame's step of the top.
    EXPECT_NEAR(o.node().position().y - start.y, 50.0f, 50.0f * STEP / 3.0f + 1e-3f);
    EXPECT_FLOAT_EQ(o.node().position().x, start.x);
    // Time stopped, a rise waits.
    o.node().SetPosition(start);
    // A finished rise can be started again. At time scale 0 the frames go on but the height must
    // not change.
    o.Activate();
    engine.clock().SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(o.node().position().y, start.y);
}

// canMove is set, which shows that it does not stand in for canJump.
TEST_F(ObstacleTest, ActivateDoesNothingWithoutCanJump) {
    Obstacle& o = Place(false, true, 10.0f);
    o.Activate();
    EXPECT_EQ(o.RunningRoutines(), 0);
}

TEST_F(ObstacleTest, StartMovingSlidesTowardTheStartAndStopsAtMaxX) {
    struct Case {
        float from;
        float maxX;
        bool moves;
    };
    // maxX is where the slide ends, coming from larger x. An obstacle already at it (5 and 5) or
    // past it (4 and 5) must start no routine at all.
    const Case cases[] = {{10.0f, 2.0f, true}, {10.0f, 3.0f, true}, {5.0f, 5.0f, false}, {4.0f, 5.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.maxX);
        Obstacle& o = Place(false, true, c.from);
        o.StartMoving(c.maxX);
        Seconds(1.0f);
        if (!c.moves) {
            EXPECT_FLOAT_EQ(o.node().localPosition().x, c.from);
            EXPECT_EQ(o.RunningRoutines(), 0);
            continue;
        }
        // Three units a second.
        EXPECT_NEAR(o.node().localPosition().x, c.from - 3.0f, 0.1f);
        // Five seconds in all is enough for the longest slide: from 10 to 2 is 8 units, about 2.7
        // seconds at 3 a second.
        Seconds(4.0f);
        EXPECT_EQ(o.RunningRoutines(), 0);
        EXPECT_LE(o.node().localPosition().x, c.maxX);
        // The slide ends on the first frame at or below maxX, so it may overshoot by less than one
        // frame's travel; the extra 1e-4 allows for rounding.
        EXPECT_GT(o.node().localPosition().x, c.maxX - 3.0f * STEP - 1e-4f);
        EXPECT_FLOAT_EQ(o.node().localPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(o.node().localPosition().z, 0.0f);
    }
}

} // namespace
} // namespace actors_test
