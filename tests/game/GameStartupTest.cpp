// The hub's start-up: the order of its steps, loading and mending the saved record, and the lock list.
#include "tests/game/HubFixture.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "platform/log/Log.h"
#include "services/LocalNotification.h"
#include "services/SoundManager.h"
#include "tests/platform/storage/TempFolder.h"
#include "ui/PlayScreen.h"

namespace hub_test {
namespace {

using StartupTest = HubTest;

// Each step name is looked up in the journal and has to stand later than the step before it. Other
// recorded calls may lie between two steps, so adding a new call to the start-up does not break
// the test, while swapping two listed steps does.
TEST_F(StartupTest, RunsItsStepsInOrder) {
    Build();
    hub.game->Init();
    const std::vector<std::string> steps{
        "Local.Init",
        "Local.LocalizeAll",
        "Game.LoadSave",
        "Game.SetCurrentShape(0)",
        "ProceduralGround.Init",
        "UIManager.Init",
        "SoundManager.Init",
        // The controller's start-up ends by starting the slide loop.
        "SoundManager.PlaySlide",
        "UIManager.OnGameLoaded",
        "Game.ShowIntro",
        "Game.SetTheme(" + hub.game->currentTheme.name + ")",
        "GameServices.Authenticate",
        "LocalNotification.SetUpNotifications(43200)",
    };
    // Starting at -1 lets the first step stand at index 0.
    int previous = -1;
    for (const std::string& step : steps) {
        const int at = journal.IndexOf(step);
        EXPECT_GT(at, previous) << step << " is missing or out of order";
        // Keeps the furthest position found so far. If a step is found too early or not at all,
        // the next one is still measured against the last good position, so one failure does not
        // lower the bar for the rest.
        previous = std::max(previous, at);
    }
    EXPECT_TRUE(controller->initialised());
    EXPECT_EQ(Game::instance(), hub.game);
    EXPECT_EQ(Game::trajectory(), hub.trajectory);
    EXPECT_TRUE(controller->intro.isShowingIntro);
    EXPECT_FALSE(hub.playScreen->visible());
    // The two masks share no bit and together cover every layer: the camera takes events for
    // exactly the layers it does not draw.
    EXPECT_EQ(hub.camera->eventMask, ~hub.camera->cullingMask);
    ASSERT_NE(hub.game->localNotification, nullptr);
    // 43200 seconds is twelve hours, the same figure as in the journal step above.
    EXPECT_EQ(hub.game->localNotification->scheduledSeconds(), 43200);
}

TEST_F(StartupTest, FirstLaunchStartsAFreshRecordAndSavesItOnceAtLoad) {
    Build();
    hub.game->Init();
    const int load = journal.IndexOf("Game.LoadSave");
    const int shape = journal.IndexOf("Game.SetCurrentShape(0)");
    const auto& calls = journal.calls();
    // Counts just the writes between the two marks, so a save made by a later start-up step does
    // not disturb the number.
    EXPECT_EQ(std::count(calls.begin() + load, calls.begin() + shape, "Store.Write"), 1);
    const UserData& saved = Saved();
    EXPECT_EQ(saved.coins, 10);
    EXPECT_EQ(saved.lives, 1);
    EXPECT_EQ(saved.currentLevel, 1);
    EXPECT_FALSE(saved.endlessMode);
    ASSERT_EQ(saved.shapesLockData.size(), Game::shapes().size());
    EXPECT_TRUE(saved.shapesLockData[0]);
    // Together with the check on entry 0, a count of one means that the first shape is unlocked
    // and all others are locked.
    EXPECT_EQ(std::count(saved.shapesLockData.begin(), saved.shapesLockData.end(), true), 1);
    EXPECT_EQ(controller->settings.player, Game::shapes()[0].spawnedPlayer());
}

TEST_F(StartupTest, WipeSaveClearsTheWholeStore) {
    platform::StoreContents stored = WithRecord(R"({"coins":99})");
    // A second key beside the record shows that the wipe clears the store itself and not just the
    // record.
    stored["rateus"] = 1;
    Build(std::move(stored));
    // The flag has to be set between building and starting, which is why this test calls Build and
    // Init itself; Start would run both at once.
    hub.game->wipeSave = true;
    hub.game->Init();
    EXPECT_FALSE(store->HasKey("rateus"));
    EXPECT_EQ(data().coins, 10);
}

TEST_F(StartupTest, UnreadableRecordIsKeptAsideAndLogged) {
    platform::LogCapture log;
    // The text breaks off where the value of "lives" should stand, so it is no JSON at all and not
    // even the readable "coins" is taken from it.
    const std::string garbage = R"({"coins": 500, "lives": )";
    Start(WithRecord(garbage));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "cannot be read"));
    EXPECT_EQ(store->GetString(Game::UNREADABLE_USER_DATA_KEY), garbage);
    EXPECT_EQ(data().coins, 10);
    // The fresh record and the kept text both reach the device.
    const auto& stored = backend->Stored();
    // Stops here when the key is absent, since at() on the next line would throw.
    ASSERT_TRUE(stored.count(Game::UNREADABLE_USER_DATA_KEY));
    EXPECT_EQ(std::get<std::string>(stored.at(Game::UNREADABLE_USER_DATA_KEY)), garbage);
    EXPECT_EQ(Saved().coins, 10);
}

