// The local stand-ins of the game services, attribution, screen capture and share sheet, in the composed
// game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Game.h"
#include "game/ScreenshotShare.h"
#include "platform/log/Log.h"
#include "platform/services/FolderShareSheet.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/StoreGameServices.h"
#include "platform/services/fake/FakeShareSheet.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"
#include "scene/GameScene.h"
#include "services/AchievementManager.h"
#include "services/AppsFlyerConfig.h"

namespace {

namespace fs = std::filesystem;

// The attribution test searches the captured log and the data folder's files for this exact text,
// so it has to be distinctive enough not to turn up by chance.
constexpr const char* DEVELOPER_KEY = "Zq8Wn3Kd7Lp2Xv5Rt9Hm4B";

// Reads the whole file as raw bytes, without newline translation. A file that cannot be opened
// gives an empty string, so a missing file shows up as a failed comparison and not as an
// exception.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh data folder per test, removed afterwards.
class DataDirTest : public ::testing::Test {
protected:
    // Clears what an earlier test could leave behind: the log setting, the folder and the events
    // AppsFlyerConfig keeps outside any fixture object.
    void SetUp() override {
        platform::SetLogQuiet(true);
        // The process id keeps parallel test runs apart and the test name keeps the tests of one
        // run apart.
        dir = fs::temp_directory_path() / ("qf-services-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before TearDown may have left a folder with
        // this very name. Old saves in it would look like an earlier launch.
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppsFlyerConfig::ClearSent();
    }
    // The screenshot path is static and outlives the scene that set it. The headless test asserts
    // that it starts empty, so it must be cleared here. Scenes are locals of the test bodies and
    // are already destroyed when the folder is removed.
    void TearDown() override {
        Game::screenShotPath.clear();
        fs::remove_all(dir);
        platform::SetLogQuiet(false);
    }
    // Scenes built from these options within one test share its data folder, so building a second
    // one acts as the next launch of the same installation.
    scene::GameSceneOptions Options() const {
        scene::GameSceneOptions options;
        options.dataDir = dir.string();
        options.attributionDeveloperKey = DEVELOPER_KEY;
        return options;
    }

    fs::path dir;
};

// ---- local game services

TEST(StoreGameServicesTest, KeepsAchievementsAndBestScoresInTheStore) {
    platform::SetLogQuiet(true);
    // Plays the part of the disk: it outlives the first services object and is handed to both
    // stores.
    platform::MemoryStoreBackend backend;
    platform::KeyValueStore store(backend);
    {
        platform::StoreGameServices services(store, {"a", "b"});
        bool signedIn = false;
        // The callback writes to a local that is read on the very next line, so these tests depend
        // on the answer arriving before the call returns.
        services.Authenticate([&](bool ok) { signedIn = ok; });
        ASSERT_TRUE(signedIn);
        bool reported = false;
        services.ReportProgress("b", 100.0, [&](bool ok) { reported = ok; });
        EXPECT_TRUE(reported);
        // The flag is still true from the report before, so false below proves that the callback
        // ran and refused an id that is not in the list.
        services.ReportProgress("unknown", 100.0, [&](bool ok) { reported = ok; });
        EXPECT_FALSE(reported);
        services.ReportScore(30, "board", {});
        // A lower score after a higher one must not replace it: 30 and then 12 leaves 30.
        services.ReportScore(12, "board", {});
        EXPECT_EQ(services.BestScore("board"), 30);
    }
    // The next launch learns them back, in the listed order.
    platform::KeyValueStore reloaded(backend);
    // Built on a second store over the same backend, so whatever it knows can only have come from
    // what the first services object wrote there.
    platform::StoreGameServices services(reloaded, {"a", "b"});
    services.Authenticate({});
    std::vector<platform::GameServices::AchievementState> list;
    services.LoadAchievements([&](const auto& answer) { list = answer; });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "a");
    EXPECT_FALSE(list[0].completed);
    // Only "b" was reported, at 100 percent. "a" still appears in the answer, as not completed.
    EXPECT_TRUE(list[1].completed);
    EXPECT_EQ(services.BestScore("board"), 30);
    platform::SetLogQuiet(false);
}

TEST(StoreGameServicesTest, SignInTurnedOffFailsAndReportsNothing) {
    platform::SetLogQuiet(true);
    platform::MemoryStoreBackend backend;
    platform::KeyValueStore store(backend);
    platform::StoreGameServices services(store, {"a"});
    // Has to be set before Authenticate, which is where the sign-in is decided.
    services.signInAllowed = false;
    // Both flags start as true, so the false values below can only come from callbacks that really
    // ran.
    bool signedIn = true;
    bool reported = true;
    services.Authenticate([&](bool ok) { signedIn = ok; });
    services.ReportProgress("a", 100.0, [&](bool ok) { reported = ok; });
    EXPECT_FALSE(signedIn);
    EXPECT_FALSE(reported);
    // A refused report must leave no trace in the store, or the next launch would read it back as
    // progress.
    EXPECT_FALSE(store.HasKey(std::string(platform::StoreGameServices::ACHIEVEMENT_KEY_PREFIX) + "a"));
    platform::SetLogQuiet(false);
}

TEST_F(DataDirTest, TheComposedGameSignsInLocallyAndReportsLevels) {
    scene::GameSceneOptions options = Options();
    {
        // The block destroys this scene before the next one opens the same folder, as closing the
        // game would.
        scene::GameScene game(options);
        game.Step();
        AchievementManager& manager = *game.hub().achievements;
        ASSERT_TRUE(manager.loaded());
        manager.ReportLevel(5);
        EXPECT_TRUE(manager.levelAchievements[0].completed);
    }
    // The next launch finds the level-5 achievement done; a declined sign-in keeps reports off.
    {
        scene::GameScene game(options);
        game.Step();
        EXPECT_TRUE(game.hub().achievements->levelAchievements[0].completed);
    }
    // The completed achievement is still on disk from the launches before, yet without a sign-in
    // the manager must not count as loaded.
    options.signInAllowed = false;
    scene::GameScene game(options);
    game.Step();
    EXPECT_FALSE(game.hub().achievements->loaded());
}

// ---- attribution

TEST_F(DataDirTest, AttributionEventsAreJsonLinesAndTheKeyStaysSecret) {
    // Undoes the quiet setting from SetUp before the capture begins, because this test inspects
    // what the scene logs.
    platform::SetLogQuiet(false);
    // Created ahead of the scene so that lines logged during its construction are searched too.
    platform::LogCapture log;
    {
        scene::GameScene game(Options());
        game.Step();
        AppsFlyerConfig::afEventLog("CHALLENGE_MODE_SCORE_45_COMPLETED", {{"Score", "45"}});
        AppsFlyerConfig::afReportGameEventLog("report");
        game.Step();
        // Saves while the scene is alive, so whatever this writes is among the files searched for
        // the key.
        Game::SaveGame();
    }
    std::istringstream lines(ReadFile(dir / "attribution.log"));
    std::vector<nlohmann::json> events;
    // The parser throws on anything but one complete JSON value, so a broken or blank line fails
    // the test.
    for (std::string line; std::getline(lines, line);)
        events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "CHALLENGE_MODE_SCORE_45_COMPLETED");
    // The score stays the string "45", not a number. The extra parentheses keep the commas inside
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(events[0]["values"], (nlohmann::json{{"Score", "45"}}));
    EXPECT_TRUE(events[0]["time"].is_number_integer());
    // The second event was sent without values and is recorded with this default pair.
    EXPECT_EQ(events[1]["values"], (nlohmann::json{{"Values", "1"}}));

