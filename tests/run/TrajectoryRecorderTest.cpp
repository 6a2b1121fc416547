// The route recorder: sampling the player's route by distance, keeping the newest points, and showing the
// previous attempt's route at each level build; nothing in endless mode.
#include <memory>
#include <ostream>

#include "actors/Player.h"
#include "game/Game.h"
#include "platform/render/LineRenderer.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"
#include "run/Controller.h"
#include "run/TrajectoryRecorder.h"
#include "scene/HubLink.h"
#include "tests/actors/ActorKit.h"
#include "tests/support/AllocationCount.h"

using testsupport::AllocationCount;

namespace actors_test {
namespace {

// Drives a recorder through whole engine frames: the player is moved, a frame runs, and the
// recorder samples the new position into its path. Raising the controller's prepare event plays
// the part of a level build, which hands the collected path to the line and begins a new one at
// the player. So the path holds the current attempt and the line the previous one, and a test must
// raise the event before it looks for anything drawn.
class RecorderTest : public ActorTest {
protected:
    // A started hub with a bare controller and player, and a recorder that has found the controller.
    void Start(bool endless) {
        store = std::make_unique<platform::KeyValueStore>(std::make_unique<platform::MemoryStoreBackend>());
        platform::Scene& s = engine.scene();
        hub = s.CreateNode("Hub")->AddComponent<Game>();
        hub->SetStore(store.get());
        controller = s.CreateNode("Controller")->AddComponent<Controller>();
        hub->SetController(controller);
        hub->SetSceneLink(std::make_unique<scene::HubLink>(nullptr));
        hub->Init();
        // The mode has to be set before the frame at the end of this method, because that is when
        // the recorder connects and either takes its first point or, in endless mode, stays empty.
        Game::userData().endlessMode = endless;
        playerNode = s.CreateNode("Player");
        controller->settings.player = playerNode->AddComponent<Player>();
        platform::Node* n = s.CreateNode("Trajectory");
        line = n->AddComponent<platform::LineRenderer>(TrajectoryRecorder::MAX_POINTS);
        recorder = n->AddComponent<TrajectoryRecorder>();
        // Steps of 1 are therefore long enough to be recorded each time, which the point counts in
        // the tests below rely on.
        recorder->minDistance = 0.5f;
        Frames(1);
    }
    // Moves the player by `step` along +z each frame.
    void Walk(int frames, float step) {
        for (int k = 0; k < frames; ++k) {
            // The move comes before the frame, so each frame offers the recorder exactly one new
            // position.
            playerNode->SetPosition(playerNode->position() + glm::vec3(0.0f, 0.0f, step));
            Frames(1);
        }
    }
    void LevelBuild() { controller->onPrepare().RaiseEvent(); }

