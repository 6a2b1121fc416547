// The hub with nothing above it (no screens, no run, no scene link): it keeps the lives itself, tells its
// listeners, and a continue nobody counts down still resumes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"

namespace {

// Puts a Game component on a bare scene, with a store of its own and no controller, screens or
// services. The tests call the static Game functions and look at the results through the store,
// the clock and the hub's events.
class HubAloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        auto owned = std::make_unique<platform::MemoryStoreBackend>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The store
        // owns the backend from then on, so this pointer is valid as long as the store is.
        backend = owned.get();
        store = std::make_unique<platform::KeyValueStore>(std::move(owned));
        game = engine.scene().CreateNode("Game")->AddComponent<Game>();
        // The store has to be in place before Init, which loads the saved record.
        game->SetStore(store.get());
        game->Init();
    }
    void TearDown() override {
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }
    // Parses the stored text into a fresh record, so the tests see what was saved and not what is
    // in memory.
    UserData Saved() const {
        UserData saved;
        platform::FromJsonText(store->GetString(Game::USER_DATA_PREFS_KEY), saved);
        return saved;
    }

    platform::Engine engine{3};
    platform::MemoryStoreBackend* backend = nullptr;
    std::unique_ptr<platform::KeyValueStore> store;
    Game* game = nullptr;
};

TEST_F(HubAloneTest, LivesAreKeptSavedAndToldWithoutAScreen) {
    struct Case {
        const char* what;
        int from;
        int to;
        // The lives expected after the call: a request for -3 is kept, saved and told as 0.
        int stored;
    };
    const Case cases[] = {
        {"a life gained", 1, 2, 2},
        {"the last life spent", 1, 0, 0},
        {"below nothing", 0, -3, 0},
    };
    // No case expects -1, so a listener that was not called shows up as a failure.
    int before = -1;
    int after = -1;
    Game::onLivesChanged().AddListener([&](int previous, int lives) {
        before = previous;
        after = lives;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight into the record, so the starting value itself raises no event and makes
        // no save.
        Game::userData().lives = c.from;
        const int writes = backend->WriteCount();
        Game::SetLives(c.to);
        EXPECT_EQ(Game::lives(), c.stored);
        EXPECT_EQ(Saved().lives, c.stored);
        EXPECT_GT(backend->WriteCount(), writes);
        EXPECT_EQ(before, c.from);
        EXPECT_EQ(after, c.stored);
    }
}

// With no listener a continue of 3 seconds resumes at once. A listener that sets its flag takes
// over the resuming, so the clock stays stopped. For 0 seconds the same listener leaves the flag
// false and the clock runs again.
TEST_F(HubAloneTest, AContinueResumesAtOnceUnlessAListenerCountsDown) {
    Game::StartRun();
    Game::Continue(3);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f);

    Game::onContinueCountDown().AddListener([](int secs, bool& started) { started = secs > 0; });
    Game::Continue(3);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0f);
    Game::Continue(0);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f);
}

TEST_F(HubAloneTest, ARunStartTellsTheScreensInTheOrderTheyChange) {
    std::vector<std::string> heard;
    Game::onRunStarting().AddListener([&heard](bool) { heard.emplace_back("starting"); });
    Game::onRunStart().AddListener([&heard] { heard.emplace_back("start"); });
    Game::onAttemptsChanged().AddListener([&heard](int) { heard.emplace_back("attempts"); });
    Game::StartRun();
    // Comparing the whole list also catches an event raised twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"starting", "start", "attempts"}));
}

} // namespace