    EXPECT_TRUE(log.Contains("attribution: app com.quillfen.game"));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(DEVELOPER_KEY), std::string::npos) << line.text;
    // Goes into subfolders as well, and skips directories because they have no content to read.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadFile(entry.path()).find(DEVELOPER_KEY), std::string::npos) << entry.path();
    }
}

// ---- screenshot and share

// Writes the numbered "picture" at once, noting whether an old file was still there.
class WritingCapture : public platform::ScreenCapture {
public:
    // The existence check must come before the stream is opened, since opening creates the file.
    // The temporary stream closes at the end of its statement, so the picture is complete on
    // return.
    void CaptureTo(const std::string& path) override {
        foundOldFile.push_back(fs::exists(path));
        std::ofstream(path) << "death " << ++captures;
    }
    int captures = 0;
    std::vector<bool> foundOldFile;
};

TEST_F(DataDirTest, TwoDeathsLeaveOnePictureTheSecondAndTheShareCarriesIt) {
    // The options carry plain pointers to the capture and the sheet, so both are declared before
    // the scene and outlive it.
    WritingCapture capture;
    std::vector<std::string> opened;
    platform::FolderShareSheet sheet((dir / "share").string(), [&](const std::string& folder) {
        opened.push_back(folder);
        return true;
    });
    scene::GameSceneOptions options = Options();
    options.services.capture = &capture;
    options.services.share = &sheet;
    scene::GameScene game(options);
    game.Step();
    for (int death = 0; death < 2; ++death) {
        Game::TakeScreenshot();
        // Two frames follow each request before the next one comes. The count of 2 below shows
        // that neither request was dropped or merged.
        game.Step();
        game.Step();
    }
    EXPECT_EQ(Game::screenShotPath, (dir / "screenshot.png").string());
    ASSERT_EQ(capture.captures, 2);
    // The second capture finds no file although the first wrote one, so the game removes the old
    // picture before asking for a new one.
    EXPECT_EQ(capture.foundOldFile, (std::vector<bool>{false, false}));
    EXPECT_EQ(ReadFile(dir / "screenshot.png"), "death 2");

    // The share from the menu carries that picture, with its message and subject, into the share folder.
    ASSERT_TRUE(ScreenshotShare::Share("I scored 30!"));
    EXPECT_EQ(opened, (std::vector<std::string>{(dir / "share").string()}));
    EXPECT_EQ(ReadFile(dir / "share" / platform::FolderShareSheet::PICTURE_NAME), "death 2");
    // The subject comes first and the message second, each closed by a newline.
    EXPECT_EQ(ReadFile(dir / "share" / platform::FolderShareSheet::TEXT_NAME), "Quillfen\nI scored 30!\n");
}