TEST_F(StartupTest, WrongTypedMemberKeepsItsDefaultAndTheRestLoads) {
    platform::LogCapture log;
    // Only "coins" has the wrong type, a string in place of a number. The members before and after
    // it must still load.
    Start(WithRecord(R"({"lives":2,"coins":"many","currentLevel":6,"endlessMode":true})"));
    EXPECT_EQ(data().coins, 10);
    EXPECT_EQ(data().lives, 2);
    EXPECT_EQ(data().currentLevel, 6);
    EXPECT_TRUE(data().endlessMode);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "coins"));
    // A record with one bad member still counts as readable, so no copy of it is set aside.
    EXPECT_FALSE(store->HasKey(Game::UNREADABLE_USER_DATA_KEY));
}

TEST_F(StartupTest, ImpossibleValuesAreMended) {
    // Each value lies below its lowest allowed one: lives go from -3 up to 0, the level from 0 up
    // to 1.
    Start(WithRecord(R"({"lives":-3,"currentLevel":0})"));
    EXPECT_EQ(data().lives, 0);
    EXPECT_EQ(data().currentLevel, 1);
}

TEST_F(StartupTest, SavedShapeOutOfRangeFallsBackToTheFirst) {
    Start(WithRecord(R"({"currentShape":99})"));
    EXPECT_EQ(data().currentShape, 0);
    // The record's index and the controller's player are mended together; otherwise the run would
    // use another shape than the one saved.
    EXPECT_EQ(controller->settings.player, Game::shapes()[0].spawnedPlayer());
}

// Each shape's player copy exists, hidden unless selected, and knows its size from its collider.
TEST_F(StartupTest, SpawnsOnePlayerPerShape) {
    Start(WithRecord(R"({"currentShape":2})"));
    const auto& shapes = Game::shapes();
    ASSERT_GE(shapes.size(), 12u);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Player* p = shapes[i].spawnedPlayer();
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(shapes[i].index(), static_cast<int>(i));
        // With shape 2 saved, the copy at index 2 is the active one and the others stay hidden.
        EXPECT_EQ(p->node().activeSelf(), i == 2) << i;
        EXPECT_GT(p->meshSize().x, 0.0f) << i;
        EXPECT_EQ(p->controller(), controller) << i;
        // The copy drives its own mesh, not the template's.
        ASSERT_NE(p->mesh, nullptr) << i;
        EXPECT_TRUE(p->mesh->IsChildOf(&p->node())) << i;
    }
    EXPECT_EQ(shapes[0].playerTemplate()->cost, 0);
}

