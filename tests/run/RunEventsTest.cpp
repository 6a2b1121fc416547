// What the run tells the screens: the tutorial's prompt and the continue after a resurrection reach whoever
// listens, and with no screen listening the run says so in the log and still waits for the player.
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/run/RunFixture.h"

namespace run_test {
namespace {

constexpr float STEP = 1.0f / 60.0f;

class RunEventsTest : public RunTest {
protected:
    // Runs frames until `done` holds, for at most `seconds`.
    template <class F> bool RunUntil(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / STEP); ++i) {
            if (done()) return true;
            engine->RunFrame(STEP);
        }
        return done();
    }
};

struct Listening {
    const char* name;
    bool listening;
};
constexpr Listening CASES[] = {{"a screen listening", true}, {"no screen listening", false}};

// Level 1 stops before its corner for "TAP TO TURN", whether or not a screen shows the prompt.
TEST_F(RunEventsTest, TheTurnPromptReachesTheScreenOrTheLog) {
    for (const Listening& c : CASES) {
        SCOPED_TRACE(c.name);
        Start(false, 1);
        platform::PhysicsWorld world(*engine);
        std::string shown;
        int prompts = 0;
        if (c.listening)
            controller->onTutorialPrompt().AddListener([&](const char* key) {
                shown = key;
                ++prompts;
            });
        platform::LogCapture log;
        ASSERT_TRUE(RunUntil([&] { return controller->state.slowDown; }, 10.0f));
        EXPECT_EQ(prompts, c.listening ? 1 : 0);
        EXPECT_EQ(shown, c.listening ? "TAP TO TURN" : "");
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "no tutorial screen to show \"TAP TO TURN\""),
                  c.listening ? 0 : 1);
        EXPECT_FALSE(player->dead());
    }
}

// A resurrection glides the player back and leaves the run paused for the continue button.
TEST_F(RunEventsTest, TheContinueReachesTheScreenOrTheLog) {
    for (const Listening& c : CASES) {
        SCOPED_TRACE(c.name);
        Start(true);
        platform::PhysicsWorld world(*engine);
        int offers = 0;
        if (c.listening) controller->onContinueOffered().AddListener([&] { ++offers; });
        controller->SetActive(false);
        platform::LogCapture log;
        controller->Ressurect();
        ASSERT_TRUE(RunUntil([&] { return controller->state.justRessurected; }, 3.0f));
        EXPECT_EQ(offers, c.listening ? 1 : 0);
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "no play screen to continue from"),
                  c.listening ? 0 : 1);
        EXPECT_FALSE(controller->active());
    }
}

} // namespace
} // namespace run_test