TEST_F(DataDirTest, HeadlessCaptureWritesNothingAndTheShareGoesOutWithTextOnly) {
    std::vector<std::string> opened;
    scene::GameSceneOptions options = Options();
    platform::FolderShareSheet sheet((dir / "share").string(), [&](const std::string& folder) {
        opened.push_back(folder);
        return true;
    });
    // Only the share sheet is replaced, so the capture is the one the game picks for itself.
    options.services.share = &sheet;
    scene::GameScene game(options);
    game.Step();
    // Before any death the path is unset.
    ASSERT_TRUE(Game::screenShotPath.empty());
    EXPECT_TRUE(ScreenshotShare::Share("I scored 12!"));
    EXPECT_EQ(opened, (std::vector<std::string>{(dir / "share").string()}));
    EXPECT_EQ(ReadFile(dir / "share" / platform::FolderShareSheet::TEXT_NAME), "Quillfen\nI scored 12!\n");
    EXPECT_FALSE(fs::exists(dir / "share" / platform::FolderShareSheet::PICTURE_NAME));

    // The null renderer writes no picture: the share still goes out, with the message alone.
    Game::TakeScreenshot();
    game.Step();
    game.Step();
    EXPECT_FALSE(fs::exists(Game::screenShotPath));
    EXPECT_TRUE(ScreenshotShare::Share("again"));
    EXPECT_EQ(opened.size(), 2u);
    // The second share replaces the text of the first and does not append to it.
    EXPECT_EQ(ReadFile(dir / "share" / platform::FolderShareSheet::TEXT_NAME), "Quillfen\nagain\n");
    EXPECT_FALSE(fs::exists(dir / "share" / platform::FolderShareSheet::PICTURE_NAME));
}

TEST_F(DataDirTest, ShareBundleCarriesThePicture) {
    std::ofstream(dir / "screenshot.png") << "png";
    // SetUp creates only the data folder, so the sheet has to make the share folder itself.
    platform::FolderShareSheet sheet((dir / "share").string(), [](const std::string&) { return true; });
    EXPECT_TRUE(sheet.Share({(dir / "screenshot.png").string(), "Quillfen", "msg", true, "quillfen"}));
    EXPECT_EQ(ReadFile(dir / "share" / platform::FolderShareSheet::PICTURE_NAME), "png");
}

TEST(ShareSheetTest, AnEmptyAuthorityOrAMissingFileKeepsTheSheetClosed) {
    platform::SetLogQuiet(true);
    platform::FakeShareSheet sheet;
    // The last field is the authority. It is required even here, where no picture is attached.
    EXPECT_FALSE(sheet.Share({"", "Quillfen", "msg", true, ""}));
    EXPECT_FALSE(sheet.Share({"/nonexistent/qf/screenshot.png", "Quillfen", "msg", true, "quillfen"}));
    EXPECT_TRUE(sheet.presented.empty());
    // An empty picture path means a share of text alone and is accepted, unlike a path that names
    // a missing file. The count of 1 shows that refused shares were not recorded.
    EXPECT_TRUE(sheet.Share({"", "Quillfen", "msg", true, "quillfen"}));
    EXPECT_EQ(sheet.presented.size(), 1u);
    platform::SetLogQuiet(false);
}

} // namespace