// Twelve shapes from a folder of their own; the theme file is missing there, so the built-in theme stands in.
struct LockCase {
    const char* what;
    const char* stored; // null: first launch
    // One entry per shape, in shape order, as the record holds them after the load.
    std::vector<bool> expected;
    // Store writes expected between loading the record and selecting the shape: 1 when the list
    // had to be changed, 0 when it already fitted.
    int writesAtLoad;
};
// GoogleTest finds this by argument type and prints the case by its name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.what;
}

class LockListTest : public HubTest, public ::testing::WithParamInterface<LockCase> {
protected:
    // The base set-up runs first, then a shapes file with S0 to S11 at a cost of 100 each is
    // written. The hub is not built here, because each case brings its own record.
    void SetUp() override {
        HubTest::SetUp();
        std::string shapes = R"({"shapes":[)";
        // A comma goes before every entry but the first, which keeps the list valid JSON.
        for (int i = 0; i < 12; ++i)
            shapes += (i ? "," : "") + std::string(R"({"name":"S)") + std::to_string(i) + R"(","cost":100})";
        storage_test::WriteText(folder / "shapes.json", shapes + "]}");
    }
    storage_test::TempFolder folder;
};

// Builds the hub over the case's record and the twelve-shape folder, then compares three things:
// the list in the record, the unlocked flag on each shape, and the number of saves the load made.
TEST_P(LockListTest, IsResizedToTheShapesAndTheFirstIsUnlocked) {
    const LockCase& c = GetParam();
    ASSERT_TRUE(folder.Ok());
    Build(c.stored ? WithRecord(c.stored) : platform::StoreContents{}, folder.Path());
    hub.game->Init();
    ASSERT_EQ(Game::shapes().size(), 12u);
    EXPECT_EQ(data().shapesLockData, c.expected);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(Game::shapes()[i].unlocked, c.expected[i]) << i;
    const auto& calls = journal.calls();
    const int load = journal.IndexOf("Game.LoadSave");
    const int after = journal.IndexOf("Game.SetCurrentShape(0)");
    ASSERT_GE(load, 0);
    // Both marks must be in the journal and in this order, or the iterator range counted below
    // would be invalid.
    ASSERT_GT(after, load);
    EXPECT_EQ(std::count(calls.begin() + load, calls.begin() + after, "Store.Write"), c.writesAtLoad);
    EXPECT_EQ(hub.game->currentTheme.name, "Lagoon");
}

const bool T = true, F = false;
// A short list is filled up with locked entries, a long one loses its tail (entries 12 to 14 here,
// while entry 11 stays unlocked), and both get their first shape unlocked. A list of the right
// length is left alone, even with its first entry locked, and causes no save.
INSTANTIATE_TEST_SUITE_P(
    Records, LockListTest,
    ::testing::Values(
        LockCase{"first launch", nullptr, {T, F, F, F, F, F, F, F, F, F, F, F}, 1},
        LockCase{"ten entries",
                 R"({"shapesLockData":[false,true,true,false,false,false,false,false,false,true]})",
                 {T, T, T, F, F, F, F, F, F, T, F, F},
                 1},
        LockCase{
            "fifteen entries",
            R"({"shapesLockData":[false,true,false,false,false,false,false,false,false,false,false,true,true,true,true]})",
            {T, T, F, F, F, F, F, F, F, F, F, T},
            1},
        LockCase{
            "twelve entries stay as they are",
            R"({"shapesLockData":[false,true,false,false,false,false,false,false,false,false,false,true]})",
            {F, T, F, F, F, F, F, F, F, F, F, T},
            0}),
    [](const ::testing::TestParamInfo<LockCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "first launch"
        // becomes "first_launch". The cast matters because isalnum is undefined for a negative
        // char.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

} // namespace
} // namespace hub_test