    std::unique_ptr<platform::KeyValueStore> store;
    Game* hub = nullptr;
    Controller* controller = nullptr;
    platform::Node* playerNode = nullptr;
    platform::LineRenderer* line = nullptr;
    TrajectoryRecorder* recorder = nullptr;
};

TEST_F(RecorderTest, StartsRecordingFromThePlayerOnceTheControllerExists) {
    Start(false);
    EXPECT_TRUE(recorder->connected());
    EXPECT_EQ(recorder->line, line);
    EXPECT_TRUE(recorder->IsRecording);
    // The starting position is itself a point, so later counts are one more than the recorded
    // moves. Nothing is drawn yet, as there is no earlier attempt.
    ASSERT_EQ(recorder->path.size(), 1u);
    EXPECT_EQ(recorder->path[0], playerNode->position());
    EXPECT_EQ(line->positionCount(), 0);
}

struct Sampling {
    float step;
    int frames;
    // Points after the first one.
    int recorded;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Sampling.
void PrintTo(const Sampling& c, std::ostream* os) {
    *os << c.frames << " steps of " << c.step;
}

class RecorderSamplingTest : public RecorderTest, public ::testing::WithParamInterface<Sampling> {};

TEST_P(RecorderSamplingTest, RecordsOnlyMovesBeyondTheLeastDistance) {
    Start(false);
    Walk(GetParam().frames, GetParam().step);
    EXPECT_EQ(static_cast<int>(recorder->path.size()), 1 + GetParam().recorded);
}

// With steps of 0.25 the distances 0.25 and 0.5 are skipped and 0.75 is recorded, so ten frames
// record at the third, sixth and ninth. Steps of 0.2 first pass the limit at 0.6, again every
// third frame.
INSTANTIATE_TEST_SUITE_P(Moves, RecorderSamplingTest,
                         ::testing::Values(Sampling{1.0f, 10, 10},
                                           // Exactly the least distance is not enough; twice it is.
                                           Sampling{0.5f, 1, 0}, Sampling{0.5f, 10, 5},
                                           // Short steps count from the last recorded point.
                                           Sampling{0.25f, 10, 3}, Sampling{0.2f, 9, 3},
                                           Sampling{0.0f, 10, 0}));

TEST_F(RecorderTest, KeepsTheNewestFiftyAndTheNextBuildDrawsThem) {
    Start(false);
    // The start and 59 steps make 60 points, z from 0 to 59; the oldest ten are dropped to keep
    // 50.
    Walk(59, 1.0f);
    ASSERT_EQ(recorder->path.size(), 50u);
    // The start point and the first nine steps are gone.
    EXPECT_FLOAT_EQ(recorder->path.front().z, 10.0f);
    EXPECT_FLOAT_EQ(recorder->path.back().z, 59.0f);

    LevelBuild();
    ASSERT_EQ(line->positionCount(), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_FLOAT_EQ(line->GetPosition(i).z, 10.0f + static_cast<float>(i));
    // The build also restarts the route. The reference for the next distance moves to the player
    // too, otherwise the first sample would be measured from the old attempt.
    ASSERT_EQ(recorder->path.size(), 1u);
    EXPECT_EQ(recorder->path[0], playerNode->position());
    EXPECT_EQ(recorder->prevPos, playerNode->position());
    EXPECT_TRUE(recorder->IsRecording);
}

TEST_F(RecorderTest, AStoppedRecorderKeepsItsRouteUntilTheNextBuild) {
    Start(false);
    Walk(5, 1.0f);
    recorder->IsRecording = false;
    Walk(5, 1.0f);
    EXPECT_EQ(recorder->path.size(), 6u);
    // A direct call is refused as well, so the flag guards adding a point and not just the
    // sampling in each frame.
    recorder->AddPoint(playerNode->position());
    EXPECT_EQ(recorder->path.size(), 6u);
    LevelBuild();
    EXPECT_EQ(line->positionCount(), 6);
}

TEST_F(RecorderTest, EndlessModeShowsNothingAndNeverRecords) {
    Start(true);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(recorder->path.empty());
    // Turning the flag on by hand must not get round the mode.
    recorder->IsRecording = true;
    Walk(10, 1.0f);
    EXPECT_TRUE(recorder->path.empty());
    LevelBuild();
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(recorder->path.empty());
}

TEST_F(RecorderTest, SwitchingToEndlessClearsTheLastRoute) {
    Start(false);
    Walk(5, 1.0f);
    LevelBuild();
    ASSERT_EQ(line->positionCount(), 6);
    // The change shows at the next build, which must wipe the six points already drawn instead of
    // leaving them on screen.
    Game::userData().endlessMode = true;
    LevelBuild();
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(recorder->path.empty());
}

TEST_F(RecorderTest, ClearEmptiesLineAndRoute) {
    Start(false);
    Walk(5, 1.0f);
    LevelBuild();
    // At this point the line holds six points and the new route one, so both have something to
    // lose.
    recorder->Clear();
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(recorder->path.empty());
}

TEST_F(RecorderTest, RecordingAllocatesNothing) {
    Start(false);
    AllocationCount count;
    // 120 steps go well past the limit of 50, so dropping old points is measured along with adding
    // new ones, and the build that follows adds the copy to the line.
    Walk(120, 1.0f);
    LevelBuild();
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(line->positionCount(), 50);
}

} // namespace
} // namespace actors_test
